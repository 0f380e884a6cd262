"""Trick families, for tools/check_levels.py: what kind of idea each level is.

Every template names its family and its one-line trick in LevelSolution (`family`, `trick`). A
mode's levels spread over its families, none holding more than a fifth of them, and two levels of
a mode that follow each other never share one, so the player never meets the same idea twice in a
row. The main sequence and the erase-mode scene count apart.
"""
import math

FAMILIES = {
    "Draw": ["complete a shape", "connect two things", "block or shelter", "cut or divide", "trace a route",
             "draw a tool"],
    "Search": ["hidden in plain sight", "counting", "odd one out", "a pattern", "where it belongs",
               "a riddle in the quest"],
    "Xray": ["a clue in the picture", "a sequence", "inside a closed thing", "the quest's riddle",
             "what makes the sound", "odd one out"],
    "Drag": ["feed", "fix", "give", "swap", "complete a set", "cause and effect"],
    "Delete": ["remove the cause", "reveal what is behind", "remove part of a thing", "remove two things",
               "spare the decoy", "odd one out", "a rule to apply", "a riddle in the quest"],
}
LARGEST_SHARE = 0.2  # of a mode's levels, rounded up


def check_family(mode, solution, add):
    """One template: a known family of its mode and a trick of one line."""
    family, trick = solution.get("family"), solution.get("trick")
    known = FAMILIES.get(mode, [])
    if family is None:
        add(f"LevelSolution.family is not set: one of {', '.join(known)}")
    elif family not in known:
        add(f"LevelSolution.family {family!r} is not a {mode} family: one of {', '.join(known)}")
    if not isinstance(trick, str) or not trick.strip() or "\n" in trick:
        add("LevelSolution.trick is not set: say the level's idea in one line")


def check_spread(levels, add):
    """levels: [(number, mode, family)] of one sequence in playing order."""
    by_mode = {}
    for number, mode, family in sorted(levels):
        by_mode.setdefault(mode, []).append((number, family))
    for mode, members in by_mode.items():
        counts = {}
        for _, family in members:
            if family is not None:
                counts[family] = counts.get(family, 0) + 1
        for family, count in sorted(counts.items()):
            if count > math.ceil(LARGEST_SHARE * len(members)):
                add(f"{count} of the {len(members)} {mode} levels are '{family}': at most a fifth of a mode "
                    "may share a family")
        for (a, fa), (b, fb) in zip(members, members[1:]):
            if fa is not None and fa == fb:
                add(f"{mode} levels {a} and {b} follow each other and are both '{fa}'")
