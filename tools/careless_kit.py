"""What careless-strategy modules (tools/careless_<mode>.py) share: the picture's box in world
units and script lines for strokes. A strategy sees only the picture and the mode's objects,
never the solution or the checkpoints."""
import os
import random

from check_levels import art_box, component, find, walk, world_positions

ASSETS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")


def picture_box(template, layer=None):
    """World box (left, bottom, right, top) of the level's picture: the sprite named by the
    LevelManager's `first` (or the given layer), from its SVG canvas."""
    if layer is None:
        manager = component(template, "LevelManager") or {}
        layer = manager.get("first", "First")
    node = find(template, layer) if isinstance(layer, str) else None
    return art_box(template, [node] if node else [], ASSETS, None)


def inset(box, margin):
    return (box[0] + margin, box[1] + margin, box[2] - margin, box[3] - margin)


def objects_with(template, type_name):
    """Every object of the template carrying that component, with its world position."""
    at = world_positions(template)
    return [(node, at[id(node)]) for node in walk(template) if component(node, type_name)]


def path_line(t, duration, points):
    """One stroke: press at the first point, through the rest in `duration` seconds, release."""
    coords = " ".join(f"world {x:.3f} {y:.3f}" for x, y in points)
    return f"at {t:.2f} path {duration:.2f} {coords}"


def stroke_length(points):
    return sum(((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5 for a, b in zip(points, points[1:]))


def timed_stroke(points, speed, t=0.0):
    """A stroke drawn at `speed` units a second (at least 0.2 s)."""
    return path_line(t, max(0.2, stroke_length(points) / speed), points)


def seeded(seed):
    """The one random source strategies use, so every run replays the same input."""
    return random.Random(seed)
