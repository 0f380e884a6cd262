#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"

class RemoteConfigControl;

// What NEXT does in a scene of levels, the same for every scene controller: with no further
// level, the coming-soon notice for three seconds; otherwise an interstitial first once the
// level left is beyond the free ones (`level_noads*`), then the next level is set up under the
// transition cover, which lifts half a second later.
struct NextLevelGate {
    Ref<GameObject> notice;
    Ref<GameObject> transition;
    // How many levels go on without an interstitial (2 without a remote configuration).
    std::int32_t RemoteConfigControl::*freeLevels;
    std::string placement;

    // `owner` runs the notice's delayed call, the transition's routine and the interstitial's
    // continuation (dropped if `owner` is gone by then).
    void Next(Component& owner, bool noFurtherLevel, int levelLeft, std::function<void()> setUp,
              std::function<void()> lifted = {}) const;
    // The set-up under the transition cover, without the notice or an interstitial.
    void Cover(Component& owner, const std::function<void()>& setUp,
               std::function<void()> lifted = {}) const;
};
