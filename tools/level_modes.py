"""The Search, X-ray and Drag rules of check_levels.py: each level's template contract.

check_level() in check_levels.py calls check_mode() with the expanded template; docs/levels.md
explains each rule.
"""
import math

import level_drag
import level_search
import level_xray
from gameplay_layout import GLASS_REST
SNAP = 1.5                # the drag item's pick-up and snap distance
COLLIDERS = ("CircleCollider2D", "BoxCollider2D", "PolygonCollider2D")
DEFAULT_GLASS_RADIUS = 0.45


def _component(node, type_name):
    return next((c for c in node.get("components", []) if c.get("type") == type_name), None)


def _collider_radius(node):
    circle = _component(node, "CircleCollider2D")
    if circle is not None:
        return float(circle.get("radius", 0.5))
    box = _component(node, "BoxCollider2D")
    if box is not None:
        size = box.get("size", [1, 1])
        return 0.5 * math.hypot(float(size[0]), float(size[1]))
    return 0.5


def glass_radii(scenes):
    """Trigger radius of each glass (SearchGlass, XrayGlass) as the scenes author it."""
    radii = {}
    for root in scenes:
        for node in _walk(root):
            if _component(node, "MoveGlass") and _component(node, "CircleCollider2D"):
                radii[node.get("name")] = _collider_radius(node)
    return radii


def _walk(node):
    yield node
    for child in node.get("children", []):
        yield from _walk(child)


def _hidden_thing(node, what, add):
    """A found-by-glass object: the tag, ItemSearch, a collider and a sprite."""
    name = node.get("name")
    if node.get("tag") != "ObjectSearch":
        add(f"{what} '{name}' needs the tag \"ObjectSearch\"")
    if _component(node, "ItemSearch") is None:
        add(f"{what} '{name}' has no ItemSearch")
    if not any(_component(node, c) for c in COLLIDERS):
        add(f"{what} '{name}' has no collider for the glass to touch")
    if _component(node, "SpriteRenderer") is None:
        add(f"{what} '{name}' has no SpriteRenderer")


def _away_from_rest(name, at, radius, glass, add):
    gap = math.dist(at, GLASS_REST) - radius - glass
    if gap < 0.2:
        add(f"'{name}' at ({at[0]:.2f}, {at[1]:.2f}) lies under the glass's rest "
            f"({GLASS_REST[0]:g}, {GLASS_REST[1]:g}): it would be found without a move")


def _list(manager, field, find, add, need_sprite=True):
    value = manager.get(field)
    if not isinstance(value, list) or not value:
        add(f"LevelManager.{field} must list at least one object")
        return []
    found = []
    for path in value:
        node = find(path) if isinstance(path, str) else None
        if node is None:
            add(f"LevelManager.{field} entry '{path}' points at nothing")
            continue
        if need_sprite and _component(node, "SpriteRenderer") is None:
            add(f"LevelManager.{field} entry '{path}' has no SpriteRenderer")
        found.append(node)
    return found


def _solution(root, add):
    solution = _component(root, "LevelSolution")
    strokes = solution.get("strokes") if solution else None
    if not isinstance(strokes, list) or not strokes:
        add("the root has no LevelSolution with strokes")
        return
    variants = solution.get("variants") or []
    if len(variants) < 2:
        add(f"LevelSolution.variants has {len(variants)} answer(s): write at least 2 other natural "
            "answers from the picture (another order, another way round)")
    for k, stroke in enumerate(strokes + variants + (solution.get("wrong") or []), 1):
        points = stroke.get("points") if isinstance(stroke, dict) else None
        if not isinstance(points, list) or not points:
            add(f"LevelSolution stroke {k} has no points")


def _decoys(root, target, covers, positions):
    """What lies beside the target under the other covers: its sprite siblings that are no cover."""
    for node in _walk(root):
        if any(child is target for child in node.get("children", [])):
            return [(child.get("name"), positions[id(child)]) for child in node["children"]
                    if child is not target and _component(child, "SpriteRenderer")
                    and not any(child is cover for cover in covers)]
    return []


