/*
 * Describes one user property as a record: ForEachProperty hands out the kind first and the value
 * second, and the dispatcher reads them by position.
 */
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "services/RecordProperty.h"

namespace Analytics {

// One user property: the kind names it, `value` is its text.
struct USER_PROPERTIES {
    enum class USER_PROPERTIES_TYPE : std::int32_t { unlock_level = 0, time_play = 1 };

    USER_PROPERTIES_TYPE user_properties = USER_PROPERTIES_TYPE::unlock_level;
    std::optional<std::string> value{};

    // Defined as a friend, so only argument-dependent lookup on the enum finds it; a new kind
    // needs its entry here.
    friend constexpr auto ReflectEnum(USER_PROPERTIES_TYPE) {
        using T = USER_PROPERTIES_TYPE;
        return std::array{EnumEntry<T>{T::unlock_level, "unlock_level"},
                          EnumEntry<T>{T::time_play, "time_play"}};
    }

    template <typename Visit>
    void ForEachProperty(Visit&& visit) const {
        visit("user_properties", PropertyText(user_properties));
        visit("value", PropertyText(value));
    }
};

}  // namespace Analytics
