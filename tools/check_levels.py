#!/usr/bin/env python3
"""Checks level templates (assets/Levels/Level*.json, and the erase-mode scene's
assets/Level_2_*.json) against what the game needs of them.

usage: check_levels.py [--assets DIR] [--rendered DIR] [LEVEL.json ...]

--rendered names the build's rendered sprites (build/assets), whose alpha gives each picture's
visible box; without it the whole SVG canvas counts as visible. Without files every
assets/Levels/Level*.json and assets/Level_2_*.json is checked. Prints one line per problem and
exits 1 when there is any, 0 when all is well (with a one-line summary), 2 on a usage error.
Standard library only, so it runs anywhere the build runs. docs/levels.md explains each rule.
"""
import glob
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_modes  # noqa: E402  the Search, X-ray and Drag rules
import level_hidden  # noqa: E402  Search items and x-ray targets out of sight
import png_alpha  # noqa: E402
import level_delete  # noqa: E402  the Delete rules
import level_art  # noqa: E402  the logic held against the pictures
import level_anim  # noqa: E402  the level's own win animation
import level_families  # noqa: E402  the trick families
import level_sequence  # noqa: E402  the main sequence's rules
import level_walls  # noqa: E402  walls drawn into a Draw picture
import level_fill  # noqa: E402  one card size across the levels
from level_geometry import point_at, polyline_distance  # noqa: E402

WALL_MARGIN = 3.5       # walls stand this far outside the checkpoints' bounding box
WALL_CLEARANCE = 0.3    # the solution keeps at least this far from the four placed walls' boxes
TOUCH_MARGIN = 0.05     # the solution passes this much inside a marker's circle
VIEW_HALF = (5.4, 9.6)  # the camera's half extents in world units at 1080 x 1920
FRAME = 0.02            # seconds per frame of the replay
MIN_STEP = 0.1          # the pen adds a point only after moving further than this
DEFAULT_SMOOTH = 0.5    # smoothMouse assumed when no scene authors a DrawLine
MODES = ["Draw", "Delete", "Search", "Drag", "Xray"]
EMOJIS = ["Tym", "Socool", "Moaz", "Think", "Cry", "Haha", "Angry", "Woaw", "Smirked", "SideSmile",
          "Blink", "Like"]
MAX_DIFFICULTY = 5
WALL_NAMES = ["left", "right", "bottom", "top"]


class Problems:
    def __init__(self):
        self.lines = []

    def add(self, where, text):
        self.lines.append(f"{where}: {text}")


# ------------------------------------------------------------------ documents and templates
def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def expand(node, assets, depth=0):
    """The node as the engine builds it: a nested "template" first, the node's own keys over it."""
    if not isinstance(node, dict):
        raise ValueError("an object must be a JSON object")
    base = {}
    if "template" in node:
        if depth > 16:
            raise ValueError("templates nest too deep")
        path = os.path.join(assets, str(node["template"]) + ".json")
        if not os.path.isfile(path):
            raise ValueError(f"template '{node['template']}' not found")
        base = expand(load_json(path), assets, depth + 1)
    out = dict(base)
    for key in ("name", "tag", "active", "position", "rotation", "scale"):
        if key in node:
            out[key] = node[key]
    components = [dict(c) for c in base.get("components", [])]
    used = set()
    for comp in node.get("components", []):
        if not isinstance(comp, dict):
            continue
        for i, inherited in enumerate(components):
            if i not in used and inherited.get("type") == comp.get("type"):
                inherited.update(comp)
                used.add(i)
                break
        else:
            components.append(dict(comp))
    out["components"] = components
    out["children"] = list(base.get("children", [])) + [expand(c, assets, depth) for c in node.get("children", [])]
    return out


def component(node, type_name):
    return next((c for c in node.get("components", []) if c.get("type") == type_name), None)


def find(root, path):
    """Object at a reference path from the root ("." is the root), or None."""
    if path == ".":
        return root
    node = root
    for name in path.split("/"):
        node = next((c for c in node.get("children", []) if c.get("name") == name), None)
        if node is None:
            return None
    return node


def walk(node):
    yield node
    for child in node.get("children", []):
        yield from walk(child)


# ------------------------------------------------------------------ transforms
def vec(value, default):
    if isinstance(value, (list, tuple)) and len(value) >= 2 and all(isinstance(v, (int, float)) for v in value[:2]):
        return float(value[0]), float(value[1])
    return default


def local_matrix(node):
    x, y = vec(node.get("position"), (0.0, 0.0))
    sx, sy = vec(node.get("scale"), (1.0, 1.0))
    a = math.radians(float(node.get("rotation", 0) or 0))
    c, s = math.cos(a), math.sin(a)
    return (c * sx, -s * sy, x, s * sx, c * sy, y)


