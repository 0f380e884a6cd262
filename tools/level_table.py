#!/usr/bin/env python3
"""The levels at a glance, for docs/levels.md: every level's mode, difficulty, family and trick.

usage: tools/level_table.py [--write]

Prints the table read off the templates (main levels, then the erase-mode scene's); with --write
it replaces the copy between the `tricks` markers in docs/levels.md. The checker's tests fail when
that copy is out of date.
"""
import glob
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BEGIN, END = "<!-- tricks:begin -->", "<!-- tricks:end -->"


def _rows(paths, pattern):
    rows = []
    for path in paths:
        number = re.search(pattern, os.path.basename(path))
        with open(path, encoding="utf-8") as f:
            components = json.load(f).get("components", [])
        manager = next((c for c in components if c.get("type") == "LevelManager"), {})
        solution = next((c for c in components if c.get("type") == "LevelSolution"), {})
        if number:
            rows.append((int(number.group(1)), manager.get("mode", "Delete"), solution.get("difficulty", "?"),
                         solution.get("family", ""), solution.get("trick", "")))
    return sorted(rows)


def table(assets):
    main = _rows(glob.glob(os.path.join(assets, "Levels", "Level*.json")), r"^Level(\d+)\.json$")
    erase = _rows(glob.glob(os.path.join(assets, "Level_2_*.json")), r"^Level_2_(\d+)\.json$")
    lines = ["| Level | Mode | Difficulty | Family | Trick |", "|---|---|---|---|---|"]
    lines += [f"| {n} | {mode} | {d} | {family} | {trick} |" for n, mode, d, family, trick in main]
    lines += ["", "Erase-mode scene (`Level_2_N`):", "", "| Level | Difficulty | Family | Trick |", "|---|---|---|---|"]
    lines += [f"| {n} | {d} | {family} | {trick} |" for n, _, d, family, trick in erase]
    return "\n".join(lines)


def write(doc_path, assets):
    """Replaces the table in the guide; False when the guide has no markers."""
    with open(doc_path, encoding="utf-8") as f:
        text = f.read()
    if BEGIN not in text or END not in text:
        return False
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    with open(doc_path, "w", encoding="utf-8") as f:
        f.write(f"{head}{BEGIN}\n{table(assets)}\n{END}{tail}")
    return True


if __name__ == "__main__":
    assets = os.path.join(ROOT, "assets")
    if sys.argv[1:] == ["--write"]:
        sys.exit(0 if write(os.path.join(ROOT, "docs", "levels.md"), assets) else 1)
    print(table(assets))
