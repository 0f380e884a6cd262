#pragma once
#include <vector>

// The path of a rotation shake: max(2, int(vibrato * duration)) straight segments, each ending at
// an offset (degrees) from the starting rotation. With fade-out, segment i lasts in proportion to
// i + 1 and the magnitude falls by strength / segments after each one; without, segments are
// equal and keep the full strength. Each segment aims at +/- its magnitude with a random sign
// (Random), the last at 0, so the shake ends exactly at the start. Randomness 0 gives no shake.
class ShakePath final {
public:
    struct Segment {
        float duration;
        float offset;  // where the segment ends, relative to the start
    };

    ShakePath(float duration, float strength, int vibrato, float randomness, bool fadeOut);

    const std::vector<Segment>& segments() const { return _segments; }
    // Offset at a time since the start, linear within a segment; 0 past the end.
    float OffsetAt(float time) const;

private:
    std::vector<Segment> _segments;
};
