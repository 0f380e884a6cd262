#pragma once
#include <cassert>
#include <type_traits>

#include "platform/core/Object.h"

// Weak reference to a scene object or component: reads as empty once its target is destroyed.
// Keep these across frames; never keep raw pointers.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _id(target ? target->GetInstanceId() : ObjectId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(_id)); }
    bool IsValid() const { return Get() != nullptr; }
    explicit operator bool() const { return IsValid(); }
    T* operator->() const {
        T* target = Get();
        assert(target && "Ref used after its target was destroyed; check IsValid() first");
        return target;
    }
    T& operator*() const { return *operator->(); }
    ObjectId Id() const { return _id; }
    // By target: a ref whose target was destroyed equals an empty one.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    ObjectId _id;
};

// Ref to a more derived type; empty when the target is not one.
template <typename T, typename U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}
