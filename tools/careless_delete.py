"""Careless strategies for the Delete levels (assets/Levels, mode "Delete"), for tools/careless.py.

Each strategy sees only the pictures' boxes (their positions and BoxCollider2D sizes), never which
picture is to be erased. They are what a player tries who has not read the quest:

- each_alone: every picture rubbed clean alone, one stroke each, one after another in one run
  (a failed try costs nothing, so this is the first thing a careless player does);
- largest_alone: only the largest picture (ties: the first registered), rubbed clean;
- all_in_one: every picture rubbed clean in one long stroke. The rules allow it, but it needs no
  understanding at all, so a level must have a picture to spare that it spoils;
- scribble: rows 0.45 units apart over the whole card, in one stroke.

The erase-mode scene's strategies (tools/careless_erase_mode.py) are the same on its pictures.
"""
import math

from careless_kit import objects_with, path_line, stroke_length
from check_levels import component

ROW_GAP = 0.45   # world units between the rows of a rub: the brush band is 0.8 wide
INSET = 0.2      # rows keep this far inside a box: the brush trails the finger
SPEED = 9.0      # world units a second: a quick rub, well inside what the brush follows
GAP = 0.4        # seconds between two strokes
CARD = (0.0, 0.0, 9.0, 9.0)  # the main levels' card: centre x, y, width, height


def pictures(template, origin=(0.0, 0.0)):
    """[(name, (cx, cy, w, h))] of every erasable picture in registration (hierarchy) order, in
    world units, the template placed at `origin`."""
    found = []
    for node, (x, y) in objects_with(template, "ObjectEraser"):
        collider = component(node, "BoxCollider2D")
        if collider:
            w, h = collider.get("size", [1, 1])[:2]
            found.append((node.get("name", ""), (origin[0] + x, origin[1] + y, w, h)))
    return found


def rub(box):
    """A back-and-forth rub over a box, top row first: points in world units."""
    cx, cy, w, h = box
    half_w, half_h = max(w / 2 - INSET, 0.05), max(h / 2 - INSET, 0.05)
    rows = max(1, math.ceil(2 * half_h / ROW_GAP) + 1)
    points = []
    for i in range(rows):
        y = cy + half_h - (2 * half_h * i / (rows - 1) if rows > 1 else half_h)
        xs = (cx - half_w, cx + half_w) if i % 2 == 0 else (cx + half_w, cx - half_w)
        points += [(xs[0], y), (xs[1], y)]
    return points


def strokes_script(strokes):
    """Script lines playing each stroke as one path, one after another."""
    lines, t = [], 0.0
    for points in strokes:
        duration = max(0.5, stroke_length(points) / SPEED)
        lines.append(path_line(t, duration, points))
        t += duration + GAP
    return lines


def largest(found):
    """The picture of the greatest box; the first registered of them when several are as large."""
    return max(found, key=lambda item: round(item[1][2] * item[1][3], 3))


def each_alone(found):
    return strokes_script([rub(box) for _, box in found])


def largest_alone(found):
    return strokes_script([rub(largest(found)[1])])


def all_in_one(found):
    return strokes_script([[p for _, box in found for p in rub(box)]])


def scribble(card):
    return strokes_script([rub(card)])


def strategies(find, card):
    """The strategy table over find(template) -> pictures and the card's box."""
    return [
        ("each_alone", lambda template, number: each_alone(find(template))),
        ("largest_alone", lambda template, number: largest_alone(find(template))),
        ("all_in_one", lambda template, number: all_in_one(find(template))),
        ("scribble", lambda template, number: scribble(card)),
    ]


STRATEGIES = strategies(pictures, CARD)