def compose(m, n):
    return (m[0] * n[0] + m[1] * n[3], m[0] * n[1] + m[1] * n[4], m[0] * n[2] + m[1] * n[5] + m[2],
            m[3] * n[0] + m[4] * n[3], m[3] * n[1] + m[4] * n[4], m[3] * n[2] + m[4] * n[5] + m[5])


def world_matrices(root):
    """World matrix of every object, with the template root where its file places it."""
    out = {}

    def visit(node, parent):
        m = compose(parent, local_matrix(node))
        out[id(node)] = m
        for child in node.get("children", []):
            visit(child, m)

    visit(root, (1, 0, 0, 0, 1, 0))
    return out


def world_positions(root):
    """World position of every object, with the template root where its file places it."""
    return {key: (m[2], m[5]) for key, m in world_matrices(root).items()}


# ------------------------------------------------------------------ geometry
def replay(points, duration, smooth):
    """The line the pen leaves when autoplay drags the pointer along the points."""
    line = [points[0], points[0]]
    cache = points[0]
    frame = 1
    while frame * FRAME / duration < 1 - 1e-9:
        finger = point_at(points, frame * FRAME / duration)
        cache = (cache[0] + (finger[0] - cache[0]) * smooth, cache[1] + (finger[1] - cache[1]) * smooth)
        if math.dist(cache, line[-1]) > MIN_STEP:
            line.append(cache)
        frame += 1
    return line  # the release frame adds no point


# ------------------------------------------------------------------ project settings
def marker_radius(assets, problems):
    path = os.path.join(assets, "Prefabs", "HintPoint.json")
    where = os.path.relpath(path, assets)
    try:
        marker = expand(load_json(path), assets)
    except (OSError, ValueError) as e:
        problems.add(where, f"cannot be read: {e}")
        return None
    circle = component(marker, "CircleCollider2D")
    if circle is None:
        problems.add(where, "the checkpoint marker needs a CircleCollider2D")
        return None
    for comp in ("Point", "Animator"):
        if component(marker, comp) is None:
            problems.add(where, f"the checkpoint marker needs a {comp}")
    # The pulse scales the drawn dot only: a collider that grew and shrank would let a stroke
    # crossing it count the marker twice.
    if component(marker, "SpriteRenderer") is not None or \
            not any(component(node, "SpriteRenderer") for node in walk(marker)):
        problems.add(where, "the checkpoint marker draws its dot on a child, so the hint's pulse leaves the collider alone")
    check_sprites(marker, assets, where, problems)
    sx, sy = vec(marker.get("scale"), (1.0, 1.0))
    return float(circle.get("radius", 0.5)) * max(abs(sx), abs(sy))


def smooth_mouse(assets):
    for path in sorted(glob.glob(os.path.join(assets, "scenes", "*.json"))):
        try:
            doc = load_json(path)
        except (OSError, ValueError):
            continue
        roots = doc.get("objects", []) if isinstance(doc, dict) else []
        for root in roots:
            for node in walk(root) if isinstance(root, dict) else []:
                draw = component(node, "DrawLine")
                if draw and isinstance(draw.get("smoothMouse"), (int, float)):
                    return max(0.0, min(1.0, float(draw["smoothMouse"])))
    return DEFAULT_SMOOTH


def glass_radii(assets):
    scenes = []
    for path in sorted(glob.glob(os.path.join(assets, "scenes", "*.json"))):
        try:
            doc = load_json(path)
        except (OSError, ValueError):
            continue
        scenes += [r for r in doc.get("objects", []) if isinstance(r, dict)] if isinstance(doc, dict) else []
    return level_modes.glass_radii(scenes)


def check_sprites(root, assets, where, problems):
    for node in walk(root):
        for comp in node.get("components", []):
            sprite = comp.get("sprite") if comp.get("type") == "SpriteRenderer" else None
            if isinstance(sprite, str) and not os.path.isfile(os.path.join(assets, sprite + ".svg")):
                problems.add(where, f"{node.get('name')}: sprite '{sprite}' has no {sprite}.svg")


# ------------------------------------------------------------------ one level
def fmt(p):
    return f"({p[0]:.2f}, {p[1]:.2f})"


