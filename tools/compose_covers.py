#!/usr/bin/env python3
"""Draws a glass level's covers into the picture that stays at its win.

At a Search or X-ray win the game fades every cover out, and with them whatever of the picture
they draw: the bushes the ducklings hid in, the cat asleep on the ring. The fix belongs to the
art: a Search level draws those covers into `First` as well (it stays on, beneath the items, so
the fade shows the same bushes), an X-ray level into `Success` (it replaces `First` 0.5 s after
the fade). This tool copies the named covers' SVG into that layer's SVG at the place, size and
opacity they are shown at, between two marker comments, so it can redo the copy after a cover's
art changes.

usage: tools/compose_covers.py LEVEL [--opacity A] COVER ...   compose (COVER: Cover1, or Cover1=A
                                                               for an opacity of its own)
       tools/compose_covers.py --refresh [LEVEL ...]            recompose every marked layer
       tools/compose_covers.py --check [LEVEL ...]              exit 1 naming a stale copy
(each with --assets DIR for another assets folder)
"""
import argparse
import glob
import json
import os
import re
import sys

ASSETS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")
PIXELS_PER_UNIT = 100
BEGIN = re.compile(r"<!-- covers: (?P<names>[\w =.]+?) opacity (?P<opacity>[\d.]+) -->")
END = "<!-- covers end -->"
MARKED = re.compile(BEGIN.pattern + r".*?" + re.escape(END) + r"\n?", re.S)


class ComposeError(Exception):
    pass


def template_path(level):
    return os.path.join(ASSETS, "Levels", f"Level{level}.json")


def controller(root):
    for component in root.get("components", []):
        if component.get("type") == "LevelManager":
            return component
    raise ComposeError("no LevelManager")


def child(root, path):
    node = root
    for name in path.split("/"):
        node = next((c for c in node.get("children", []) if c.get("name") == name), None)
        if node is None:
            raise ComposeError(f"no object {path}")
    return node


def sprite_of(node):
    for component in node.get("components", []):
        if component.get("type") == "SpriteRenderer":
            return component["sprite"]
    raise ComposeError(f"{node.get('name')} draws no sprite")


def svg_path(sprite):
    return os.path.join(ASSETS, sprite + ".svg")


def kept_layer(root):
    """The object whose picture stays at the win: First for Search, Success for X-ray."""
    mode = controller(root).get("mode")
    field = {"Search": "first", "Xray": "success"}.get(mode)
    if field is None:
        raise ComposeError(f"mode {mode} fades no covers")
    return child(root, controller(root)[field])


def size_of(svg_text):
    head = re.search(r"<svg\b[^>]*>", svg_text).group(0)
    width = float(re.search(r'\bwidth="([\d.]+)"', head).group(1))
    height = float(re.search(r'\bheight="([\d.]+)"', head).group(1))
    box = re.search(r'\bviewBox="([^"]+)"', head)
    return width, height, (box.group(1) if box else f"0 0 {width:g} {height:g}")


def body_of(svg_text):
    start = re.search(r"<svg\b[^>]*>", svg_text).end()
    return svg_text[start:svg_text.rindex("</svg>")].strip("\n")


def scale_of(node):
    scale = node.get("scale", [1, 1])
    if node.get("rotation") or abs(scale[0] - scale[1]) > 1e-9:
        raise ComposeError(f"{node.get('name')}: only an unturned, evenly scaled object composes")
    return scale[0]


def composed(root, names, opacity):
    """The marked block drawing COVERS over the kept layer, in its pixels."""
    layer = kept_layer(root)
    layer_at, layer_scale = layer.get("position", [0, 0]), scale_of(layer)
    with open(svg_path(sprite_of(layer)), encoding="utf-8") as f:
        layer_w, layer_h, layer_box = size_of(f.read())
    # The copy is drawn in the layer's own drawing units, which a layer declared larger than its
    # viewBox (to draw it sharper) spreads over more pixels.
    vx, vy, vw, vh = (float(v) for v in layer_box.replace(",", " ").split())
    ux, uy = vw / layer_w, vh / layer_h
    covers = child(root, "Covers")
    lines = [f"<!-- covers: {' '.join(names)} opacity {opacity:g} -->"]
    for entry in names:
        name, _, own = entry.partition("=")
        alpha = float(own) if own else opacity
        cover = child(covers, name)
        with open(svg_path(sprite_of(cover)), encoding="utf-8") as f:
            text = f.read()
        width, height, box = size_of(text)
        k = scale_of(cover) / layer_scale
        at = cover.get("position", [0, 0])
        cx = layer_w / 2 + (at[0] - layer_at[0]) / layer_scale * PIXELS_PER_UNIT
        cy = layer_h / 2 - (at[1] - layer_at[1]) / layer_scale * PIXELS_PER_UNIT
        w, h = width * k * ux, height * k * uy
        cx, cy = vx + cx * ux, vy + cy * uy
        lines.append(f'<svg x="{round(cx - w / 2, 3):g}" y="{round(cy - h / 2, 3):g}" '
                     f'width="{round(w, 3):g}" height="{round(h, 3):g}" '
                     f'viewBox="{box}" overflow="visible" opacity="{alpha:g}">')
        lines.append(body_of(text))
        lines.append("</svg>")
    lines.append(END)
    return "\n".join(lines) + "\n"


def layer_file(root):
    return svg_path(sprite_of(kept_layer(root)))


def load(level):
    with open(template_path(level), encoding="utf-8") as f:
        return json.load(f)


def write(level, names, opacity):
    root = load(level)
    path = layer_file(root)
    with open(path, encoding="utf-8") as f:
        text = MARKED.sub("", f.read())
    block = composed(root, names, opacity)
    end = text.rindex("</svg>")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text[:end] + block + text[end:])


def marked(level):
    """(names, opacity) of the level's marked block, or None."""
    with open(layer_file(load(level)), encoding="utf-8") as f:
        m = BEGIN.search(f.read())
    return (m.group("names").split(), float(m.group("opacity"))) if m else None


def glass_levels():
    found = []
    for path in glob.glob(os.path.join(ASSETS, "Levels", "Level*.json")):
        if m := re.fullmatch(r"Level(\d+)\.json", os.path.basename(path)):
            with open(path, encoding="utf-8") as f:
                if controller(json.load(f)).get("mode") in ("Search", "Xray"):
                    found.append(int(m.group(1)))
    return sorted(found)


def stale(level):
    """Why the level's composed copy no longer matches its covers, or None."""
    mark = marked(level)
    if mark is None:
        return None
    root = load(level)
    with open(layer_file(root), encoding="utf-8") as f:
        text = f.read()
    if composed(root, *mark) not in text:
        return "the copied covers differ from the covers: run tools/compose_covers.py --refresh"
    return None


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--refresh", action="store_true")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--opacity", type=float, default=1.0)
    parser.add_argument("--assets", help="the assets folder (default: the game's)")
    parser.add_argument("args", nargs="*")
    options = parser.parse_args(argv)
    global ASSETS
    ASSETS = options.assets or ASSETS
    try:
        if options.refresh or options.check:
            levels = [int(a) for a in options.args] or glass_levels()
            problems = 0
            for level in levels:
                if options.check:
                    if why := stale(level):
                        print(f"Levels/Level{level}.json: {why}")
                        problems += 1
                elif mark := marked(level):
                    write(level, *mark)
            return 1 if problems else 0
        if len(options.args) < 2:
            parser.error("give a level and at least one cover")
        level, names = int(options.args[0]), options.args[1:]
        write(level, names, options.opacity)
    except (ComposeError, OSError, ValueError, KeyError) as e:
        print(f"compose_covers: {e}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
