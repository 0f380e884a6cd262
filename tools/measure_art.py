#!/usr/bin/env python3
"""Measures how big each main level's picture is on the screen.

usage: tools/measure_art.py [--rendered DIR] [--csv]

For every assets/Levels/Level<N>.json: the world box of the visible pixels of its picture (the
sprites of `First` and `Success`, and of a root `Card` where a Delete level draws its card),
read the way tools/check_levels.py reads it (the build's rendered PNGs with --rendered, default
build/assets), and that box's width as a share of the play column (the camera's 10.8 units).
Then the spread per mode and over all levels.
"""
import argparse
import glob
import json
import os
import re
import statistics
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import check_levels  # noqa: E402
import level_fill  # noqa: E402

COLUMN = 10.8  # world units across the portrait screen


def picture_box(path, assets, rendered):
    with open(path, encoding="utf-8") as f:
        root = check_levels.expand(json.load(f), assets)
    manager = check_levels.component(root, "LevelManager") or {}
    mode = manager.get("mode", "Delete" if check_levels.component(root, "LevelControl") else "?")
    layers = level_fill.picture_layers(root, manager, lambda name: check_levels.find(root, name))
    return mode, check_levels.art_box(root, layers, assets, rendered)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rendered", default=os.path.join(ROOT, "build", "assets"))
    parser.add_argument("--csv", action="store_true", help="one line a level: number,mode,width,height")
    options = parser.parse_args(argv)
    assets = os.path.join(ROOT, "assets")
    rows = []
    for path in glob.glob(os.path.join(assets, "Levels", "Level*.json")):
        if m := re.fullmatch(r"Level(\d+)\.json", os.path.basename(path)):
            mode, box = picture_box(path, assets, options.rendered)
            if box:
                rows.append((int(m.group(1)), mode, box[2] - box[0], box[3] - box[1]))
    rows.sort()
    if options.csv:
        for number, mode, width, height in rows:
            print(f"{number},{mode},{width:.2f},{height:.2f}")
        return 0
    def spread(label, widths):
        share = [w / COLUMN * 100 for w in widths]
        print(f"{label:8} {len(widths):3} levels  width {min(widths):.2f}-{max(widths):.2f} "
              f"(median {statistics.median(widths):.2f})  {min(share):.0f}-{max(share):.0f} % of the column")
    for mode in sorted({r[1] for r in rows}):
        spread(mode, [r[2] for r in rows if r[1] == mode])
    spread("all", [r[2] for r in rows])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
