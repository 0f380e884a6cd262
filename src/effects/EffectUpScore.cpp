/*
 * Animates a number in a text widget, one step per FixedUpdate. StartEffect works out the step
 * sizes and arms the effect; FixedUpdate then runs a swelling phase and a shrinking phase of
 * timeHalfEffect steps each, and disarms it. Start has to run before an effect, because it finds
 * the text and records the colour and size that the effect departs from and returns to.
 */
#include "effects/EffectUpScore.h"

#include <cmath>

RIDDLEBOX_COMPONENT(EffectUpScore);

void EffectUpScore::Reflect(TypeBuilder<EffectUpScore>& t) {
    RIDDLEBOX_FIELDS(t, timeEffect, colorEffect, addSizeFont);
}

namespace {
// Halves go to the even neighbour (the default rounding mode).
long long RoundEven(float value) {
    return static_cast<long long>(std::nearbyint(value));
}
}  // namespace

void EffectUpScore::Start() {
    // Integer division: 10 steps give halves of 5, while 1 step gives 0, which leaves colour and
    // size unchanged.
    timeHalfEffect = timeEffect / 2;
    myText = GetComponent<Text>();
    if (Text* text = myText.Get()) {
        oldColor = text->color;
        oldSize = static_cast<float>(text->fontSize);
    }
}

void EffectUpScore::StartEffect(float score) {
    StartEffect(score, 0);
}

void EffectUpScore::StartEffect(float score, float currentScore) {
    scoreNew = score;
    // Zero steps would divide by zero: such an effect jumps straight to the target.
    stepScore = timeEffect > 0 ? (score - currentScore) / static_cast<float>(timeEffect) : 0;
    if (timeHalfEffect > 0) {
        const float half = static_cast<float>(timeHalfEffect);
        stepColor = {(colorEffect.r - oldColor.r) / half, (colorEffect.g - oldColor.g) / half,
                     (colorEffect.b - oldColor.b) / half, (colorEffect.a - oldColor.a) / half};
        // With the defaults this is 5 / 5 = 1 font unit per step. The colour steps are signed:
        // from white, blue changes by (4/255 - 1) / 5, about -0.2.
        stepSize = static_cast<float>(addSizeFont) / half;
    } else {
        stepColor = {0, 0, 0, 0};
        stepSize = 0;
    }
    scoreRun = currentScore;
    runTime = 0;
    mesEffect = true;
    runUp = true;
}

void EffectUpScore::Show(float value) {
    if (Text* text = myText.Get()) text->text = std::to_string(RoundEven(value));
}

void EffectUpScore::FixedUpdate() {
    if (!mesEffect) return;
    Text* text = myText.Get();
    scoreRun += stepScore;
    Show(scoreRun);
    if (runTime < timeHalfEffect) {
        ++runTime;
        // The step is counted before this check, so the effect still runs to its end without a
        // text.
        if (!text) return;
        const float sign = runUp ? 1.f : -1.f;
        Color c = text->color;
        text->color = {c.r + sign * stepColor.r, c.g + sign * stepColor.g, c.b + sign * stepColor.b,
                       c.a + sign * stepColor.a};
        text->fontSize =
            static_cast<int>(RoundEven(static_cast<float>(text->fontSize) + sign * stepSize));
    } else if (runUp) {
        // The turn takes an update of its own, as does the ending below: a half of 5 means 5 + 1 +
        // 5 + 1 = 12 updates.
        runUp = false;
        runTime = 0;
    } else {
        mesEffect = false;
        Show(scoreNew);
        if (text) {
            // The saved values are put back because font sizes are rounded at each step, and
            // adding and subtracting may not cancel out exactly.
            text->color = oldColor;
            text->fontSize = static_cast<int>(RoundEven(oldSize));
        }
    }
}
