/*
 * Drives chains of coroutines from a plain loop. An awaiter's await_suspend only records in the
 * promise what the coroutine waits for, then control falls back to Step, which checks that record
 * with IsDue and resumes the innermost coroutine. Awaiting a Routine links the two promises as
 * parent and child; Step follows the links down and DestroyChain frees along them. All waits are
 * measured against the clocks and frame counter in Time.
 */
#include "platform/core/Routine.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace {
bool IsDue(const Routine::promise_type& p) {
    switch (p.wait) {
        case Routine::Wait::None:
            // Also the state of a coroutine not yet started: it suspends initially, so the first
            // Step begins its body.
            return true;
        case Routine::Wait::NextFrame:
            return Time::frameCount > p.sinceFrame;
        case Routine::Wait::GameTime:
            return Time::frameCount > p.sinceFrame && Time::time + Time::clockTolerance >= p.until;
        case Routine::Wait::RealTime:
            return Time::frameCount > p.sinceFrame &&
                   Time::realtimeSinceStartup + Time::clockTolerance >= p.until;
        case Routine::Wait::Child:
            // A parent is never due by itself; Step sets its wait back to None when the child
            // finishes.
            return false;
    }
    return false;
}

// "Routine {anonymous}::Recorder::Waits(int)" -> "Recorder::Waits"
std::string ShortFunctionName(std::string_view full) {
    full = full.substr(0, full.find('('));
    if (auto space = full.rfind(' '); space != std::string_view::npos)
        full = full.substr(space + 1);
    std::string name(full);
    for (std::string_view noise : {"{anonymous}::", "(anonymous namespace)::"})
        for (auto at = name.find(noise); at != std::string::npos; at = name.find(noise))
            name.erase(at, noise.size());
    return name;
}

std::string ExceptionText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) DestroyChain(_handle);
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) DestroyChain(_handle);
}

void Routine::DestroyChain(Handle root) {
    Handle leaf = root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    // If A awaits B and B awaits C, this loop frees C, then B, and A goes last.
    while (leaf != root) {
        Handle up = leaf.promise().parent;
        // The awaiting Routine lives in the parent's frame: empty it so that freeing the parent
        // does not free this frame a second time.
        if (Routine* owner = leaf.promise().awaiter) owner->_handle = {};
        up.promise().child = {};
        leaf.destroy();
        leaf = up;
    }
    root.destroy();
}

std::string Routine::Name() const {
    return _handle ? ShortFunctionName(_handle.promise().function) : std::string();
}

void Routine::await_suspend(Handle caller) noexcept {
    caller.promise().wait = Wait::Child;
    caller.promise().child = _handle;
    _handle.promise().parent = caller;
    _handle.promise().awaiter = this;
}

void Routine::await_resume() const {
    // Runs inside the resumed caller, so a child's exception surfaces at its co_await, where the
    // caller can catch it.
    if (_handle && _handle.promise().error) std::rethrow_exception(_handle.promise().error);
}

bool Routine::Step(std::string_view owner) {
    if (Done()) return true;
    Handle leaf = _handle;
    while (leaf.promise().wait == Wait::Child) leaf = leaf.promise().child;
    for (;;) {
        promise_type& p = leaf.promise();
        if (!IsDue(p)) return false;
        // Cleared before resuming, since the coroutine sets its next wait during resume.
        p.wait = Wait::None;
        leaf.resume();
        if (!leaf.done()) {
            if (p.wait == Wait::Child) leaf = p.child;  // it began a sub-routine: run that now
            // If it began a timed wait instead, IsDue fails on the next pass because the frame
            // hasn't advanced, and Step returns false.
            continue;
        }
        if (leaf == _handle) break;
        Handle caller = p.parent;
        caller.promise().wait = Wait::None;
        // Unlink before the caller resumes: it may then destroy the awaited Routine and its frame,
        // and this handle would dangle.
        caller.promise().child = {};
        leaf = caller;
    }
    // Only an exception that escaped the outermost routine is logged; one caught by a caller on
    // the way up never gets here.
    if (const std::exception_ptr& error = _handle.promise().error) {
        std::string line =
            "routine " + Name() + " ended with an exception: " + ExceptionText(error);
        Debug::LogError(owner.empty() ? line : std::string(owner) + ": " + line);
    }
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::GameTime;
    // Started at time 10 in frame 100, a wait of 0.5 ends at 10.5, and not before frame 101.
    p.until = Time::time + seconds;
    p.sinceFrame = Time::frameCount;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::RealTime;
    p.until = Time::realtimeSinceStartup + seconds;
    p.sinceFrame = Time::frameCount;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::NextFrame;
    p.sinceFrame = Time::frameCount;
}
