#!/usr/bin/env python3
"""Makes a Draw level's four placed walls the frame of its picture card.

usage: tools/frame_walls.py LEVEL ... [--gap G] [--assets DIR]

The game places the wall objects 3.5 units outside the checkpoints' box and leaves their
colliders as the level authors them. This tool writes the level's `Walls` object in place of
the shared template `Prefabs/Walls`: the same four walls (their sizes from that template), each
box offset so that it stands G (default 0.02) outside the picture's canvas, the union of the
`first` and `success` layers' SVG canvases, wherever the set-up puts it. A stroke that leaves
the card then touches a wall, and the whole card is drawable. Run it again whenever the
checkpoints or the picture move (after tools/scale_level.py, say).
"""
import argparse
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import format_json  # noqa: E402
import level_fill  # noqa: E402
from check_levels import (art_box, component, expand, find, load_json, placed_walls,  # noqa: E402
                          world_positions)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WALLS = "Walls"
SHARED = "Prefabs/Walls"
GAP = 0.02


def frame(root, assets, gap=GAP):
    """The level's Walls object framing its card, or raises ValueError saying what is missing."""
    built = expand(root, assets)
    manager = component(built, "LevelManager") or {}
    if manager.get("mode") not in ("Draw", 0):
        raise ValueError("not a Draw level")
    hint = find(built, manager.get("hint") or "")
    at = world_positions(built)
    checkpoints = [at[id(c)] for c in (hint or {}).get("children", [])]
    if not checkpoints:
        raise ValueError("the level has no checkpoints")
    card = art_box(built, level_fill.picture_layers(built, manager, lambda path: find(built, path)), assets, None)
    if card is None:
        raise ValueError("the picture layers have no readable SVG")
    walls = copy.deepcopy(load_json(os.path.join(assets, SHARED + ".json")))
    walls.pop("position", None)
    left, bottom, right, top = card
    for child, (x, y), side in zip(walls["children"], placed_walls(checkpoints), range(4)):
        box = component(child, "BoxCollider2D")
        half = (box["size"][0] if side < 2 else box["size"][1]) / 2
        wanted = [left - gap - half, right + gap + half, bottom - gap - half, top + gap + half][side]
        box["offset"] = [round(wanted - x, 3), 0] if side < 2 else [0, round(wanted - y, 3)]
    return walls


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("levels", type=int, nargs="+", metavar="LEVEL")
    parser.add_argument("--gap", type=float, default=GAP)
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    options = parser.parse_args(argv)
    for level in options.levels:
        path = os.path.join(options.assets, "Levels", f"Level{level}.json")
        try:
            root = load_json(path)
            index = next((i for i, c in enumerate(root.get("children", [])) if c.get("name") == WALLS), None)
            if index is None:
                raise ValueError(f"the level has no '{WALLS}' object")
            root["children"][index] = frame(root, options.assets, options.gap)
        except (OSError, ValueError, KeyError, TypeError, IndexError) as e:
            print(f"frame_walls: {path}: {e}", file=sys.stderr)
            return 2
        with open(path, "w", encoding="utf-8") as f:
            f.write(format_json.formatted(json.dumps(root)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