def check_level(path, assets, radius, smooth, problems, rendered=None):
    where = os.path.relpath(path, assets) if os.path.abspath(path).startswith(os.path.abspath(assets)) else path
    try:
        root = expand(load_json(path), assets)
    except (OSError, ValueError) as e:
        problems.add(where, f"cannot be read: {e}")
        return
    manager = component(root, "LevelManager")
    if manager is None and component(root, "LevelControl") is not None:
        check_sprites(root, assets, where, problems)
        check_difficulty(root, lambda text: problems.add(where, text))
        level_families.check_family("Delete", component(root, "LevelSolution") or {},
                                    lambda text: problems.add(where, text))
        level_delete.check_erase_mode(root, lambda path: find(root, path),
                                      lambda sprite: readable_sprite_size(sprite, assets, rendered),
                                      lambda text: problems.add(where, text))
        check_picture_fills(where, root, None, assets, rendered, problems, vertical=False)
        return
    if manager is None:
        problems.add(where, "the root has no LevelManager")
        return
    mode = manager.get("mode")
    if mode not in MODES and mode not in range(len(MODES)):
        problems.add(where, f"mode {json.dumps(mode)} is not one of {', '.join(MODES)}")
    if manager.get("typeEmoji") not in EMOJIS and manager.get("typeEmoji") not in range(len(EMOJIS)):
        problems.add(where, f"typeEmoji {json.dumps(manager.get('typeEmoji'))} is not one of {', '.join(EMOJIS)}")
    if not isinstance(manager.get("textQuest"), str) or not manager["textQuest"].strip():
        problems.add(where, "textQuest is missing or empty")
    check_difficulty(root, lambda text: problems.add(where, text))
    if mode in MODES or mode in range(len(MODES)):
        level_families.check_family(MODES[mode] if isinstance(mode, int) else mode,
                                    component(root, "LevelSolution") or {}, lambda text: problems.add(where, text))

    def ref(field, required=True):
        value = manager.get(field)
        if value is None:
            if required:
                problems.add(where, f"LevelManager.{field} is not set")
            return None
        target = find(root, value) if isinstance(value, str) else None
        if target is None:
            problems.add(where, f"LevelManager.{field} '{value}' points at nothing")
        return target

    ref("iconSuccess")
    ref("posEmoji", required=False)
    anim = ref("anim", required=False)
    if anim is not None:
        level_anim.check_win_animation(anim, assets, lambda text: problems.add(where, text))
    draw = mode in ("Draw", 0)
    first = ref("first", required=draw or mode in ("Delete", "Drag", 1, 3))
    ref("success", required=draw or mode in ("Delete", "Drag", 1, 3))
    check_sprites(root, assets, where, problems)
    check_picture_fills(where, root, manager, assets, rendered, problems)
    if mode in ("Delete", 1):
        level_delete.check_delete(root, lambda path: find(root, path),
                                  lambda sprite: readable_sprite_size(sprite, assets, rendered),
                                  lambda text: problems.add(where, text))
    matrices = world_matrices(root)
    level_art.check_level_art(mode, root, manager, lambda path: find(root, path), matrices, assets,
                              lambda text: problems.add(where, text))
    if not draw:
        level_modes.check_mode(mode, root, manager, lambda path: find(root, path), world_positions(root),
                               glass_radii(assets), lambda text: problems.add(where, text))
        if mode in ("Search", "Xray", 2, 4) and rendered:
            def refs(field):
                return [n for n in (find(root, p) for p in manager.get(field) or [] if isinstance(p, str)) if n]
            search = mode in ("Search", 2)
            things = [t for t in (refs("listObjectItem") if search else [find(root, manager.get("itemXray") or "")])
                      if t]
            level_hidden.check_items_hidden(things, refs("listObjectRemove" if search else "listObjectRemove_Xray"),
                                            matrices, lambda sprite: rendered_alpha(sprite, rendered),
                                            lambda text: problems.add(where, text))
            if search:
                check_items_fit_slots(where, things, matrices, assets, rendered, problems)
        return  # the remaining rules are the Draw mode's
    hint = ref("hint")
    ref("hintInstan")
    if first is not None and component(first, "SpriteRenderer") is None:
        problems.add(where, "the before-layer (first) has no SpriteRenderer")

    walls = manager.get("listWall")
    if not isinstance(walls, list) or len(walls) != 4:
        problems.add(where, "listWall needs 4 walls: left, right, bottom, top")
    else:
        for side, value in zip(WALL_NAMES, walls):
            wall = find(root, value) if isinstance(value, str) else None
            if wall is None:
                problems.add(where, f"{side} wall '{value}' points at nothing")
                continue
            if component(wall, "Wall") is None:
                problems.add(where, f"{side} wall '{value}' has no Wall component")
            if component(wall, "BoxCollider2D") is None:
                problems.add(where, f"{side} wall '{value}' needs a BoxCollider2D")
            if component(wall, "EdgeCollider2D") is not None:
                problems.add(where, f"{side} wall '{value}' has an EdgeCollider2D: the stroke cannot touch edges")

    if hint is None:
        return
    positions = world_positions(root)
    names = [c.get("name", "?") for c in hint.get("children", [])]
    checkpoints = [positions[id(c)] for c in hint.get("children", [])]
    if len(checkpoints) < 2:
        problems.add(where, f"hint has {len(checkpoints)} checkpoint(s); a level needs at least 2")
    for name, p in zip(names, checkpoints):
        if abs(p[0]) > VIEW_HALF[0] or abs(p[1]) > VIEW_HALF[1]:
            problems.add(where, f"checkpoint {name} at {fmt(p)} is off the screen")
    if radius is not None:
        near = [n for n, p in zip(names, checkpoints) if math.hypot(*p) <= radius]
        if len(near) > 1:
            problems.add(where, f"a tap at (0, 0) touches {len(near)} checkpoints ({', '.join(near)}); at most 1 may be that close")
    if not checkpoints:
        return

    placed = wall_boxes(root, manager, checkpoints)
    solution = component(root, "LevelSolution")
    strokes = solution.get("strokes") if solution else None
    if not isinstance(strokes, list) or not strokes:
        problems.add(where, "the root has no LevelSolution with strokes")
        return
    best = None
    for k, stroke in enumerate(strokes, 1):
        label = "solution" if len(strokes) == 1 else f"solution stroke {k}"
        points = stroke.get("points") if isinstance(stroke, dict) else None
        duration = stroke.get("duration", 1) if isinstance(stroke, dict) else None
        if not isinstance(points, list) or len(points) < 2 or any(vec(p, None) is None for p in points):
            problems.add(where, f"{label} needs at least 2 points [x, y]")
            continue
        if not isinstance(duration, (int, float)) or duration <= 0:
            problems.add(where, f"{label} needs a positive duration")
            continue
        points = [vec(p, None) for p in points]
        for p in points:
            near = next((side for side, b in placed if box_distance(p, b) < WALL_CLEARANCE), None)
            if near:
                problems.add(where, f"{label} comes within {WALL_CLEARANCE:g} of the {near} wall at {fmt(p)} "
                             f"(the placed walls' boxes: {placed_text(placed)})")
                break
            if abs(p[0]) > VIEW_HALF[0] or abs(p[1]) > VIEW_HALF[1]:
                problems.add(where, f"{label} leaves the screen at {fmt(p)}")
                break
        if radius is None:
            continue
        drawn = replay(points, float(duration), smooth)
        misses = []
        for name, c in zip(names, checkpoints):
            limit = radius - TOUCH_MARGIN
            raw, pen = polyline_distance(c, points), polyline_distance(c, drawn)
            if raw > limit:
                misses.append(f"misses checkpoint {name} at {fmt(c)} by {raw - limit:.2f}")
            elif pen > limit:
                misses.append(f"misses checkpoint {name} at {fmt(c)} once the pen smooths it "
                              f"(smoothMouse {smooth:g}; slow the stroke or add points)")
        if best is None or len(misses) < len(best[1]):
            best = (label, misses)
    if best and best[1]:
        for miss in best[1]:
            problems.add(where, f"{best[0]} {miss}")
    art = check_walls_clear_art(where, root, manager, checkpoints, assets, rendered, problems)
    drawn_walls = picture_walls(where, root, manager, art, problems)
    check_answers(where, root, manager, solution, names, checkpoints, radius, smooth, problems, drawn_walls)
    check_success_tick(where, root, manager, solution, problems)
    check_emoji_place(where, root, manager, art, solution, problems)


