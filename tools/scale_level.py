#!/usr/bin/env python3
"""Grows or shrinks a whole Draw level about its picture's centre, keeping it consistent.

usage: tools/scale_level.py LEVEL FACTOR [--centre X Y] [--assets DIR]

Every world measure of the template is moved together, about the picture's centre (default
(0, 0.5), where the shipped levels place `First`): the picture layers' and the win animation
card's position and scale, the checkpoints, the anchors (IconSuccess, PosEmoji), the walls of
the picture (circle radii, box sizes, polygon points), and the authored answers (their points,
and their durations with `quickSeconds`, so they keep their speed). The four placed walls are
left alone: the game places them from the checkpoints. Run the checker and the level's proofs
after; the fixed lengths of the rules (the walls 3.5 outside the checkpoints, the marker radius)
do not grow, so a level can only grow as far as they allow.
"""
import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLACED_WALLS = "Walls"


class Scaler:
    def __init__(self, factor, centre):
        self.f, self.c = factor, centre

    def point(self, p):
        return [round(self.c[i] + self.f * (p[i] - self.c[i]), 3) for i in (0, 1)] + list(p[2:])

    def length(self, v):
        return round(v * self.f, 3)

    def node(self, node):
        """A root-level object, or one below containers that sit at the origin unscaled."""
        if node.get("name") == PLACED_WALLS and node.get("template"):
            return
        drawn = any(c.get("type") == "SpriteRenderer" for c in node.get("components", []))
        if "scale" in node or drawn:
            # A picture layer or the animation card: its subtree scales with it.
            node["position"] = self.point(node.get("position", [0, 0]))
            scale = node.get("scale", [1, 1])
            node["scale"] = [self.length(scale[0]), self.length(scale[1])] + list(scale[2:])
            return
        if "position" in node:
            node["position"] = self.point(node["position"])
            for component in node.get("components", []):
                self.collider(component, local=True)
        else:
            for component in node.get("components", []):
                self.collider(component, local=False)
        if "position" not in node or node.get("position") == [0, 0]:
            for child in node.get("children", []):
                self.node(child)

    def collider(self, component, local):
        kind = component.get("type")
        if kind == "CircleCollider2D" and "radius" in component:
            component["radius"] = self.length(component["radius"])
        elif kind == "BoxCollider2D" and "size" in component:
            component["size"] = [self.length(v) for v in component["size"]]
        elif kind == "PolygonCollider2D":
            component["points"] = [[self.length(v) for v in p] if local else self.point(p)
                                   for p in component.get("points", [])]

    def solution(self, solution):
        for key in ("strokes", "variants", "wrong"):
            for stroke in solution.get(key, []):
                stroke["points"] = [self.point(p) for p in stroke["points"]]
                stroke["duration"] = round(stroke["duration"] * self.f, 2)
        if "quickSeconds" in solution:
            solution["quickSeconds"] = round(solution["quickSeconds"] * self.f, 2)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("level", type=int)
    parser.add_argument("factor", type=float)
    parser.add_argument("--centre", type=float, nargs=2, default=[0.0, 0.5])
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    options = parser.parse_args(argv)
    if not 0.5 <= options.factor <= 2:
        parser.error("the factor must lie between 0.5 and 2")
    path = os.path.join(options.assets, "Levels", f"Level{options.level}.json")
    try:
        with open(path, encoding="utf-8") as f:
            root = json.load(f)
    except (OSError, ValueError) as e:
        print(f"scale_level: {path}: {e}", file=sys.stderr)
        return 2
    manager = next((c for c in root.get("components", []) if c.get("type") == "LevelManager"), {})
    if manager.get("mode", "Draw") not in ("Draw", 0):
        print(f"scale_level: Level{options.level} is no Draw level", file=sys.stderr)
        return 2
    scaler = Scaler(options.factor, options.centre)
    for child in root.get("children", []):
        scaler.node(child)
    for component in root.get("components", []):
        if component.get("type") == "LevelSolution":
            scaler.solution(component)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(root, f)
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "format_json.py"), path], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
