/*
 * Describes an analytics record whose one property is its own event name: ReflectEnum pairs the
 * enum value with its text, and ForEachProperty hands that text to the visitor.
 */
#pragma once
#include <array>
#include <cstdint>

#include "services/RecordProperty.h"

namespace Analytics {

// An ad impression; nothing sends it yet.
struct Feature_AD_IMPRESSION_IRON {
    enum class EVENT_NAME : std::int32_t { ad_impression_iron = 0 };

    EVENT_NAME eventName = EVENT_NAME::ad_impression_iron;

    friend constexpr auto ReflectEnum(EVENT_NAME) {
        return std::array{
            EnumEntry<EVENT_NAME>{EVENT_NAME::ad_impression_iron, "ad_impression_iron"}};
    }

    template <typename Visit>
    void ForEachProperty(Visit&& visit) const {
        visit("eventName", PropertyText(eventName));
    }
};

}  // namespace Analytics
