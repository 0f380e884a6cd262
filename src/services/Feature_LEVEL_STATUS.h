/*
 * Holds one level start or finish and turns it into named text properties for analytics.
 * ForEachProperty runs each field through PropertyText, which takes enum names from the
 * ReflectEnum overloads and passes the level text on unchanged.
 */
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "services/RecordProperty.h"

namespace Analytics {

// A level started or finished; becomes the event "level_status".
struct Feature_LEVEL_STATUS {
    enum class EVENT_NAME : std::int32_t { level_status = 0 };
    enum class ACTION_NAME : std::int32_t { NONE = 0, _start = 1, _finish = 2 };
    enum class USE_HELP : std::int32_t { NONE = 0, _yes = 1, _no = 2 };

    // A field the sender leaves alone is still visited: the enums as NONE, the level as an absent
    // value.
    EVENT_NAME eventName = EVENT_NAME::level_status;
    ACTION_NAME action_name = ACTION_NAME::NONE;
    USE_HELP use_help = USE_HELP::NONE;
    std::optional<std::string> level{};  // the level number in decimal

    friend constexpr auto ReflectEnum(EVENT_NAME) {
        return std::array{EnumEntry<EVENT_NAME>{EVENT_NAME::level_status, "level_status"}};
    }
    // The strings are what gets sent, so changing one changes the reported value even if the enum
    // stays the same.
    friend constexpr auto ReflectEnum(ACTION_NAME) {
        using A = ACTION_NAME;
        return std::array{EnumEntry<A>{A::NONE, "NONE"}, EnumEntry<A>{A::_start, "_start"},
                          EnumEntry<A>{A::_finish, "_finish"}};
    }
    friend constexpr auto ReflectEnum(USE_HELP) {
        using U = USE_HELP;
        return std::array{EnumEntry<U>{U::NONE, "NONE"}, EnumEntry<U>{U::_yes, "_yes"},
                          EnumEntry<U>{U::_no, "_no"}};
    }

    template <typename Visit>
    void ForEachProperty(Visit&& visit) const {
        visit("eventName", PropertyText(eventName));
        visit("action_name", PropertyText(action_name));
        visit("use_help", PropertyText(use_help));
        visit("level", PropertyText(level));
    }
};

}  // namespace Analytics
