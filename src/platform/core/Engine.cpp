#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"
#include "platform/core/LaunchInfo.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneGraph.h"
#include "platform/core/Subsystems.h"
#include "platform/core/Time.h"

namespace {
struct EngineState {
    std::vector<EngineSystem*> systems;
    std::vector<std::function<void(bool)>> pauseHooks;
    std::vector<std::function<void()>> quitHooks;
    // Components of active objects in hierarchy order, reused while the scene graph's structure
    // stays the same (an idle frame collects nothing).
    std::vector<Component*> sweep;
    std::uint64_t sweepVersion = 0;
    double fixedAccumulator = 0;
};
EngineState& State() {
    static EngineState state;
    return state;
}

// Adds an object's own components before those of its children. The walk comes down from the root,
// so an object that is itself inactive cuts off its whole subtree and activeSelf is enough to
// test.
void Collect(const GameObject& object, std::vector<Component*>& out) {
    if (!object.activeSelf() || object.IsDestroyed()) return;
    for (auto& c : object.components())
        if (!c->IsDestroyed()) out.push_back(c.get());
    for (auto& child : object.children()) Collect(*child, out);
}

// Refills the shared vector in place, so it must not be called while a caller is still iterating
// an earlier result. Structure changes made by callbacks leave the vector alone until the next
// call.
const std::vector<Component*>& CurrentSweep() {
    EngineState& s = State();
    if (s.sweepVersion != GameObject::structureVersion()) {
        Engine::CollectActiveComponents(s.sweep);
        s.sweepVersion = GameObject::structureVersion();
    }
    return s.sweep;
}

void RunStarts(const std::vector<Component*>& sweep) {
    for (Component* c : sweep)
        if (!c->started() && c->isActiveAndEnabled())
            Guarded::Call(c, "Start", [c] { SceneGraph::RunStart(*c); });
}

// The copy also means that a system removed during the pass is still called in it, so it has to
// outlive the pass.
template <typename Fn>
void ForEachSystem(Fn fn) {
    auto systems = State().systems;  // a system may add or remove systems
    for (EngineSystem* s : systems) fn(*s);
}
}  // namespace

// Systems are borrowed, not owned, and are called in the order they were added. Adding one twice
// has no effect.
void Engine::AddSystem(EngineSystem* system) {
    auto& systems = State().systems;
    if (std::find(systems.begin(), systems.end(), system) == systems.end())
        systems.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(State().systems, system);
}

void Engine::CollectActiveComponents(std::vector<Component*>& out) {
    out.clear();
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& root : scene->roots())
            if (root->live()) Collect(*root, out);
}

void Engine::Frame(double realSeconds) {
    EngineState& s = State();
    Time::Advance(realSeconds);
    MainThreadQueue::RunPending();
    ForEachSystem([](EngineSystem& sys) { sys.BeginFrame(); });

    // Each phase walks the components as they are when it begins: what a callback adds joins
    // at the next phase, what it destroys or deactivates is skipped at once.
    RunStarts(CurrentSweep());

    // Time left over is carried to the next frame. With a step of 0.02, a deltaTime of 0.05 gives
    // two steps and leaves 0.01. The 1e-7 lets a sum that rounding left just short of a step still
    // count.
    s.fixedAccumulator += Time::deltaTime;
    const double step = Time::fixedDeltaTime;
    while (s.fixedAccumulator + 1e-7 >= step) {
        s.fixedAccumulator -= step;
        for (Component* c : CurrentSweep())
            if (c->started() && c->isActiveAndEnabled())
                Guarded::Call(c, "FixedUpdate", [c] { c->FixedUpdate(); });
        ForEachSystem([&](EngineSystem& sys) { sys.FixedStep(static_cast<float>(step)); });
    }

    const std::vector<Component*>& sweep = CurrentSweep();
    // Start runs a second time here for components added since the first pass, by another Start or
    // by a fixed step, so that they are started before their first Update.
    RunStarts(sweep);
    for (Component* c : sweep)
        if (c->started() && c->isActiveAndEnabled())
            Guarded::Call(c, "Update", [c] { c->Update(); });
    // Routines of components that were in the update pass, disabled ones included.
    for (Component* c : sweep)
        if (SceneGraph::HasRoutines(*c) && !c->IsDestroyed()) SceneGraph::TickRoutines(*c);
    DelayedCalls::RunDue();
    ForEachSystem([](EngineSystem& sys) { sys.LateUpdate(); });

    for (Scene* scene : SceneManager::LoadedScenes()) SceneGraph::RemoveDestroyed(*scene);
    SceneManager::ProcessPendingLoad();
    SceneManager::FreeUnloaded();

    ForEachSystem([](EngineSystem& sys) { sys.Render(); });
    ForEachSystem([](EngineSystem& sys) { sys.EndFrame(); });
}

void Engine::ApplicationPause(bool paused) {
    // A local list, because refilling the shared sweep would disturb a frame that is still walking
    // it. Disabled components are told too.
    std::vector<Component*> sweep;
    CollectActiveComponents(sweep);
    for (Component* c : sweep)
        if (!c->IsDestroyed())
            Guarded::Call(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    for (auto& hook : State().pauseHooks) hook(paused);
}

void Engine::ApplicationQuit() {
    std::vector<Component*> sweep;
    CollectActiveComponents(sweep);
    for (Component* c : sweep)
        if (!c->IsDestroyed())
            Guarded::Call(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    // Hooks come after the components, so what a component stores in its quit callback is there
    // when a hook saves it.
    for (auto& hook : State().quitHooks) hook();
}

void Engine::AddPauseHook(std::function<void(bool)> hook) {
    State().pauseHooks.push_back(std::move(hook));
}

void Engine::AddQuitHook(std::function<void()> hook) {
    State().quitHooks.push_back(std::move(hook));
}

void Engine::ResetForTests() {
    Subsystems::ResetAll();
}

void Engine::Shutdown() {
    Subsystems::ShutdownAll();
}

namespace {
void ResetFrameState() {
    EngineState& s = State();
    s.fixedAccumulator = 0;
    s.sweep.clear();
    s.sweepVersion = 0;
}

// The systems stay joined (each joins once, in the order a run first uses it); the hooks were
// added by the run's start-up (and the sound device), which adds them again.
void ResetCoreObjects() {
    SceneManager::Reset();
    MainThreadQueue::RunPending();
    Time::Reset();
    Application::ResetQuit();
    ResetFrameState();
    State().pauseHooks.clear();
    State().quitHooks.clear();
    Debug::ClearLines();
    LaunchInfo::Reset();
}

// The scenes go with every callback delivered; what the frame loop still knows goes with them.
void ShutdownCoreObjects() {
    SceneManager::Reset();
    MainThreadQueue::RunPending();
    ResetFrameState();
    State().pauseHooks.clear();
    State().quitHooks.clear();
}
}  // namespace

RIDDLEBOX_SUBSYSTEM(CoreObjects, &ResetCoreObjects, &ShutdownCoreObjects);
