/*
 * Decides what happens between two levels: a notice, an ad and then the covered set-up, or the
 * covered set-up at once. Next makes the choice and Cover does the change, with LiftCover ending
 * it after a delay.
 */
#include "game/NextLevelGate.h"

#include "names/RefActivation.h"
#include "services/AdsManager.h"
#include "services/RemoteConfigControl.h"

namespace {
constexpr float kNoticeSeconds = 3;
constexpr float kCoverSeconds = 0.5f;

// The parameters are taken by value because the routine goes on after its caller has returned.
Routine LiftCover(Ref<GameObject> cover, std::function<void()> lifted) {
    co_await WaitForSeconds(kCoverSeconds);
    SetActive(cover, false);
    if (lifted) lifted();
}
}  // namespace

void NextLevelGate::Next(Component& owner, bool noFurtherLevel, int levelLeft,
                         std::function<void()> setUp, std::function<void()> lifted) const {
    if (noFurtherLevel) {
        SetActive(notice, true);
        Ref<GameObject> shown = notice;
        owner.Invoke(
            "HideCommingSoon", [shown] { SetActive(shown, false); }, kNoticeSeconds);
        return;
    }
    RemoteConfigControl* remote = RemoteConfigControl::instance.Get();
    const int free = remote ? remote->*freeLevels : 2;
    // With 2 free levels, leaving level 2 shows no ad and leaving level 3 does. Without an
    // AdsManager the set-up follows directly.
    if (levelLeft > free && AdsManager::instance.Get()) {
        // The continuation can run after Next has returned, so it carries a copy of the gate and
        // of both callbacks.
        NextLevelGate gate = *this;
        Component* self = &owner;
        ShowAdUnitFor(
            owner, [gate, self, setUp, lifted] { gate.Cover(*self, setUp, lifted); }, placement);
        return;
    }
    Cover(owner, setUp, std::move(lifted));
}

void NextLevelGate::Cover(Component& owner, const std::function<void()>& setUp,
                          std::function<void()> lifted) const {
    SetActive(transition, true);
    setUp();
    owner.StartCoroutine(LiftCover(transition, std::move(lifted)));
}
