#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class GameObject;
class Transform;
class Collider2D;

// Behaviour attached to a scene object. Lifecycle hooks are empty virtuals: override what you
// need, never call the base. Order: Awake when created (or at the first activation of an object
// created inactive), OnEnable at each activation, Start once before the first Update, Update each
// frame while active and enabled, FixedUpdate each physics step, OnDisable, OnDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    // The registered type name ("LevelManager"); used by templates, scripts and dumps.
    std::string_view TypeName() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    // Reaches disabled components too.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Runs the routine at once up to its first wait; later steps follow the frame order.
    // Routines stop when stopped, when the object is deactivated (they do not come back) and
    // when the component is destroyed; disabling the component leaves them running.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    bool IsRunning(RoutineHandle handle) const;

    // Delayed calls run on game time, keep running while the object is inactive and end with
    // the component. The name keys cancellation; without a callable the component's reflected
    // operation of that name is called.
    void Invoke(const std::string& name, float delay);
    void Invoke(const std::string& name, std::function<void()> call, float delay);
    void InvokeRepeating(const std::string& name, float delay, float rate);
    void InvokeRepeating(const std::string& name, std::function<void()> call, float delay,
                         float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    bool awoken() const { return _awoken; }
    bool started() const { return _started; }

private:
    // The engine side: reached through SceneGraph (platform/core/SceneGraph.h) and GameObject.
    friend class SceneGraph;
    friend class GameObject;
    // Engine side: called in the frame's routine pass.
    void TickRoutines();
    bool HasRoutines() const { return !_routines.empty(); }

    // Lifecycle bookkeeping, driven by GameObject and the engine.
    void RunAwake();
    void RunStart();
    void RunOnEnable();
    void RunOnDisable();
    void RunOnDestroy();
    void Attach(GameObject* owner) { _gameObject = owner; }
    void MarkComponentDestroyed() { MarkDestroyed(); }
    bool isEnabledCallbackLive() const { return _enableDelivered; }

    struct RoutineSlot {
        std::uint32_t id;
        Routine routine;
        bool stopped = false;
        bool running = false;  // its frame is out on the stack being resumed
    };
    void StepSlot(std::uint32_t id);
    RoutineSlot* FindSlot(std::uint32_t id);
    void SweepStoppedRoutines();

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableDelivered = false;  // OnEnable ran without a matching OnDisable yet
    bool _destroyCalled = false;
    bool _ticking = false;  // TickRoutines walks _routines by index: no sweeping
    std::vector<RoutineSlot> _routines;
    std::uint32_t _nextRoutineId = 1;
};

// Finds a reflected operation ("ShowNext") on a component; installed by the reflection layer.
using OperationFinder = std::function<std::function<void()>(Component&, std::string_view)>;
void SetOperationFinder(OperationFinder finder);
std::function<void()> FindOperation(Component& component, std::string_view name);
