/*
 * Makes its object swell and shrink while GamePlayManager's showTutLv2 is set, and returns it to
 * normal size afterwards.
 */
#include "game/HintButtonPulse.h"

#include <cmath>
#include <numbers>

#include "game/GamePlayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

RIDDLEBOX_COMPONENT(HintButtonPulse);

void HintButtonPulse::Reflect(TypeBuilder<HintButtonPulse>& t) {
    RIDDLEBOX_FIELDS(t, amplitude, period, pulsing);
}

void HintButtonPulse::Update() {
    const bool waiting = GamePlayManager::Instance()->showTutLv2;
    if (!waiting && !pulsing) return;
    // pulsing still holds last frame's state in the test above, so the first frame after the wait
    // gets through and writes scale 1.
    pulsing = waiting;
    float scale = 1;
    if (waiting && period > 0) {
        const double phase = std::fmod(Time::time, static_cast<double>(period)) / period;
        // Rises from 1 at phase 0 to 1 + amplitude at phase 0.5 and back, without a jump between
        // periods.
        scale += amplitude * static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase));
    }
    gameObject()->transform.localScale = {scale, scale, 1};
}

void HintButtonPulse::OnDisable() {
    // Shown again for the next level at its own size.
    pulsing = false;
    gameObject()->transform.localScale = {1, 1, 1};
}
