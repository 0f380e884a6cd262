"""Careless input on a Draw level, from the picture's box alone: scribbles, swipes across the
middle, a loop round the picture, one spot rubbed back and forth, random short strokes."""
import math

from careless_kit import inset, picture_box, seeded, timed_stroke

SPEED = 8.0          # units a second: a hasty hand
EDGE = 0.3           # strokes keep this far inside the card's edge
RUB_HALF = 0.4       # a rub goes this far either side of its spot
RUB_PASSES = 12
SHORT_STROKES = 25
SHORT_LENGTH = 1.0


def _box(template):
    return inset(picture_box(template), EDGE)


def _rows(step):
    def strategy(template, number):
        x0, y0, x1, y1 = _box(template)
        points, y, left = [], y1, True
        while y >= y0 - 1e-9:
            points += [(x0, y), (x1, y)] if left else [(x1, y), (x0, y)]
            left, y = not left, y - step
        return [timed_stroke(points, SPEED)]
    return strategy


def _random_points(template, number):
    x0, y0, x1, y1 = _box(template)
    rng = seeded(40)
    points = [(x0 + rng.random() * (x1 - x0), y0 + rng.random() * (y1 - y0)) for _ in range(40)]
    return [timed_stroke(points, SPEED)]


def _swipe(angle):
    def strategy(template, number):
        x0, y0, x1, y1 = _box(template)
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        dx, dy = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        # Out to the card's edge both ways from its middle.
        reach = min((x1 - cx) / abs(dx) if abs(dx) > 1e-9 else math.inf,
                    (y1 - cy) / abs(dy) if abs(dy) > 1e-9 else math.inf)
        return [timed_stroke([(cx - dx * reach, cy - dy * reach), (cx + dx * reach, cy + dy * reach)], SPEED)]
    return strategy


def _loop(size):
    def strategy(template, number):
        x0, y0, x1, y1 = _box(template)
        cx, cy, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 * size, (y1 - y0) / 2 * size
        points = [(cx + rx * math.cos(2 * math.pi * i / 48), cy + ry * math.sin(2 * math.pi * i / 48))
                  for i in range(49)]
        return [timed_stroke(points, SPEED)]
    return strategy


def _rub(fx, fy, horizontal):
    def strategy(template, number):
        x0, y0, x1, y1 = _box(template)
        x, y = x0 + (x1 - x0) * fx, y0 + (y1 - y0) * fy
        a, b = ((x - RUB_HALF, y), (x + RUB_HALF, y)) if horizontal else ((x, y - RUB_HALF), (x, y + RUB_HALF))
        return [timed_stroke([a, b] * (RUB_PASSES // 2) + [a], SPEED / 2)]
    return strategy


def _short_strokes(template, number):
    x0, y0, x1, y1 = _box(template)
    rng = seeded(25)
    lines = []
    for i in range(SHORT_STROKES):
        x, y = x0 + rng.random() * (x1 - x0), y0 + rng.random() * (y1 - y0)
        a = rng.random() * 2 * math.pi
        end = (x + math.cos(a) * SHORT_LENGTH, y + math.sin(a) * SHORT_LENGTH)
        lines.append(timed_stroke([(x, y), end], SPEED / 2, t=0.4 * i))
    return lines


# The middle of the picture and the middle of each quarter.
SPOTS = [(0.5, 0.5), (0.25, 0.75), (0.75, 0.75), (0.25, 0.25), (0.75, 0.25)]

STRATEGIES = (
    [("scribble_rows_1.0", _rows(1.0)), ("scribble_rows_0.5", _rows(0.5)),
     ("scribble_random_40", _random_points)]
    + [(f"swipe_{angle}", _swipe(angle)) for angle in (0, 45, 90, 135)]
    + [("loop", _loop(1.0)), ("loop_middle", _loop(0.6))]
    + [(f"rub_{'h' if h else 'v'}_{int(fx * 100)}_{int(fy * 100)}", _rub(fx, fy, h))
       for fx, fy in SPOTS for h in (True, False)]
    + [("short_strokes_25", _short_strokes)]
)
