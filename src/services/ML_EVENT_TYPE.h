#pragma once
#include <array>
#include <cstdint>

#include "platform/assets/FieldTraits.h"

namespace Analytics {

// Names of parameterless events for Tracker::LogEventML; the misspellings are the event names.
enum class ML_EVENT_TYPE : std::int32_t {
    feature_selected_lost_coin_01 = 0,
    feature_selecterd_play_normal_01 = 1,
    feature_selecterd_level_fail_01 = 2,
};

constexpr auto ReflectEnum(ML_EVENT_TYPE) {
    using M = ML_EVENT_TYPE;
    return std::array{
        EnumEntry<M>{M::feature_selected_lost_coin_01, "feature_selected_lost_coin_01"},
        EnumEntry<M>{M::feature_selecterd_play_normal_01, "feature_selecterd_play_normal_01"},
        EnumEntry<M>{M::feature_selecterd_level_fail_01, "feature_selecterd_level_fail_01"}};
}

}  // namespace Analytics
