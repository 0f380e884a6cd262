#pragma once
#include <functional>
#include <vector>

class Component;

// A subsystem that joins the frame at fixed points (physics, tweens, animation, rendering, input).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}             // after input was sampled, before any component runs
    virtual void FixedStep(float /*dt*/) {}  // after FixedUpdate, once per physics step
    virtual void LateUpdate() {}             // after routines and delayed calls (tweens, animators)
    virtual void Render() {}                 // after destroyed objects were removed
    virtual void EndFrame() {}               // last
};

// The frame loop: input sampled -> fixed steps (FixedUpdate, physics, triggers) -> Update ->
// routines -> delayed calls -> tweens -> destroyed objects removed -> render.
class Engine final {
public:
    Engine() = delete;

    static void AddSystem(EngineSystem* system);
    static void RemoveSystem(EngineSystem* system);

    // One frame that lasted realSeconds.
    static void Frame(double realSeconds);

    static void ApplicationPause(bool paused);
    static void ApplicationQuit();
    // Called at pause and quit (the preference store makes itself durable there).
    static void AddPauseHook(std::function<void(bool paused)> hook);
    static void AddQuitHook(std::function<void()> hook);

    // Every component of active objects in the loaded scenes, in hierarchy order.
    static void CollectActiveComponents(std::vector<Component*>& out);

    // Every subsystem back to the state of a fresh process, in the order of core/Subsystems.h:
    // objects, delayed calls, tweens, physics, input, UI events, audio, services, preferences.
    static void ResetForTests();
    // The end of a run: every subsystem lets go of what it holds, in the same order, so that
    // nothing is left for static destructors. Called once by the application after its last
    // frame (and by the test program at exit).
    static void Shutdown();
};
