"""Walls drawn into a Draw level's picture (the cliff face, the other character, the wrong row):
every object with `Wall` beside the four the level places. Their world shapes, and how near a
stroke comes to them."""
from level_geometry import segment_distance


def _apply(m, x, y):
    return (m[0] * x + m[1] * y + m[2], m[3] * x + m[4] * y + m[5])


def shape(node, matrix, component):
    """('polygon', points) or ('circle', centre, radius) in world units, or None."""
    box = component(node, "BoxCollider2D")
    if box:
        (w, h), (ox, oy) = box.get("size", [1, 1]), box.get("offset", [0, 0])
        corners = [(ox - w / 2, oy - h / 2), (ox + w / 2, oy - h / 2), (ox + w / 2, oy + h / 2), (ox - w / 2, oy + h / 2)]
        return ("polygon", [_apply(matrix, x, y) for x, y in corners])
    poly = component(node, "PolygonCollider2D")
    if poly and len(poly.get("points", [])) >= 3:
        ox, oy = poly.get("offset", [0, 0])
        return ("polygon", [_apply(matrix, x + ox, y + oy) for x, y in poly["points"]])
    circle = component(node, "CircleCollider2D")
    if circle:
        ox, oy = circle.get("offset", [0, 0])
        scale = max((matrix[0] ** 2 + matrix[3] ** 2) ** 0.5, (matrix[1] ** 2 + matrix[4] ** 2) ** 0.5)
        return ("circle", _apply(matrix, ox, oy), float(circle.get("radius", 0.5)) * scale)
    return None


def bounds(s):
    if s[0] == "circle":
        (x, y), r = s[1], s[2]
        return (x - r, y - r, x + r, y + r)
    xs, ys = [p[0] for p in s[1]], [p[1] for p in s[1]]
    return (min(xs), min(ys), max(xs), max(ys))


def _inside(p, polygon):
    inside = False
    for a, b in zip(polygon, polygon[1:] + polygon[:1]):
        if (a[1] > p[1]) != (b[1] > p[1]) and p[0] < a[0] + (p[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1]):
            inside = not inside
    return inside


def _cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def _segments_distance(a, b, c, d):
    if (_cross(a, b, c) > 0) != (_cross(a, b, d) > 0) and (_cross(c, d, a) > 0) != (_cross(c, d, b) > 0):
        return 0.0
    return min(segment_distance(a, c, d), segment_distance(b, c, d), segment_distance(c, a, b), segment_distance(d, a, b))


def distance(points, s):
    """How near the polyline comes to the shape (0 when it touches or enters it)."""
    segments = list(zip(points, points[1:])) or [(points[0], points[0])]
    if s[0] == "circle":
        centre, r = s[1], s[2]
        return max(0.0, min(segment_distance(centre, a, b) for a, b in segments) - r)
    polygon = s[1]
    if any(_inside(p, polygon) for p in points):
        return 0.0
    edges = list(zip(polygon, polygon[1:] + polygon[:1]))
    return min(_segments_distance(a, b, c, d) for a, b in segments for c, d in edges)
