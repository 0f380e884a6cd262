"""What a careless player sees of a level template: where its named objects lie and the box of
its picture, for the careless-strategy modules. Only the picture and the mode's objects, never
the solution or the targets."""
import os
import re

ASSETS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")
PIXELS_PER_UNIT = 100.0
START = 0.5  # the level is playing by then


def manager(template):
    for component in template.get("components", []):
        if component.get("type") == "LevelManager":
            return component
    return {}


def _node(template, path):
    """The node a reference path names and the (x, y, scale) placement of its parent chain."""
    node, x, y, scale = template, 0.0, 0.0, 1.0
    for name in path.split("/"):
        node = next((c for c in node.get("children", []) if c.get("name") == name), None)
        if node is None:
            return None, None
        px, py = (node.get("position") or [0, 0])[:2]
        x, y = x + px * scale, y + py * scale
        scale *= (node.get("scale") or [1, 1])[0]
    return node, (x, y, scale)


def position(template, path):
    """World position of the object a reference path names, or None."""
    _, placed = _node(template, path)
    return None if placed is None else placed[:2]


def children_positions(template, path):
    """World positions of the children of the object at path, in authored order."""
    node, _ = _node(template, path)
    names = [c.get("name") for c in (node or {}).get("children", [])]
    return [position(template, f"{path}/{name}") for name in names]


def _svg_size(sprite):
    try:
        with open(os.path.join(ASSETS, sprite + ".svg"), encoding="utf-8") as f:
            head = f.read(2000)
    except OSError:
        return None
    w, h = re.search(r'\bwidth="([\d.]+)"', head), re.search(r'\bheight="([\d.]+)"', head)
    return (float(w.group(1)), float(h.group(1))) if w and h else None


def picture_box(template):
    """(left, bottom, right, top) of the level's picture (`first`), in world units."""
    path = manager(template).get("first") or "First"
    node, placed = _node(template, path)
    renderer = next((c for c in (node or {}).get("components", [])
                     if c.get("type") == "SpriteRenderer"), {})
    size = _svg_size(renderer.get("sprite", "")) if placed else None
    if size is None:
        return (-4.0, -3.5, 4.0, 4.5)  # the shipped card: 8 units square at (0, 0.5)
    x, y, scale = placed
    half_w, half_h = size[0] / PIXELS_PER_UNIT / 2 * scale, size[1] / PIXELS_PER_UNIT / 2 * scale
    return (x - half_w, y - half_h, x + half_w, y + half_h)


def centre(box):
    return ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)


def fmt(point):
    return f"world {point[0]:.2f} {point[1]:.2f}"


def hold(point, seconds, at=START):
    """A press at point held still for seconds: the glass or the held item settles there."""
    return [f"at {at:.2f} down {fmt(point)}", f"at {at + seconds:.2f} up"]


def path(points, seconds, at=START):
    return [f"at {at:.2f} path {seconds:.2f} " + " ".join(fmt(p) for p in points)]
