/*
 * Builds a shake once as timed straight segments, then samples it by walking them and
 * interpolating from the previous end.
 */
#include "platform/anim/ShakePath.h"

#include <algorithm>

#include "platform/core/Random.h"

ShakePath::ShakePath(float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    const int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    // The weights 1 to count add up to this: 4 segments over 1 s last 0.1, 0.2, 0.3 and 0.4 s.
    const float weightSum = fadeOut ? count * (count + 1) / 2.f : static_cast<float>(count);
    const float decay = fadeOut ? strength / count : 0.f;
    float magnitude = strength;
    _segments.reserve(count);
    for (int i = 0; i < count; ++i) {
        const float weight = fadeOut ? static_cast<float>(i + 1) : 1.f;
        float offset = 0;
        // Randomness is only tested against 0; its size does not change the offsets.
        if (i < count - 1 && randomness != 0)
            offset = Random::Range(0, 2) == 0 ? -magnitude : magnitude;
        _segments.push_back({duration * weight / weightSum, offset});
        magnitude -= decay;
    }
}

float ShakePath::OffsetAt(float time) const {
    float from = 0;
    for (const Segment& s : _segments) {
        if (time < s.duration)
            return s.duration > 0 ? from + (s.offset - from) * (time / s.duration) : s.offset;
        time -= s.duration;
        from = s.offset;
    }
    return 0;
}