# ------------------------------------------------------------------ art, walls and answers
QUICK_SECONDS = 0.15    # a flick: solutions and variants must also win drawn this fast
                        # (LevelSolution.quickSeconds where walls in the picture forbid a flick)
PIXELS_PER_UNIT = 100
ALPHA_VISIBLE = 8       # a pixel with more alpha than this (of 255) is part of the picture
TICK_RADIUS = 0.75      # Sprites/Game/Success is 150 px across
MIN_VARIANTS = 2
MIN_WRONG = 2
EMOJI_HALF = 0.6        # Sprites/Game/Emoji* at the emoji effect's size
EMOJI_RISE = 1.2        # how far the emoji floats up while it plays
EMOJI_CORNER = 0.3      # over the picture the emoji keeps to this outer and upper share of the card
EMOJI_GAP = 0.2         # and stays this far from every winning stroke
PLAY_TOP = 4.6          # below the header and the hint button, in world units
PLAY_BOTTOM = -4.8      # above the tutorial box and the mode panel


def png_opaque_box(path):
    """(x0, y0, x1, y1) in pixels, y down, of the pixels with visible alpha; None if unreadable."""
    image = png_alpha.read_alpha(path)
    if image is None:
        return None
    width, height, rows = image
    x0, y0, x1, y1 = width, height, -1, -1
    for y, alpha in enumerate(rows):
        visible = [x for x, a in enumerate(alpha) if a > ALPHA_VISIBLE]
        if visible:
            x0, x1 = min(x0, visible[0]), max(x1, visible[-1] + 1)
            y0, y1 = min(y0, y), max(y1, y + 1)
    return (x0, y0, x1, y1) if x1 >= 0 else None


_opaque_cache = {}


def sprite_opaque_box(sprite, assets, rendered):
    """Visible box of a sprite in pixels (y down) and its full size: from the build's rendered
    PNG when there is one, else the whole SVG canvas (which can only make the rule stricter)."""
    if sprite in _opaque_cache:
        return _opaque_cache[sprite]
    size = level_art.svg_size(os.path.join(assets, sprite + ".svg"))
    box = None
    if rendered:
        box = png_opaque_box(os.path.join(rendered, sprite + ".png"))
    if box is None and size:
        box = (0, 0, size[0], size[1])
    _opaque_cache[sprite] = (box, size) if box and size else None
    return _opaque_cache[sprite]


