/*
 * Carries a component through its life: awake, start, enable, disable and destroy hooks,
 * coroutines and delayed calls. Flags record which hooks were delivered, so that SetEnabled does
 * not repeat one. Coroutines live in slots found by id, stepped once when started and afterwards
 * by TickRoutines; stopped slots are swept only outside such a pass. Delayed calls go to
 * DelayedCalls, their names resolved by the installed finder where no function is given.
 */
#include "platform/core/Component.h"

#include <algorithm>
#include <typeindex>

#include "platform/core/Debug.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeNames.h"

namespace {
// Built on first use, so a finder can be installed during static initialisation whatever the order
// of the files.
OperationFinder& Finder() {
    static OperationFinder finder;
    return finder;
}
}  // namespace

void SetOperationFinder(OperationFinder finder) {
    Finder() = std::move(finder);
}

std::function<void()> FindOperation(Component& component, std::string_view name) {
    return Finder() ? Finder()(component, name) : nullptr;
}

Component::~Component() {
    // Normally empty already (RunOnDestroy); a never-attached component may still hold frames.
    std::vector<RoutineSlot> doomed;
    // The swap leaves _routines empty before any frame is freed, so a local's destructor that
    // calls back does not meet a half-destroyed list.
    doomed.swap(_routines);
}

Transform& Component::transform() const {
    return _gameObject->transform;
}

std::string_view Component::TypeName() const {
    return TypeNameOf(typeid(*this));
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !IsDestroyed() && _gameObject && _gameObject->live() &&
           _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    // The new flag is kept even when no hook can be delivered now.
    if (!_gameObject || !_gameObject->live() || !_gameObject->activeInHierarchy() || !_awoken ||
        IsDestroyed())
        return;
    if (value && !_enableDelivered)
        RunOnEnable();
    else if (!value && _enableDelivered)
        RunOnDisable();
}

void Component::RunAwake() {
    _awoken = true;
    Awake();
}

void Component::RunStart() {
    _started = true;
    Start();
}

void Component::RunOnEnable() {
    // Set before the hook, so an OnEnable that disables its own component still gets the matching
    // OnDisable.
    _enableDelivered = true;
    OnEnable();
}

void Component::RunOnDisable() {
    _enableDelivered = false;
    OnDisable();
}

void Component::RunOnDestroy() {
    // Frames are freed here, while the component is whole: a routine's locals may still use it.
    StopAllCoroutines();
    DelayedCalls::Cancel(*this);
    // OnDestroy runs at most once, and only after an Awake; the routines and delayed calls above
    // are dropped either way.
    if (_destroyCalled || !_awoken) return;
    _destroyCalled = true;
    OnDestroy();
}

// The first step runs inside this call, so the returned handle may already belong to a finished
// routine, for which IsRunning gives false. A routine that is done on arrival gets an empty
// handle.
RoutineHandle Component::StartCoroutine(Routine routine) {
    if (routine.Done()) return {};
    // Disabled components may run routines; inactive objects may not.
    if (!_gameObject || !_gameObject->live() || !_gameObject->activeInHierarchy() ||
        IsDestroyed()) {
        Debug::LogWarning("StartCoroutine on " + std::string(TypeName()) +
                          " whose object is inactive; the routine does not run");
        return {};
    }
    std::uint32_t id = _nextRoutineId++;
    _routines.push_back(RoutineSlot{id, std::move(routine)});
    StepSlot(id);
    return RoutineHandle{GetInstanceId(), id};
}

Component::RoutineSlot* Component::FindSlot(std::uint32_t id) {
    for (RoutineSlot& slot : _routines)
        if (slot.id == id) return &slot;
    return nullptr;
}

// The slot is looked up again after the step, because the routine may have started others and
// moved the vector's storage. While running is set, the slot can be marked stopped but is neither
// swept nor stepped again, so its routine has a place to return to.
void Component::StepSlot(std::uint32_t id) {
    RoutineSlot* slot = FindSlot(id);
    if (!slot || slot->stopped || slot->running) return;
    slot->running = true;
    // Out of the vector while it runs: the routine may start or stop others meanwhile.
    Routine stepper = std::move(slot->routine);
    bool finished = stepper.Step(TypeName());
    slot = FindSlot(id);
    if (!slot) return;
    slot->running = false;
    slot->routine = std::move(stepper);
    if (finished) slot->stopped = true;
    if (slot->stopped && !_ticking) SweepStoppedRoutines();
}

void Component::StopCoroutine(RoutineHandle handle) {
    // Ids are counted per component, so another component's handle could carry the same number;
    // the owner check keeps them apart.
    if (!(handle.owner == GetInstanceId())) return;
    if (RoutineSlot* slot = FindSlot(handle.id)) slot->stopped = true;
    if (!_ticking) SweepStoppedRoutines();
}

void Component::StopAllCoroutines() {
    for (RoutineSlot& slot : _routines) slot.stopped = true;
    if (!_ticking) SweepStoppedRoutines();
}

bool Component::IsRunning(RoutineHandle handle) const {
    if (!(handle.owner == GetInstanceId())) return false;
    return std::any_of(_routines.begin(), _routines.end(),
                       [&](const RoutineSlot& s) { return s.id == handle.id && !s.stopped; });
}

void Component::TickRoutines() {
    if (_routines.empty() || _ticking) return;
    _ticking = true;
    // Slots are not erased while ticking, so indices hold; routines started during the pass
    // already ran their first step and wait for the next frame.
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Checked before each step, since the previous routine may have destroyed this component
        // or deactivated its object.
        if (IsDestroyed() || !_gameObject->activeInHierarchy()) break;
        if (!_routines[i].stopped && !_routines[i].running) StepSlot(_routines[i].id);
    }
    _ticking = false;
    SweepStoppedRoutines();
}

void Component::SweepStoppedRoutines() {
    // Frames are freed after the list is consistent again: their locals' destructors may call
    // back into this component.
    std::vector<Routine> doomed;
    for (RoutineSlot& slot : _routines)
        if (slot.stopped && !slot.running) doomed.push_back(std::move(slot.routine));
    if (doomed.empty()) return;
    std::erase_if(_routines, [](const RoutineSlot& s) { return s.stopped && !s.running; });
}

void Component::Invoke(const std::string& name, float delay) {
    auto op = FindOperation(*this, name);
    if (!op) {
        Debug::LogError("Invoke: " + std::string(TypeName()) + " has no operation '" + name + "'");
        return;
    }
    DelayedCalls::Schedule(*this, name, std::move(op), delay, 0);
}

void Component::Invoke(const std::string& name, std::function<void()> call, float delay) {
    DelayedCalls::Schedule(*this, name, std::move(call), delay, 0);
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate) {
    // The name is resolved once, when scheduling; an unknown one is logged and nothing is
    // scheduled.
    auto op = FindOperation(*this, name);
    if (!op) {
        Debug::LogError("InvokeRepeating: " + std::string(TypeName()) + " has no operation '" +
                        name + "'");
        return;
    }
    DelayedCalls::Schedule(*this, name, std::move(op), delay, rate);
}

void Component::InvokeRepeating(const std::string& name, std::function<void()> call, float delay,
                                float rate) {
    DelayedCalls::Schedule(*this, name, std::move(call), delay, rate);
}

void Component::CancelInvoke() {
    DelayedCalls::Cancel(*this);
}

void Component::CancelInvoke(const std::string& name) {
    DelayedCalls::Cancel(*this, name);
}

bool Component::IsInvoking(const std::string& name) const {
    return DelayedCalls::IsScheduled(*this, name);
}
