#!/usr/bin/env python3
"""Grows or shrinks a whole level about its picture's centre, keeping it consistent.

usage: tools/scale_level.py LEVEL FACTOR [--centre X Y] [--to X Y] [--svg-factor T]
                            [--keep NAME ...] [--keep-point X Y ...] [--clips-only] [--assets DIR]

LEVEL is a main level's number (assets/Levels/Level<N>.json, its sprites under
Sprites/Levels/Level<N>/) or an erase-mode level's name, Level_2_<N> (assets/Level_2_<N>.json,
Sprites/LevelsDelete/Level_2_<N>/). Every world measure of the template is moved together: a
world point p goes to TO + FACTOR * (p - CENTRE) (CENTRE defaults to (0, 0.5), where the main
levels place their picture; TO defaults to CENTRE). That covers the root-level objects'
positions, the checkpoints, items, covers, targets and anchors, the colliders (circle radii, box
sizes and offsets, polygon points), and the authored answers (their points, and their durations
with `quickSeconds`, so they keep their speed; a glass answer's finger keeps its lead on the
glass, whose path grows).

--svg-factor T also redraws every SVG in the level's own sprite folder T times larger (its
declared width and height, the drawing kept by its viewBox), so its texture stays sharp; a
picture object's scale then changes by FACTOR / T only. With T = FACTOR (the usual case for a
level whose layers are at scale 1) no scale changes at all.

The level's own animation clips (the states of its animators) move with it: their
`localPosition` and `localScale` keys take the factors of what they drive. --clips-only does
only that, for a level that was scaled before the tool knew clips (the same FACTOR and options).

Left alone: the four placed walls of a Draw level (the game places them from the checkpoints;
tools/frame_walls.py sets their offsets again for the grown card),
any root-level object named by --keep (a row laid out by the game's own layout, say), and every
answer point equal to a --keep-point (where a glass rests before the first move). Run the
checker and the level's proofs after: the rules' fixed lengths (the walls 3.5 outside the
checkpoints, the marker radius, a rub's width) do not grow.
"""
import argparse
import glob
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gameplay_layout import OFFSET  # noqa: E402  where a glass rides from the finger

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLACED_WALLS = "Walls"
TOP = None  # the local factor of a root-level object: its position is a world position


