"""Plane geometry shared by the level checker's rules: distances from a point to a path, and
the point a constant-speed stroke has reached."""
import math


def segment_distance(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2))
    return math.dist(p, (a[0] + dx * t, a[1] + dy * t))


def polyline_distance(p, points):
    if len(points) == 1:
        return math.dist(p, points[0])
    return min(segment_distance(p, points[i], points[i + 1]) for i in range(len(points) - 1))


def point_at(points, fraction):
    """Where a stroke drawn at constant speed is after that fraction of its length."""
    total = sum(math.dist(points[i], points[i + 1]) for i in range(len(points) - 1))
    want = max(0.0, min(1.0, fraction)) * total
    for i in range(len(points) - 1):
        d = math.dist(points[i], points[i + 1])
        if want <= d and d > 0:
            t = want / d
            return (points[i][0] + (points[i + 1][0] - points[i][0]) * t,
                    points[i][1] + (points[i + 1][1] - points[i][1]) * t)
        want -= d
    return points[-1]
