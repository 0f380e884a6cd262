"""Plane geometry shared by the level checker's rules: distances from a point to a path."""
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