class Scaler:
    def __init__(self, factor, centre, to, texture, keep=(), keep_points=(), redrawn=None):
        self.f, self.c, self.to, self.t = factor, centre, to, texture
        self.keep, self.keep_points = set(keep), [tuple(p) for p in keep_points]
        self.redrawn = redrawn or {}  # sprite name -> (old size, new size) in pixels
        self.placed = {}  # id(node) -> (the factor its position took, the factor its scale took)

    def kept(self, p):
        return any(abs(p[0] - k[0]) < 1e-6 and abs(p[1] - k[1]) < 1e-6 for k in self.keep_points)

    def point(self, p):
        if self.kept(p):
            return list(p)
        return [round(self.to[i] + self.f * (p[i] - self.c[i]), 3) for i in (0, 1)] + list(p[2:])

    def node(self, node, local=TOP):
        """`local` is the factor for the node's own position (TOP: a world position)."""
        if local is TOP and node.get("name") in self.keep | {PLACED_WALLS}:
            return
        drawn = any(c.get("type") == "SpriteRenderer" for c in node.get("components", []))
        below = local if local is not TOP else self.f
        grow = 1.0
        if drawn or (local is TOP and "scale" in node):
            # A picture layer, a card or a sprite: its texture grows by t and its parent's space
            # by `local` / f of what a world measure grows; its own scale makes up the rest.
            grow = (self.f if local is TOP else local) / self.t
            if "scale" in node or abs(grow - 1) > 1e-9:
                scale = node.get("scale", [1, 1])
                node["scale"] = [round(scale[0] * grow, 4), round(scale[1] * grow, 4)] + list(scale[2:])
            below = self.t
        self.placed[id(node)] = (local, grow)
        if "position" in node:
            p = node["position"]
            node["position"] = (self.point(p) if local is TOP else
                                [round(v * local, 3) for v in p[:2]] + list(p[2:]))
        # A node without a position sits where its parent is; below a world-placed node every
        # measure is local.
        inner = below if ("position" in node or local is not TOP) else TOP
        for component in node.get("components", []):
            self.collider(component, inner)
        self.cover_sprite(node)
        for child in node.get("children", []):
            self.node(child, inner)

    def collider(self, component, local):
        k = self.f if local is TOP else local
        kind = component.get("type")
        if kind == "CircleCollider2D" and "radius" in component:
            component["radius"] = round(component["radius"] * k, 3)
        elif kind == "BoxCollider2D" and "size" in component:
            component["size"] = [round(v * k, 3) for v in component["size"]]
        if kind in ("CircleCollider2D", "BoxCollider2D") and "offset" in component:
            component["offset"] = [round(v * k, 3) for v in component["offset"]]
        elif kind == "PolygonCollider2D":
            component["points"] = [self.point(p) if local is TOP else [round(v * k, 3) for v in p]
                                   for p in component.get("points", [])]

    def cover_sprite(self, node):
        """A box that covered its sprite's pixels exactly (an erasable picture) still does: the
        redrawn SVG's size is rounded to whole pixels, the scaled box would not be."""
        sprite = next((c.get("sprite") for c in node.get("components", [])
                       if c.get("type") == "SpriteRenderer"), None)
        box = next((c for c in node.get("components", []) if c.get("type") == "BoxCollider2D"), None)
        if sprite not in self.redrawn or box is None or "size" not in box:
            return
        old, new = self.redrawn[sprite]
        if all(abs(box["size"][i] - round(old[i] / 100 * self.t, 3)) < 1e-6 for i in (0, 1)):
            box["size"] = [new[0] / 100, new[1] / 100]

    def clips(self, root, assets):
        """Moves the level's own animation clips with it: a clip's `localPosition` keys take the
        factor of the position they drive, its `localScale` keys the factor of that scale."""
        done = set()

        def walk(node):
            for component in node.get("components", []):
                if component.get("type") == "Animator":
                    for clip in component.get("states", {}).values():
                        if clip not in done:
                            done.add(clip)
                            self.clip(node, os.path.join(assets, clip + ".json"))
            for child in node.get("children", []):
                walk(child)
        walk(root)

    def clip(self, animated, path):
        with open(path, encoding="utf-8") as f:
            clip = json.load(f)
        changed = False
        for curve in clip.get("curves", []):
            if curve.get("property") not in ("localPosition", "localScale"):
                continue
            target = animated
            for name in filter(None, curve.get("path", "").split("/")):
                target = next((c for c in target.get("children", []) if c.get("name") == name), None)
                if target is None:
                    raise ValueError(f"{path}: curve path {curve.get('path')} names no object of the level")
            if id(target) not in self.placed:
                continue  # left alone, like its object
            local, grow = self.placed[id(target)]
            for key in curve.get("keys", []):
                v = key[1]
                if curve["property"] == "localScale":
                    key[1] = [round(x * grow, 4) for x in v[:2]] + list(v[2:])
                else:
                    key[1] = self.point(v) if local is TOP else [round(x * local, 3) for x in v[:2]] + list(v[2:])
            changed = True
        if changed:
            with open(path, "w", encoding="utf-8") as f:
                json.dump(clip, f)
            subprocess.run([sys.executable, os.path.join(ROOT, "tools", "format_json.py"), path], check=True)

    def solution(self, solution, lead=(0.0, 0.0)):
        """`lead`: where the thing the answer moves sits from the finger (a glass rides up and to
        the left of it); that thing's path grows, the finger keeps its fixed lead."""
        def finger(p):
            if self.kept(p):
                return list(p)
            moved = self.point([p[0] + lead[0], p[1] + lead[1]])
            return [round(moved[0] - lead[0], 3), round(moved[1] - lead[1], 3)] + list(p[2:])
        for key in ("strokes", "variants", "wrong"):
            for stroke in solution.get(key, []):
                stroke["points"] = [finger(p) for p in stroke["points"]]
                stroke["duration"] = round(stroke["duration"] * self.f, 2)
        if "quickSeconds" in solution:
            solution["quickSeconds"] = round(solution["quickSeconds"] * self.f, 2)