def rendered_alpha(sprite, rendered):
    return png_alpha.read_alpha(os.path.join(rendered, sprite + ".png"))


def readable_sprite_size(sprite, assets, rendered):
    """(width, height) of a sprite whose pixels the game can read: its SVG has a size and, with
    the build's rendered sprites, its PNG decodes with visible pixels. None otherwise."""
    size = level_art.svg_size(os.path.join(assets, sprite + ".svg"))
    if size and rendered and png_opaque_box(os.path.join(rendered, sprite + ".png")) is None:
        return None
    return size


def art_box(root, layers, assets, rendered):
    """World box (left, bottom, right, top) of the visible pixels of the picture layers."""
    matrices = world_matrices(root)
    xs, ys = [], []
    for layer in layers:
        for node in walk(layer):
            sprite = component(node, "SpriteRenderer")
            name = sprite.get("sprite") if sprite else None
            found = sprite_opaque_box(name, assets, rendered) if isinstance(name, str) else None
            if not found:
                continue
            (x0, y0, x1, y1), (w, h) = found
            m = matrices[id(node)]
            for px, py in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
                lx, ly = (px - w / 2) / PIXELS_PER_UNIT, (h / 2 - py) / PIXELS_PER_UNIT
                xs.append(m[0] * lx + m[1] * ly + m[2])
                ys.append(m[3] * lx + m[4] * ly + m[5])
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


SLOT_REACH = 0.63  # a found item keeps its own size in its 1.5-unit slot; beyond this, the frame


def check_items_fit_slots(where, items, matrices, assets, rendered, problems):
    """A found item flies into a slot and shrinks back to its own size there: it must fit."""
    for item in items:
        sprite = component(item, "SpriteRenderer")
        found = sprite_opaque_box(sprite.get("sprite"), assets, rendered) if sprite else None
        if not found:
            continue
        (x0, y0, x1, y1), (w, h) = found
        m = matrices[id(item)]
        reach = max(max(abs(x0 - w / 2), abs(x1 - w / 2)) * abs(m[0]),
                    max(abs(y0 - h / 2), abs(y1 - h / 2)) * abs(m[4])) / PIXELS_PER_UNIT
        if reach > SLOT_REACH + 0.005:
            problems.add(where, f"item '{item.get('name')}' reaches {reach:.2f} from its centre; in its slot "
                         f"it may reach {SLOT_REACH:g} (draw it smaller)")


def check_picture_fills(where, root, manager, assets, rendered, problems, vertical=True):
    """Judged on the pixels the game draws, so only with the rendered sprites."""
    if rendered:
        layers = level_fill.picture_layers(root, manager, lambda path: find(root, path))
        level_fill.check_fill(art_box(root, layers, assets, rendered), lambda text: problems.add(where, text),
                              vertical)


def placed_walls(checkpoints):
    """Where the level's start puts the left, right, bottom and top wall objects."""
    return [(min(p[0] for p in checkpoints) - WALL_MARGIN, 0.0),
            (max(p[0] for p in checkpoints) + WALL_MARGIN, 0.0),
            (0.0, min(p[1] for p in checkpoints) - WALL_MARGIN),
            (0.0, max(p[1] for p in checkpoints) + WALL_MARGIN)]


def wall_boxes(root, manager, checkpoints):
    """World boxes of the four walls where the level's start puts them."""
    walls = manager.get("listWall")
    if not isinstance(walls, list) or len(walls) != 4 or not checkpoints:
        return []
    boxes = []
    for side, value, (x, y) in zip(WALL_NAMES, walls, placed_walls(checkpoints)):
        wall = find(root, value) if isinstance(value, str) else None
        box = component(wall, "BoxCollider2D") if wall else None
        if box is None:
            continue
        sx, sy = vec(wall.get("scale"), (1.0, 1.0))
        w, h = vec(box.get("size"), (1.0, 1.0))
        ox, oy = vec(box.get("offset"), (0.0, 0.0))
        cx, cy = x + ox * sx, y + oy * sy
        hw, hh = abs(w * sx) / 2, abs(h * sy) / 2
        boxes.append((side, (cx - hw, cy - hh, cx + hw, cy + hh)))
    return boxes


def box_distance(p, box):
    dx = max(box[0] - p[0], 0.0, p[0] - box[2])
    dy = max(box[1] - p[1], 0.0, p[1] - box[3])
    return math.hypot(dx, dy)


