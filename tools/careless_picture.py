"""What the glass and drag strategies see of a level template besides the picture's box
(careless_kit): where its named objects lie, and presses held or dragged there. Only the
picture and the mode's objects, never the solution or the targets."""
from check_levels import component, find, world_positions

START = 0.0  # the runner moves every strategy to the first frame of play


def manager(template):
    return component(template, "LevelManager") or {}


def position(template, path):
    """World position of the object a reference path names, or None."""
    node = find(template, path)
    return world_positions(template).get(id(node)) if node else None


def children_positions(template, path):
    node = find(template, path)
    at = world_positions(template)
    return [at[id(child)] for child in (node or {}).get("children", [])]


def centre(box):
    return ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)


def fmt(point):
    return f"world {point[0]:.2f} {point[1]:.2f}"


def hold(point, seconds, at=START):
    """A press at point held still for seconds: the glass or the held item settles there."""
    return [f"at {at:.2f} down {fmt(point)}", f"at {at + seconds:.2f} up"]


def path(points, seconds, at=START):
    return [f"at {at:.2f} path {seconds:.2f} " + " ".join(fmt(p) for p in points)]
