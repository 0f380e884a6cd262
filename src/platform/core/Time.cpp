/*
 * Steps and resets the static counters of the frame clock.
 */
#include "platform/core/Time.h"

void Time::Advance(double realSeconds) {
    ++frameCount;
    unscaledDeltaTime = static_cast<float>(realSeconds);
    realtimeSinceStartup += realSeconds;
    // Stays double so that time sums unrounded steps; at timeScale 0.5, 0.02 real seconds add
    // 0.01.
    double scaled = realSeconds * timeScale;
    deltaTime = static_cast<float>(scaled);
    time += scaled;
}

void Time::Reset() {
    time = realtimeSinceStartup = 0;
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    fixedDeltaTime = 0.02f;
    frameCount = 0;
}
