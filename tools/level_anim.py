"""A level's own win animation (`LevelManager.anim`), for tools/check_levels.py.

The game plays the animator's state "Win" at the success and "WinAnimation" 0.5 s later; the
animator enters its default state whenever it is switched on, at the level's start too. A state
missing, a win clip as the default (the level would show its win before any play) or a curve
whose path names no object (it animates nothing, silently) would spoil the win without an
error line, so each is named here.
"""
import json
import os

WIN_STATES = ("Win", "WinAnimation")


def child_at(node, path):
    for name in path.split("/") if path else []:
        node = next((c for c in node.get("children", []) if c.get("name") == name), None)
        if node is None:
            return None
    return node


def check_win_animation(anim, assets, add):
    """anim: the object `LevelManager.anim` names; add(text) reports a problem."""
    animator = next((c for c in anim.get("components", []) if c.get("type") == "Animator"), None)
    if animator is None:
        add("LevelManager.anim has no Animator")
        return
    states = animator.get("states", {})
    if isinstance(states, list):
        states = {s.get("name"): s.get("clip") for s in states}
    for state in WIN_STATES:
        if state not in states:
            add(f"the win animation has no state \"{state}\"")
    default = animator.get("defaultState") or next(iter(states), "")
    if default in WIN_STATES:
        add(f"the win animation starts in \"{default}\": give it a default state that shows the level as it starts")
    for state, clip in states.items():
        path = os.path.join(assets, f"{clip}.json")
        try:
            with open(path, encoding="utf-8") as f:
                curves = json.load(f).get("curves", [])
        except (OSError, ValueError) as e:
            add(f"the win animation's state \"{state}\" names {clip}, which does not load ({e.__class__.__name__})")
            continue
        for curve in curves:
            if child_at(anim, curve.get("path", "")) is None:
                add(f"{clip}: the curve on \"{curve.get('path')}\" names no object under the animator")
