"""The main sequence's rules, for tools/check_levels.py: which mode each level number plays.

A player meets the levels in number order, so the sequence has no gaps and the game's
`GameManager.maxLevel` ends it at the last template; the first-time tutorials are bound to
numbers and need a level of their mode there; past the opening Draw levels the modes are mixed;
and a first release carries enough of every mode.
"""

import glob
import json
import os
import re

TUTORIALS = {1: "Draw", 2: "Draw", 3: "Draw", 7: "Search", 8: "Xray", 13: "Delete"}
FIRST_OF_MODE = {"Search": 7, "Xray": 8, "Delete": 13}
OPENING = 6          # levels 1..OPENING may all be one mode: they teach drawing
LONGEST_RUN = 3      # after the opening, no mode plays more levels than this in a row
MIN_PER_MODE = 10
EASY_OPENING = 10    # the first levels stay easy: difficulty at most EASY_TOP
EASY_TOP = 2
LARGEST_DROP = 2     # a level may be at most this much easier than the one before it
MODES = ["Draw", "Delete", "Search", "Drag", "Xray"]


def check_sequence(modes, max_level, add, max_level_file="assets/scenes/Splash.json"):
    """modes: level number -> mode name; max_level: GameManager.maxLevel, or None when unset, as
    authored in max_level_file."""
    if not modes:
        return
    last = max(modes)
    missing = [n for n in range(1, last + 1) if n not in modes]
    if missing:
        add(f"no template for level(s) {', '.join(map(str, missing))}: the sequence must run 1 to {last}")
    if max_level != last:
        add(f"GameManager.maxLevel is {max_level}, but the last level template is {last}: "
            f"set \"maxLevel\": {last} in {max_level_file}")
    for number, mode in TUTORIALS.items():
        if number in modes and modes[number] != mode:
            add(f"level {number} is {modes[number]}, but its tutorial teaches {mode}")
    for mode, number in FIRST_OF_MODE.items():
        first = min((n for n, m in modes.items() if m == mode), default=None)
        if first is not None and first != number:
            add(f"the first {mode} level is {first}; its tutorial runs at level {number}")
    if modes.get(13) == "Drag":
        add("level 13 is a Drag level; the first Drag level must come elsewhere")
    run_mode, run_start, run_length = None, 0, 0
    for n in range(OPENING + 1, last + 2):
        mode = modes.get(n)
        if mode is not None and mode == run_mode:
            run_length += 1
            continue
        if run_mode is not None and run_length > LONGEST_RUN:
            add(f"levels {run_start} to {run_start + run_length - 1} are all {run_mode}: "
                f"at most {LONGEST_RUN} in a row")
        run_mode, run_start, run_length = mode, n, 1
    for mode in MODES:
        count = sum(1 for m in modes.values() if m == mode)
        if count < MIN_PER_MODE:
            add(f"{count} {mode} level(s); the sequence needs at least {MIN_PER_MODE} of each mode")


def check_curve(difficulties, add):
    """difficulties: level number -> LevelSolution.difficulty. The game opens gently and then
    rises; a sudden easy level after a hard one reads as a mistake."""
    for n in sorted(difficulties):
        if n <= EASY_OPENING and difficulties[n] > EASY_TOP:
            add(f"level {n} has difficulty {difficulties[n]}: the first {EASY_OPENING} levels stay at "
                f"{EASY_TOP} or below")
        before = difficulties.get(n - 1)
        if before is not None and before - difficulties[n] > LARGEST_DROP:
            add(f"level {n} drops from difficulty {before} to {difficulties[n]}: at most "
                f"{LARGEST_DROP} easier than the level before")


def difficulty_chart(difficulties):
    """The curve as docs/levels.md shows it: a column per level, as high as its difficulty."""
    last = max(difficulties)
    rows = [f"{level} " + "".join("█" if difficulties.get(n, 0) >= level else " "
                                  for n in range(1, last + 1)).rstrip()
            for level in range(5, 0, -1)]
    rows.append("  " + "".join("|" if n % 10 == 0 else "·" if n % 5 == 0 else " "
                               for n in range(1, last + 1)))
    labels = [" "] * last
    labels[0] = "1"
    for n in range(10, last + 1, 10):
        labels[n - len(str(n)):n] = str(n)
    rows.append("  " + "".join(labels).rstrip())
    return "\n".join(rows)


def shipped_difficulties(assets):
    """Level number -> LevelSolution.difficulty of every main level template under assets."""
    found = {}
    for path in glob.glob(os.path.join(assets, "Levels", "Level*.json")):
        number = re.search(r"Level(\d+)\.json$", path)
        with open(path, encoding="utf-8") as f:
            components = json.load(f).get("components", [])
        solution = next((c for c in components if c.get("type") == "LevelSolution"), {})
        if number and isinstance(solution.get("difficulty"), int):
            found[int(number.group(1))] = solution["difficulty"]
    return found


if __name__ == "__main__":  # prints the curve for docs/levels.md
    print(difficulty_chart(shipped_difficulties(os.path.join(os.path.dirname(__file__), os.pardir, "assets"))))
