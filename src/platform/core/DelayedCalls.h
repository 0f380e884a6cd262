#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

class Component;

// Delayed and repeating calls of named operations, on game time. Entries die with their owner;
// scheduling or cancelling from inside a call is safe (cancelled entries are swept afterwards).
class DelayedCalls final {
public:
    DelayedCalls() = delete;

    static void Schedule(Component& owner, std::string name, std::function<void()> call,
                         float delay, float repeatRate);
    static void Cancel(const Component& owner);
    static void Cancel(const Component& owner, const std::string& name);
    static bool IsScheduled(const Component& owner, const std::string& name);
    // Runs every call that is due at the current game time, earliest first.
    static void RunDue();
    static void Clear();
};
