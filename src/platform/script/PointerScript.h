#pragma once
#include <vector>

#include "platform/core/Math.h"

// Pointer gestures that span frames (taps, paths), fed to the input one frame at a time.
class PointerScript final {
public:
    void Tap(Vector2 screen, double now);
    // Down at the first point, through the others at constant speed, up at the end.
    void Path(std::vector<Vector2> screen, double start, double duration);
    // Feeds what is due for the frame at time `now`.
    void Feed(double now);
    bool Busy() const { return !_gestures.empty(); }
    // The time at which the last scheduled gesture ends.
    double EndTime() const;

private:
    struct Gesture {
        std::vector<Vector2> points;
        double start = 0;
        double duration = 0;  // 0: a tap (up on the frame after the down)
        bool downSent = false;
    };
    static Vector2 PointAt(const std::vector<Vector2>& points, double fraction);
    std::vector<Gesture> _gestures;
};