def placed_text(boxes):
    return ", ".join(f"{side} x {b[0]:.2f} to {b[2]:.2f}" if side in ("left", "right") else
                     f"{side} y {b[1]:.2f} to {b[3]:.2f}" for side, b in boxes)


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def check_walls_clear_art(where, root, manager, checkpoints, assets, rendered, problems):
    layers = [find(root, manager[f]) for f in ("first", "success") if isinstance(manager.get(f), str)]
    box = art_box(root, [l for l in layers if l is not None], assets, rendered)
    if box is None:
        return None
    for side, wall in wall_boxes(root, manager, checkpoints):
        if overlaps(wall, box):
            edge = f"x = {(wall[0] + wall[2]) / 2:.2f}" if side in ("left", "right") else f"y = {(wall[1] + wall[3]) / 2:.2f}"
            problems.add(where, f"the {side} wall at {edge} crosses the picture (x {box[0]:.2f} to {box[2]:.2f}, "
                         f"y {box[1]:.2f} to {box[3]:.2f}): move the checkpoints or shrink the art")
    return box


def stroke_points(stroke):
    points = stroke.get("points") if isinstance(stroke, dict) else None
    duration = stroke.get("duration", 1) if isinstance(stroke, dict) else None
    if not isinstance(points, list) or len(points) < 2 or any(vec(p, None) is None for p in points):
        return None, None
    if not isinstance(duration, (int, float)) or duration <= 0:
        return None, None
    return [vec(p, None) for p in points], float(duration)


def stroke_misses(points, duration, names, checkpoints, radius, smooth):
    """Why the stroke, drawn by the pen in `duration` seconds, would not count every checkpoint."""
    limit = radius - TOUCH_MARGIN
    drawn = replay(points, duration, smooth)
    misses = []
    for name, c in zip(names, checkpoints):
        raw, pen = polyline_distance(c, points), polyline_distance(c, drawn)
        if raw > limit:
            misses.append(f"misses checkpoint {name} at {fmt(c)} by {raw - limit:.2f}")
        elif pen > limit:
            misses.append(f"misses checkpoint {name} at {fmt(c)} once the pen smooths it in {duration:g} s "
                          f"(smoothMouse {smooth:g})")
    return misses


def clearly_fails(points, duration, checkpoints, radius, smooth, walls):
    """A wrong answer must miss a checkpoint by a margin or run into a wall."""
    drawn = replay(points, duration, smooth)
    if any(polyline_distance(c, drawn) > radius + TOUCH_MARGIN and polyline_distance(c, points) > radius + TOUCH_MARGIN
           for c in checkpoints):
        return True
    for _, (x0, y0, x1, y1) in walls:
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        for p in points:
            if (x1 - x0 < y1 - y0 and ((cx < 0 and p[0] <= cx) or (cx > 0 and p[0] >= cx))) or \
               (x1 - x0 >= y1 - y0 and ((cy < 0 and p[1] <= cy) or (cy > 0 and p[1] >= cy))):
                return True
    return False


WALL_GAP = 0.1  # a winning answer keeps this far from every wall drawn in the picture


def picture_walls(where, root, manager, art, problems):
    """(name, shape) of every wall beside the four placed ones; each must lie on the picture."""
    listed = {id(find(root, v)) for v in manager.get("listWall") or [] if isinstance(v, str) and find(root, v)}
    matrices = world_matrices(root)
    out = []
    for node in walk(root):
        if component(node, "Wall") is None or id(node) in listed:
            continue
        name = node.get("name", "?")
        s = None if component(node, "EdgeCollider2D") else level_walls.shape(node, matrices[id(node)], component)
        if s is None:
            problems.add(where, f"wall {name} needs a box, circle or polygon collider (no edge collider)")
            continue
        b = level_walls.bounds(s)
        if art and (b[0] < art[0] - 0.05 or b[1] < art[1] - 0.05 or b[2] > art[2] + 0.05 or b[3] > art[3] + 0.05):
            problems.add(where, f"wall {name} reaches outside the picture: draw it as a part of the picture")
        out.append((name, s))
    return out


def touches_wall(points, duration, smooth, drawn_walls, gap=0.0):
    """Name of the first picture wall the stroke comes within `gap` of, authored or as drawn."""
    drawn = replay(points, duration, smooth)
    for name, s in drawn_walls:
        if min(level_walls.distance(points, s), level_walls.distance(drawn, s)) <= gap:
            return name
    return None


