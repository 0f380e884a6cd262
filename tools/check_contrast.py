#!/usr/bin/env python3
"""Checks that every text of the scenes can be read: WCAG contrast of at least 4.5:1 between its
colour and what lies behind it.

usage: check_contrast.py [SCENE.json ...]      (default: every game scene in assets/scenes/)

Behind a text lie, in drawing order, the camera's background colour and the images that cover
it: the images on its own object and its ancestors, and the earlier siblings (of the text and of
each ancestor) that stretch over their whole parent, each blended by its alpha. Where a panel is
see-through, the world may show beneath it, so the text must also read with black and with white
under the panels. Images are taken at their tint (the shared button sprite is white); a text over
a picture of unknown colours is not judged. RenderSample.json, the renderer's test picture, is
not a game scene.
Prints one line per text that fails and exits 1; 0 with a summary when all pass. Standard
library only.
"""
import glob
import json
import os
import sys

MINIMUM = 4.5


def colour(value, default=(1.0, 1.0, 1.0, 1.0)):
    if isinstance(value, str) and value.startswith("#") and len(value) in (7, 9):
        parts = [int(value[i:i + 2], 16) / 255 for i in range(1, len(value), 2)]
        return tuple(parts + [1.0] * (4 - len(parts)))
    if isinstance(value, list) and len(value) in (3, 4) and all(isinstance(v, (int, float)) for v in value):
        return tuple(float(v) for v in value) + ((1.0,) if len(value) == 3 else ())
    return default


def luminance(rgb):
    def channel(c):
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def over(top, bottom):
    a = top[3]
    return tuple(top[i] * a + bottom[i] * (1 - a) for i in range(3))


def component(node, kind):
    return next((c for c in node.get("components", []) if c.get("type") == kind), None)


def stretches(node):
    rect = component(node, "RectTransform")
    if rect is None:
        return True  # an object under a canvas without a RectTransform fills its parent
    return rect.get("anchorMin") == [0, 0] and rect.get("anchorMax") == [1, 1] and \
        rect.get("sizeDelta", [0, 0]) == [0, 0]


WHITE_SPRITES = {None, "Sprites/Game/Button"}  # drawn at their tint
UNKNOWN = "unknown"


def panel_of(node):
    image = component(node, "Image")
    if image is None:
        return None
    if image.get("sprite") not in WHITE_SPRITES:
        return UNKNOWN  # a picture: its colours are not known here
    return colour(image.get("color"))


def check_scene(path, problems):
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    roots = doc.get("objects", []) if isinstance(doc, dict) else []
    background = (0.0, 0.0, 0.0, 1.0)
    for root in roots:
        camera = component(root, "Camera")
        if camera:
            background = colour(camera.get("backgroundColor"), (0.12, 0.12, 0.16, 1.0))
    checked = 0

    def visit(node, panels, trail):
        nonlocal checked
        own = panel_of(node)
        here = panels + ([own] if own else [])
        text = component(node, "Text")
        if text is not None and UNKNOWN not in here:
            ink = colour(text.get("color"), (0.2, 0.2, 0.2, 1.0))
            unders = [background[:3]]
            if here and not any(p[3] >= 1 for p in here):
                unders += [(0.0, 0.0, 0.0), (1.0, 1.0, 1.0)]
            worst = None
            for under in unders:
                behind = under
                for p in here:
                    behind = over(p, behind)
                shown = over(ink, behind)
                r = ratio(shown, behind)
                worst = r if worst is None or r < worst else worst
            checked += 1
            if worst < MINIMUM:
                problems.append(f"{os.path.basename(path)}: {'/'.join(trail)}: text contrast {worst:.1f}:1, "
                                f"needs {MINIMUM}:1")
        covering = []
        for child in node.get("children", []):
            visit(child, here + covering, trail + [child.get("name", "?")])
            if stretches(child) and panel_of(child) and component(child, "Text") is None:
                covering.append(panel_of(child))

    for root in roots:
        if component(root, "Canvas") or any(component(n, "Text") for n in [root]):
            visit(root, [], [root.get("name", "?")])
    return checked


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    files = argv or sorted(f for f in glob.glob(os.path.join(here, os.pardir, "assets", "scenes", "*.json"))
                           if os.path.basename(f) != "RenderSample.json")
    problems, checked = [], 0
    for path in files:
        checked += check_scene(path, problems)
    for line in problems:
        print(line)
    if problems:
        return 1
    print(f"check_contrast: {checked} text(s) in {len(files)} scene(s) read at {MINIMUM}:1 or better")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
