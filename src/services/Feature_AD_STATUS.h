/*
 * Holds one ad result as enum values plus an optional placement, and turns it into named text
 * properties. The ReflectEnum overloads supply the value names, PropertyText looks them up, and
 * ForEachProperty passes each name and text to the visitor.
 */
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "services/RecordProperty.h"

namespace Analytics {

// One ad outcome; becomes the event "ad_status". Value names reach analytics as written,
// leading underscores included.
struct Feature_AD_STATUS {
    enum class EVENT_NAME : std::int32_t { ad_status = 0 };
    enum class ACTION_NAME : std::int32_t { NONE = 0, _ads_reward = 1, _force_ads = 2, _ = 3 };
    enum class STATUS_RESULT : std::int32_t { NONE = 0, _fail = 1, _succeed = 2 };
    enum class STATUS_INTERNET : std::int32_t { NONE = 0, _yes = 1, _no = 2 };

    // AdsManager fills these with designated initializers, which C++20 requires in declaration
    // order, so reordering the fields breaks that call.
    EVENT_NAME eventName = EVENT_NAME::ad_status;
    ACTION_NAME action_name = ACTION_NAME::NONE;
    // Unset gives the visitor an absent value, whereas an enum left at its default gives the text
    // NONE.
    std::optional<std::string> status_Ad_position{};
    STATUS_RESULT status_result = STATUS_RESULT::NONE;
    STATUS_INTERNET status_internet = STATUS_INTERNET::NONE;

    friend constexpr auto ReflectEnum(EVENT_NAME) {
        return std::array{EnumEntry<EVENT_NAME>{EVENT_NAME::ad_status, "ad_status"}};
    }
    // A value added to the enum needs an entry here too; without a name PropertyText falls back to
    // the number, so a fourth action would be sent as "4".
    friend constexpr auto ReflectEnum(ACTION_NAME) {
        using A = ACTION_NAME;
        return std::array{EnumEntry<A>{A::NONE, "NONE"},
                          EnumEntry<A>{A::_ads_reward, "_ads_reward"},
                          EnumEntry<A>{A::_force_ads, "_force_ads"}, EnumEntry<A>{A::_, "_"}};
    }
    friend constexpr auto ReflectEnum(STATUS_RESULT) {
        using R = STATUS_RESULT;
        return std::array{EnumEntry<R>{R::NONE, "NONE"}, EnumEntry<R>{R::_fail, "_fail"},
                          EnumEntry<R>{R::_succeed, "_succeed"}};
    }
    friend constexpr auto ReflectEnum(STATUS_INTERNET) {
        using I = STATUS_INTERNET;
        return std::array{EnumEntry<I>{I::NONE, "NONE"}, EnumEntry<I>{I::_yes, "_yes"},
                          EnumEntry<I>{I::_no, "_no"}};
    }

    // Declaration order is the order of the event's parameters.
    template <typename Visit>
    void ForEachProperty(Visit&& visit) const {
        visit("eventName", PropertyText(eventName));
        visit("action_name", PropertyText(action_name));
        visit("status_Ad_position", PropertyText(status_Ad_position));
        visit("status_result", PropertyText(status_result));
        visit("status_internet", PropertyText(status_internet));
    }
};

}  // namespace Analytics
