/*
 * Queues pointer gestures and plays them into InputFeed as Feed is called. Only the front gesture
 * is active: its press goes out first, later calls move the pointer, and the release removes it.
 * Gestures play in the order they were added, whatever their start times.
 */
#include "platform/script/PointerScript.h"

#include <algorithm>

#include "platform/input/Input.h"

void PointerScript::Tap(Vector2 screen, double now) {
    _gestures.push_back(Gesture{{screen}, now, 0});
}

void PointerScript::Path(std::vector<Vector2> screen, double start, double duration) {
    _gestures.push_back(Gesture{std::move(screen), start, duration});
}

double PointerScript::EndTime() const {
    double end = 0;
    for (const Gesture& g : _gestures) end = std::max(end, g.start + g.duration);
    return end;
}

Vector2 PointerScript::PointAt(const std::vector<Vector2>& points, double fraction) {
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += Vector2::Distance(points[i - 1], points[i]);
    // Distance to travel along the line. For segments of 30 and 10, fraction 0.875 wants 35: the
    // first segment uses up 30, and the 5 left are half of the second.
    double want = std::clamp(fraction, 0.0, 1.0) * total;
    for (std::size_t i = 1; i < points.size(); ++i) {
        double len = Vector2::Distance(points[i - 1], points[i]);
        // The test on len avoids dividing by zero where a point is repeated.
        if (want <= len && len > 0)
            return Vector2::Lerp(points[i - 1], points[i], static_cast<float>(want / len));
        want -= len;
    }
    return points.back();
}

void PointerScript::Feed(double now) {
    // One gesture at a time: the pointer is a single finger.
    if (_gestures.empty()) return;
    Gesture& g = _gestures.front();
    if (now + 1e-9 < g.start) return;
    if (!g.downSent) {
        InputFeed::PointerDown(g.points.front());
        g.downSent = true;
        // Ending the call here keeps press and release in separate calls, even for a tap.
        return;
    }
    if (g.duration <= 0) {
        InputFeed::PointerUp(g.points.front());
        _gestures.erase(_gestures.begin());
        return;
    }
    double fraction = (now - g.start) / g.duration;
    if (fraction + 1e-9 >= 1) {
        InputFeed::PointerMove(g.points.back());
        InputFeed::PointerUp(g.points.back());
        _gestures.erase(_gestures.begin());
        return;
    }
    InputFeed::PointerMove(PointAt(g.points, fraction));
}