def check_answers(where, root, manager, solution, names, checkpoints, radius, smooth, problems, drawn_walls=()):
    """Solutions and variants win, also drawn in a flick, clear of the walls drawn in the
    picture; wrong answers clearly do not."""
    if radius is None or solution is None:
        return
    quick = solution.get("quickSeconds", QUICK_SECONDS)
    if not isinstance(quick, (int, float)) or isinstance(quick, bool) or quick <= 0:
        problems.add(where, f"LevelSolution.quickSeconds {json.dumps(quick)} is not a positive number of seconds")
        quick = QUICK_SECONDS
    answers = [("solution", s) for s in solution.get("strokes") or []]
    answers += [(f"variant {k}", s) for k, s in enumerate(solution.get("variants") or [], 1)]
    for label, stroke in answers:
        points, duration = stroke_points(stroke)
        for seconds in (duration, quick) if points else ():
            hit = touches_wall(points, seconds, smooth, drawn_walls, WALL_GAP)
            if hit:
                problems.add(where, f"{label} comes within {WALL_GAP:g} of the wall {hit} in the picture")
                break
    for stroke_list, label in ((solution.get("strokes"), "solution"),):
        for k, stroke in enumerate(stroke_list or [], 1):
            points, duration = stroke_points(stroke)
            if points and not stroke_misses(points, duration, names, checkpoints, radius, smooth):
                flick = stroke_misses(points, quick, names, checkpoints, radius, smooth)
                if flick:
                    problems.add(where, f"{label} drawn in {quick:g} s {flick[0]}")
    variants = solution.get("variants") or []
    wrong = solution.get("wrong") or []
    if len(variants) < MIN_VARIANTS:
        problems.add(where, f"LevelSolution has {len(variants)} variant(s); a Draw level needs at least "
                     f"{MIN_VARIANTS} other natural answers that win")
    if len(wrong) < MIN_WRONG:
        problems.add(where, f"LevelSolution has {len(wrong)} wrong answer(s); a Draw level needs at least "
                     f"{MIN_WRONG} plausible answers that must not win")
    for k, stroke in enumerate(variants, 1):
        points, duration = stroke_points(stroke)
        if points is None:
            problems.add(where, f"variant {k} needs at least 2 points [x, y] and a positive duration")
            continue
        for seconds in (duration, quick):
            misses = stroke_misses(points, seconds, names, checkpoints, radius, smooth)
            if misses:
                problems.add(where, f"variant {k} {misses[0]}")
                break
    walls = wall_boxes(root, manager, checkpoints)
    for k, stroke in enumerate(wrong, 1):
        points, duration = stroke_points(stroke)
        if points is None:
            problems.add(where, f"wrong answer {k} needs at least 2 points [x, y] and a positive duration")
        elif not clearly_fails(points, duration, checkpoints, radius, smooth, walls) and \
                not touches_wall(points, duration, smooth, drawn_walls):
            problems.add(where, f"wrong answer {k} passes every checkpoint and no wall: it would win")


def check_success_tick(where, root, manager, solution, problems):
    """The success tick must not cover the stroke the player just drew."""
    icon = find(root, manager.get("iconSuccess")) if isinstance(manager.get("iconSuccess"), str) else None
    strokes = (solution or {}).get("strokes") or []
    if icon is None or not strokes:
        return
    at = world_positions(root)[id(icon)]
    for stroke in strokes:
        points, _ = stroke_points(stroke)
        if points and polyline_distance(at, points) < TICK_RADIUS:
            problems.add(where, f"the success tick at {fmt(at)} covers the solution's stroke")
            return


def check_emoji_place(where, root, manager, art, solution, problems):
    """The emoji reaction plays beside the picture or over one of its top corners, clear of the
    success tick and of every winning stroke, so it never hides what the player just made."""
    anchor = find(root, manager.get("posEmoji")) if isinstance(manager.get("posEmoji"), str) else None
    if anchor is None or art is None:
        return
    at = world_positions(root)
    x, y = at[id(anchor)]
    half = EMOJI_HALF
    face = (x - half, y - half, x + half, y + half + EMOJI_RISE)  # the face and where it rises to
    if overlaps(face, art):
        width, height = art[2] - art[0], art[3] - art[1]
        middle = (art[0] + art[2]) / 2
        if abs(x - middle) < width * (0.5 - EMOJI_CORNER) or y < art[3] - height * EMOJI_CORNER:
            problems.add(where, f"the emoji at {fmt((x, y))} plays over the middle of the picture (x {art[0]:.2f} "
                         f"to {art[2]:.2f}, y {art[1]:.2f} to {art[3]:.2f}): move it off the card or into a "
                         f"top corner (its outer and upper {EMOJI_CORNER:g})")
    icon = find(root, manager.get("iconSuccess")) if isinstance(manager.get("iconSuccess"), str) else None
    if icon is not None and box_distance(at[id(icon)], face) < TICK_RADIUS:
        problems.add(where, f"the emoji at {fmt((x, y))} covers the success tick at {fmt(at[id(icon)])}")
    strokes = [("solution", s) for s in (solution or {}).get("strokes") or []]
    strokes += [(f"variant {k}", s) for k, s in enumerate((solution or {}).get("variants") or [], 1)]
    for label, stroke in strokes:
        points, _ = stroke_points(stroke)
        if points and level_walls.distance(points, ("polygon", box_corners(face))) < EMOJI_GAP:
            problems.add(where, f"the emoji at {fmt((x, y))} covers the {label}'s stroke")
            break
    if abs(x) + half > VIEW_HALF[0] or y + half + EMOJI_RISE > PLAY_TOP or y - half < PLAY_BOTTOM:
        problems.add(where, f"the emoji at {fmt((x, y))} leaves the play area between the header and the footer")