def mode(root):
    return next((c.get("mode") for c in root.get("components", []) if c.get("type") == "LevelManager"), None)


def grow_svg(path, factor):
    """Declares the SVG `factor` times larger, keeping its drawing (a viewBox is added if absent);
    returns its old and new size in pixels."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    head = re.search(r"<svg\b[^>]*>", text)
    w = re.search(r'\bwidth="([\d.]+)"', head.group(0)) if head else None
    h = re.search(r'\bheight="([\d.]+)"', head.group(0)) if head else None
    if not (w and h):
        raise ValueError(f"{path}: the <svg> element declares no width and height")
    width, height = float(w.group(1)), float(h.group(1))
    tag = head.group(0)
    if not re.search(r"\bviewBox=", tag):
        tag = tag.replace("<svg", f'<svg viewBox="0 0 {width:g} {height:g}"', 1)
    new = (round(width * factor), round(height * factor))
    tag = re.sub(r'\bwidth="[\d.]+"', f'width="{new[0]:d}"', tag, count=1)
    tag = re.sub(r'\bheight="[\d.]+"', f'height="{new[1]:d}"', tag, count=1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text[:head.start()] + tag + text[head.end():])
    return (width, height), new


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("level")
    parser.add_argument("factor", type=float)
    parser.add_argument("--centre", type=float, nargs=2, default=[0.0, 0.5])
    parser.add_argument("--to", type=float, nargs=2, help="where the centre goes (default: stays)")
    parser.add_argument("--svg-factor", type=float, default=1.0)
    parser.add_argument("--keep", action="append", default=[], metavar="NAME")
    parser.add_argument("--keep-point", action="append", default=[], type=float, nargs=2, metavar=("X", "Y"))
    parser.add_argument("--clips-only", action="store_true")
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    options = parser.parse_args(argv)
    for value, name in ((options.factor, "factor"), (options.svg_factor, "svg factor")):
        if not 0.5 <= value <= 2:
            parser.error(f"the {name} must lie between 0.5 and 2")
    if options.level.isdigit():
        path = os.path.join(options.assets, "Levels", f"Level{options.level}.json")
        sprites = os.path.join(options.assets, "Sprites", "Levels", f"Level{options.level}")
    elif re.fullmatch(r"Level_2_\d+", options.level):
        path = os.path.join(options.assets, f"{options.level}.json")
        sprites = os.path.join(options.assets, "Sprites", "LevelsDelete", options.level)
    else:
        parser.error(f"{options.level}: a level is a number or Level_2_<N>")
    try:
        with open(path, encoding="utf-8") as f:
            root = json.load(f)
    except (OSError, ValueError) as e:
        print(f"scale_level: {path}: {e}", file=sys.stderr)
        return 2
    redrawn = {}
    try:
        if options.svg_factor != 1 and not options.clips_only:
            for svg in sorted(glob.glob(os.path.join(sprites, "*.svg"))):
                name = os.path.relpath(svg, options.assets)[:-len(".svg")].replace(os.sep, "/")
                redrawn[name] = grow_svg(svg, options.svg_factor)
    except (OSError, ValueError) as e:
        print(f"scale_level: {e}", file=sys.stderr)
        return 2
    scaler = Scaler(options.factor, options.centre, options.to or options.centre, options.svg_factor,
                    options.keep, options.keep_point, redrawn)
    if options.clips_only:
        # The traversal learns which factor each object took; the template itself stays.
        root = json.loads(json.dumps(root))
        path = None
    for child in root.get("children", []):
        scaler.node(child)
    for component in root.get("components", []):
        if component.get("type") == "LevelSolution":
            scaler.solution(component, OFFSET if mode(root) in ("Search", "Xray") else (0.0, 0.0))
    try:
        scaler.clips(root, options.assets)
    except (OSError, ValueError) as e:
        print(f"scale_level: {e}", file=sys.stderr)
        return 2
    if path is None:
        return 0
    with open(path, "w", encoding="utf-8") as f:
        json.dump(root, f)
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "format_json.py"), path], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
