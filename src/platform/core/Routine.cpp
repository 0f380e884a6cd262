#include "platform/core/Routine.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace {
// Tolerance so that a wait of exactly N frames is not pushed one frame late by rounding.
constexpr double kClockEpsilon = 1e-7;

bool IsDue(const Routine::promise_type& p) {
    switch (p.wait) {
        case Routine::Wait::None:
            return true;
        case Routine::Wait::NextFrame:
            return Time::frameCount > p.sinceFrame;
        case Routine::Wait::GameTime:
            return Time::frameCount > p.sinceFrame && Time::time + kClockEpsilon >= p.until;
        case Routine::Wait::RealTime:
            return Time::frameCount > p.sinceFrame &&
                   Time::realtimeSinceStartup + kClockEpsilon >= p.until;
        case Routine::Wait::Child:
            return false;
    }
    return false;
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("a timed routine ended with an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("a timed routine ended with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

void Routine::await_suspend(Handle caller) noexcept {
    caller.promise().wait = Wait::Child;
    caller.promise().child = _handle;
    _handle.promise().parent = caller;
}

bool Routine::Step() {
    if (Done()) return true;
    for (;;) {
        Handle leaf = _handle;
        while (leaf.promise().wait == Wait::Child && leaf.promise().child)
            leaf = leaf.promise().child;
        if (!IsDue(leaf.promise())) return false;
        leaf.promise().wait = Wait::None;
        leaf.resume();
        if (!leaf.done()) continue;  // now waiting on a clock (not due yet) or on a new child
        if (leaf == _handle) return true;
        Handle caller = leaf.promise().parent;
        caller.promise().wait = Wait::None;
        caller.promise().child = {};
    }
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::GameTime;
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