def check_mode(mode, root, manager, find, positions, radii, add):
    """Rules of the mode; add(text) reports one problem. find(path) resolves a reference."""
    if mode in ("Search", 2):
        glass = radii.get("SearchGlass", DEFAULT_GLASS_RADIUS)
        items = _list(manager, "listObjectItem", find, add)
        for item in items:
            _hidden_thing(item, "item", add)
            _away_from_rest(item.get("name"), positions[id(item)], _collider_radius(item), glass, add)
        _list(manager, "listObjectRemove", find, add)
        level_search.check_search_answers(
            _component(root, "LevelSolution"),
            [(item.get("name"), positions[id(item)], _collider_radius(item) + glass) for item in items],
            GLASS_REST, add)
        dest_path = manager.get("Destination")
        dest = find(dest_path) if isinstance(dest_path, str) else None
        if dest is None:
            add(f"LevelManager.Destination {'is not set' if dest_path is None else repr(dest_path) + ' points at nothing'}")
        elif len(dest.get("children", [])) < len(items):
            add(f"Destination has {len(dest.get('children', []))} slot(s) for {len(items)} item(s): "
                "every item needs a slot")
        _solution(root, add)
    elif mode in ("Xray", 4):
        glass = radii.get("XrayGlass", DEFAULT_GLASS_RADIUS)
        covers = _list(manager, "listObjectRemove_Xray", find, add)
        for cover in covers:
            sprite = _component(cover, "SpriteRenderer") or {}
            if sprite and sprite.get("maskInteraction") != "VisibleOutsideMask":
                add(f"cover '{cover.get('name')}' must be drawn VisibleOutsideMask, "
                    "or the x-ray glass cannot see through it")
        target_path = manager.get("posSuccessXray")
        if target_path is None:
            add("LevelManager.posSuccessXray is not set")
        elif find(target_path) is None:
            add(f"LevelManager.posSuccessXray '{target_path}' points at nothing")
        targets = [n for n in _walk(root) if n.get("tag") == "ObjectSearch" or _component(n, "ItemSearch")]
        if len(targets) != 1:
            add(f"an x-ray level hides exactly one target (tag \"ObjectSearch\" with ItemSearch); found {len(targets)}")
        for target in targets:
            _hidden_thing(target, "target", add)
            _away_from_rest(target.get("name"), positions[id(target)], _collider_radius(target), glass, add)
        if manager.get("itemXray") is not None and find(manager["itemXray"]) is None:
            add(f"LevelManager.itemXray '{manager['itemXray']}' points at nothing")
        if len(targets) == 1:
            level_xray.check_xray_answers(
                _component(root, "LevelSolution"),
                (targets[0].get("name"), positions[id(targets[0])], _collider_radius(targets[0])),
                _decoys(root, targets[0], covers, positions), glass, GLASS_REST, add)
        _solution(root, add)
    elif mode in ("Drag", 3):
        item_path, target_path = manager.get("itemDrag"), manager.get("posSuccessDrag")
        item = find(item_path) if isinstance(item_path, str) else None
        target = find(target_path) if isinstance(target_path, str) else None
        if item is None:
            add(f"LevelManager.itemDrag {'is not set' if item_path is None else repr(item_path) + ' points at nothing'}")
        elif _component(item, "ItemDrag") is None:
            add(f"the drag item '{item_path}' has no ItemDrag")
        if target is None:
            add(f"LevelManager.posSuccessDrag {'is not set' if target_path is None else repr(target_path) + ' points at nothing'}")
        if item is not None and target is not None:
            gap = math.dist(positions[id(item)], positions[id(target)])
            if gap <= SNAP + 0.3:
                add(f"the drag item starts {gap:.2f} from its target: any pick-up within {SNAP} wins at once")
            level_drag.check_drag_answers(_component(root, "LevelSolution"), positions[id(item)],
                                          positions[id(target)], add)
        _solution(root, add)