def box_corners(box):
    return [(box[0], box[1]), (box[2], box[1]), (box[2], box[3]), (box[0], box[3])]


def check_difficulty(root, add):
    """Every level states how hard it is meant to be, so the sequence's curve can be read off."""
    solution = component(root, "LevelSolution") or {}
    value = solution.get("difficulty")
    if value is None:
        add(f"LevelSolution.difficulty is not set (1 easy ... {MAX_DIFFICULTY} hard)")
    elif isinstance(value, bool) or not isinstance(value, int) or not 1 <= value <= MAX_DIFFICULTY:
        add(f"LevelSolution.difficulty {json.dumps(value)} is not a whole number from 1 to {MAX_DIFFICULTY}")


def sequence_modes(files):
    """Level number -> mode name of every readable template."""
    modes = {}
    for path in files:
        try:
            manager = component(load_json(path), "LevelManager") or {}
        except (OSError, ValueError):
            continue
        mode = manager.get("mode")
        modes[level_number(path)] = MODES[mode] if isinstance(mode, int) and 0 <= mode < len(MODES) else mode
    return modes


def sequence_families(files):
    """{"Levels" | "erase-mode levels": [(number, mode, family)]} of every readable template."""
    out = {}
    for path in files:
        try:
            root = load_json(path)
        except (OSError, ValueError):
            continue
        manager = component(root, "LevelManager")
        mode = (manager or {}).get("mode", "Delete")
        mode = MODES[mode] if isinstance(mode, int) and 0 <= mode < len(MODES) else mode
        name = "Levels" if manager is not None else "erase-mode levels"
        family = (component(root, "LevelSolution") or {}).get("family")
        number = re.search(r"Level(?:_2_)?(\d+)\.json$", path)
        out.setdefault(name, []).append((int(number.group(1)) if number else 0, mode, family))
    return out


def max_level(assets):
    """(GameManager.maxLevel as the scenes author it or None, the scene file that holds it)."""
    for path in sorted(glob.glob(os.path.join(assets, "scenes", "*.json"))):
        try:
            scene = load_json(path)
        except (OSError, ValueError):
            continue
        roots = scene.get("objects", []) if isinstance(scene, dict) else []
        for node in (n for r in roots if isinstance(r, dict) for n in walk(r)):
            manager = component(node, "GameManager")
            if manager is not None and "maxLevel" in manager:
                return manager["maxLevel"], os.path.relpath(path, os.path.dirname(assets))
    return None, os.path.join("assets", "scenes", "Splash.json")


def level_number(path):
    m = re.search(r"Level(\d+)\.json$", path)
    return int(m.group(1)) if m else 0


def erase_mode_levels(assets, problems):
    """The erase-mode scene's templates in order. The scene and the menu count them from 0 up to
    the first missing number, so a gap hides every level after it."""
    numbers = {}
    for path in glob.glob(os.path.join(assets, "Level_2_*.json")):
        if m := re.fullmatch(r"Level_2_(\d+)\.json", os.path.basename(path)):
            numbers[int(m.group(1))] = path
    missing = [n for n in range(max(numbers, default=-1) + 1) if n not in numbers]
    if missing:
        problems.add(os.path.join(assets, f"Level_2_{missing[0]}.json"),
                     f"is missing: the erase-mode levels after {missing[0] - 1} can never be reached")
    return [numbers[n] for n in sorted(numbers)]


def main(argv):
    args = list(argv)
    assets = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "assets")
    rendered = None
    usage = "usage: check_levels.py [--assets DIR] [--rendered DIR] [LEVEL.json ...]"
    while args[:1] in (["--assets"], ["--rendered"]):
        if len(args) < 2:
            print(usage, file=sys.stderr)
            return 2
        if args[0] == "--assets":
            assets = args[1]
        else:
            rendered = args[1]
        args = args[2:]
    if any(a.startswith("-") for a in args):
        print(usage, file=sys.stderr)
        return 2
    assets = os.path.normpath(assets)
    problems = Problems()
    files = args or (sorted(glob.glob(os.path.join(assets, "Levels", "Level*.json")), key=level_number)
                     + erase_mode_levels(assets, problems))
    if not files:
        problems.add(os.path.join(assets, "Levels"), "no Level*.json to check")
    radius = marker_radius(assets, problems)
    smooth = smooth_mouse(assets)
    for path in files:
        check_level(path, assets, radius, smooth, problems, rendered)
    if not args:
        authored, scene = max_level(assets)
        level_sequence.check_sequence(sequence_modes(files), authored,
                                      lambda text: problems.add("Levels", text), scene)
        level_sequence.check_curve(level_sequence.shipped_difficulties(assets),
                                   lambda text: problems.add("Levels", text))
        for name, sequence in sequence_families(files).items():
            level_families.check_spread(sequence, lambda text, name=name: problems.add(name, text))
    for line in problems.lines:
        print(line)
    if problems.lines:
        return 1
    print(f"check_levels: {len(files)} level(s) OK")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
