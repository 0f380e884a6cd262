"""Rules that hold a level's logic against its art, for tools/check_levels.py.

A template can be consistent in itself and still wrong to play: checkpoints moved off the part
the player draws, a drag target away from where the win picture puts the item, the x-ray glass
coming to rest away from what it found. These rules read the pictures (what is hidden under the
covers is tools/level_hidden.py's). Each SVG is rendered small with
rsvg-convert (the build's own SVG renderer) and decoded here, so the checker stays on the
standard library; without rsvg-convert the rules are skipped with one line.
"""
import math
import os
import re
import shutil
import subprocess
import tempfile

import png_alpha

PIXELS_PER_UNIT = 100   # the sprites' scale at build time
SCALE = 0.125           # rendering scale for the checks: 12.5 px a unit is fine enough for them
ALPHA_SEEN = 24         # an alpha above this is a visible pixel
COLOUR_CHANGE = 48      # summed RGB difference that counts as a changed pixel
ON_CHANGE = 0.45        # world units: a checkpoint or target this near the changed part lies on it
GLASS_END = 0.5         # world units: the x-ray glass comes to rest this near its target


class Picture:
    """A sprite's pixels at SCALE: width, height and rows of (r, g, b, a)."""

    def __init__(self, width, height, rows, full):
        self.width, self.height, self.rows, self.full = width, height, rows, full

    def at(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.rows[y][x]
        return (0, 0, 0, 0)


_pictures = {}


def available():
    return shutil.which("rsvg-convert") is not None


def picture(assets, sprite):
    """The sprite rendered at SCALE, or None when its SVG cannot be rendered."""
    if sprite in _pictures:
        return _pictures[sprite]
    svg = os.path.join(assets, sprite + ".svg")
    result = None
    if os.path.isfile(svg):
        with tempfile.TemporaryDirectory(prefix="riddlebox-art-") as tmp:
            png = os.path.join(tmp, "p.png")
            run = subprocess.run(["rsvg-convert", "-z", str(SCALE), svg, "-o", png], capture_output=True)
            if run.returncode == 0:
                result = _decode(png, svg_size(svg))
    _pictures[sprite] = result
    return result


def svg_size(path):
    """(width, height) an SVG declares, in pixels; None when unreadable or undeclared."""
    try:
        with open(path, encoding="utf-8") as f:
            head = f.read(2000)
    except OSError:
        return None
    w = re.search(r'\bwidth="([\d.]+)"', head)
    h = re.search(r'\bheight="([\d.]+)"', head)
    return (float(w.group(1)), float(h.group(1))) if w and h else None


def _decode(path, full):
    image = png_alpha.read_rgba(path)
    if image is None or full is None:
        return None
    width, height, rows = image
    return Picture(width, height, [[tuple(row[x * 4:x * 4 + 4]) for x in range(width)] for row in rows], full)


# ------------------------------------------------------------------ pixels and the world
def to_world(matrix, pic, x, y):
    """World position of pixel (x, y) of a sprite drawn with the object's world matrix."""
    ux = ((x + 0.5) / SCALE - pic.full[0] / 2) / PIXELS_PER_UNIT
    uy = (pic.full[1] / 2 - (y + 0.5) / SCALE) / PIXELS_PER_UNIT
    a, b, tx, c, d, ty = matrix
    return (a * ux + b * uy + tx, c * ux + d * uy + ty)


def to_pixel(matrix, pic, world):
    """Pixel of the sprite under a world point (may lie outside the picture)."""
    a, b, tx, c, d, ty = matrix
    det = a * d - b * c
    if abs(det) < 1e-12:
        return (-1, -1)
    wx, wy = world[0] - tx, world[1] - ty
    ux, uy = (d * wx - b * wy) / det, (-c * wx + a * wy) / det
    return (int(math.floor((ux * PIXELS_PER_UNIT + pic.full[0] / 2) * SCALE)),
            int(math.floor((pic.full[1] / 2 - uy * PIXELS_PER_UNIT) * SCALE)))


def _seen(pixel):
    return pixel[3] > ALPHA_SEEN


def changed_points(before, before_m, after, after_m):
    """World points where the win picture differs from the start picture."""
    out = []
    for y in range(after.height):
        for x in range(after.width):
            now = after.rows[y][x]
            at = to_world(after_m, after, x, y)
            was = before.at(*to_pixel(before_m, before, at))
            if _seen(now) != _seen(was) or (_seen(now) and sum(abs(p - q) for p, q in zip(now[:3], was[:3])) > COLOUR_CHANGE):
                out.append(at)
    return out


def nearest(point, points):
    return min((math.dist(point, p) for p in points), default=math.inf)


# ------------------------------------------------------------------ the rules
def check_on_change(label, points, before, after, add):
    """Each (name, world point) must lie on the part of the picture that the win changes.
    before / after: (picture, world matrix) of the start and win layers."""
    if before[0] is None or after[0] is None:
        return
    changed = changed_points(before[0], before[1], after[0], after[1])
    if not changed:
        add("the win picture draws the same as the start picture: nothing shows what the player did")
        return
    for name, at in points:
        gap = nearest(at, changed)
        if gap > ON_CHANGE:
            add(f"{label} {name} at ({at[0]:.2f}, {at[1]:.2f}) lies {gap:.2f} from anything the win "
                f"picture changes: put it on the part the player completes")


def _component(node, type_name):
    return next((c for c in (node or {}).get("components", []) if isinstance(c, dict) and c.get("type") == type_name), None)


def check_level_art(mode, root, manager, find, matrices, assets, add):
    """The art rules of a level's mode; matrices: id(node) -> world matrix."""
    if mode not in ("Draw", "Drag", "Xray", 0, 3, 4):
        return
    if not available():
        add("rsvg-convert is missing, so the art rules were skipped: run tools/setup.sh")
        return

    def ref(field):
        value = manager.get(field)
        return find(value) if isinstance(value, str) else None

    def layer(node):
        renderer = _component(node, "SpriteRenderer") or {}
        sprite = renderer.get("sprite")
        pic = picture(assets, sprite) if node is not None and isinstance(sprite, str) else None
        return (pic, matrices.get(id(node)), renderer)

    def position(node):
        m = matrices[id(node)]
        return (m[2], m[5])

    if mode in ("Draw", "Drag", 0, 3):
        first, success = layer(ref("first")), layer(ref("success"))
        if mode in ("Draw", 0):
            hint = ref("hint")
            points = [(c.get("name", "?"), position(c)) for c in (hint or {}).get("children", [])]
            check_on_change("checkpoint", points, first[:2], success[:2], add)
        elif ref("posSuccessDrag") is not None:
            target = ref("posSuccessDrag")
            check_on_change("the drag target", [(target.get("name", "?"), position(target))],
                            first[:2], success[:2], add)
        return
    if mode in ("Xray", 4):
        target, rest = ref("itemXray"), ref("posSuccessXray")
        if rest is not None and target is not None:
            gap = math.dist(position(rest), position(target))
            if gap > GLASS_END:
                add(f"the glass comes to rest at {manager['posSuccessXray']}, {gap:.2f} from the target: "
                    f"put it over the target (within {GLASS_END})")
