#pragma once
#include <exception>
#include <string>
#include <string_view>

class Component;
class Object;

// Game code called from an engine boundary (a lifecycle callback, a trigger, a tween's end, an
// ad notification, a main-thread continuation) must not end the process: an exception is one
// error line naming who threw from which callback, and the frame goes on.
namespace Guarded {
// "GamePlayManager on 'GamePlay'" for a component, else the object's type.
std::string Describe(const Object* who);
void Report(std::string_view who, std::string_view callback, const std::exception_ptr& error);

template <typename Fn>
void Call(std::string_view who, std::string_view callback, Fn&& fn) noexcept {
    try {
        fn();
    } catch (...) {
        Report(who, callback, std::current_exception());
    }
}

template <typename Fn>
void Call(const Object* who, std::string_view callback, Fn&& fn) noexcept {
    try {
        fn();
    } catch (...) {
        Report(Describe(who), callback, std::current_exception());
    }
}
}  // namespace Guarded
