"""The Delete mode's template contract, for tools/check_levels.py.

Every erasable picture is one object carrying a SpriteRenderer (its own sprite, whose pixels the
game reads), a BoxCollider2D that covers the sprite exactly (its world bounds map the brush onto
the pixels) and an ObjectEraser (_isAccept, _ratio in 0..1, _transform resolving); pictures are
neither scaled nor turned; every picture to erase, and no picture to spare, carries a HintObject
(so a hint points at the answer only), whose Animator starts disabled. A level needs at least one
picture to erase, an authored solution stroke and two more natural answers (variants). A level
with pictures to spare also
needs careless strokes that must not win: at least two, one of them a straight swipe across the
whole picture. An erase-mode scene level (assets/Level_2_<N>.json, a LevelControl at the root)
also needs its quest and its content object.
"""

SIZE_TOLERANCE = 0.011  # world units: a pixel, plus rounding
MIN_WRONG = 2           # the straight swipe and the obvious wrong picture
MIN_VARIANTS = 2        # other natural ways to rub the answer away
SWIPE_LENGTH = 6.0      # world units: most of the 8-unit card
STRAIGHT_TOLERANCE = 0.05  # how far a swipe's points may stray from the line through its ends


def _component(node, type_name):
    for c in node.get("components", []):
        if isinstance(c, dict) and c.get("type") == type_name:
            return c
    return None


def _number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def check_delete(root, find, sprite_size, add):
    """add(text) reports one problem; find(path) resolves a reference; sprite_size(sprite) is
    the (width, height) in pixels of a sprite whose pixels can be read, else None."""
    pictures = list(_walk(root, ""))
    if not pictures:
        add("a Delete level needs erasable pictures: objects with a SpriteRenderer, a "
            "BoxCollider2D and an ObjectEraser")
        return
    if not any(_component(p, "ObjectEraser").get("_isAccept", True) is True for _, p in pictures):
        add("no picture has ObjectEraser._isAccept true: there is nothing to erase and the level "
            "cannot be won")
    for name, node in pictures:
        _check_picture(name, node, find, sprite_size, add)
    solution = _component(root, "LevelSolution")
    strokes = solution.get("strokes") if solution else None
    if not isinstance(strokes, list) or not any(
            isinstance(s, dict) and isinstance(s.get("points"), list) and len(s["points"]) >= 2
            for s in strokes):
        add("the root has no LevelSolution with a stroke of at least 2 points")
    variants = solution.get("variants") if solution else None
    usable = [s for s in variants if _points(s)] if isinstance(variants, list) else []
    if len(usable) < MIN_VARIANTS:
        add(f"LevelSolution.variants has {len(usable)} stroke(s) of at least 2 points; a Delete level "
            f"needs {MIN_VARIANTS} other natural answers that win")
    if any(_component(p, "ObjectEraser").get("_isAccept", True) is False for _, p in pictures):
        _check_wrong(solution.get("wrong") if solution else None, _spare_boxes(root), add)


def _points(stroke):
    points = stroke.get("points") if isinstance(stroke, dict) else None
    if not isinstance(points, list) or len(points) < 2 or not all(
            isinstance(p, list) and len(p) >= 2 and _number(p[0]) and _number(p[1]) for p in points):
        return None
    return [(p[0], p[1]) for p in points]


def _is_swipe(points):
    (ax, ay), (bx, by) = points[0], points[-1]
    length = ((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5
    if length < SWIPE_LENGTH:
        return False
    return all(abs((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / length <= STRAIGHT_TOLERANCE
               for x, y in points)


def _spare_boxes(root):
    """World boxes (x0, y0, x1, y1) of the pictures to spare, from their colliders."""
    boxes = []

    def walk(node, x, y):
        pos = node.get("position")
        if isinstance(pos, list) and len(pos) >= 2 and _number(pos[0]) and _number(pos[1]):
            x, y = x + pos[0], y + pos[1]
        eraser = _component(node, "ObjectEraser")
        collider = _component(node, "BoxCollider2D")
        if eraser is not None and eraser.get("_isAccept", True) is False and collider is not None:
            size = collider.get("size", [1, 1])
            if isinstance(size, list) and len(size) >= 2 and all(_number(v) for v in size[:2]):
                boxes.append((x - size[0] / 2, y - size[1] / 2, x + size[0] / 2, y + size[1] / 2))
        for child in node.get("children", []):
            if isinstance(child, dict):
                walk(child, x, y)

    walk(root, 0.0, 0.0)
    return boxes


def _crosses(points, box, step=0.05):
    (ax, ay), (bx, by) = points[0], points[-1]
    n = max(1, int(((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5 / step))
    return any(box[0] <= ax + (bx - ax) * k / n <= box[2] and box[1] <= ay + (by - ay) * k / n <= box[3]
               for k in range(n + 1))


def _check_wrong(wrong, spares, add):
    strokes = [_points(s) for s in wrong] if isinstance(wrong, list) else []
    usable = [s for s in strokes if s]
    if len(usable) < MIN_WRONG:
        add(f"LevelSolution.wrong has {len(usable)} stroke(s) of at least 2 points; a level with "
            f"pictures to spare needs {MIN_WRONG}: a straight swipe across the whole picture and "
            "a stroke over the obvious wrong picture")
    swipes = [s for s in usable if _is_swipe(s)]
    if usable and not swipes:
        add(f"LevelSolution.wrong has no straight swipe across the whole picture (a line at least "
            f"{SWIPE_LENGTH:g} units long)")
    elif swipes and spares and not any(_crosses(s, b) for s in swipes for b in spares):
        add("LevelSolution.wrong: no straight swipe crosses a picture to spare, so none proves "
            "that a careless swipe spoils them")


def _walk(node, path):
    here = f"{path}/{node.get('name', '?')}" if path else node.get("name", "?")
    if path and _component(node, "ObjectEraser") is not None:
        yield here.split("/", 1)[1], node
    for child in node.get("children", []):
        if isinstance(child, dict):
            yield from _walk(child, here)


def _check_picture(name, node, find, sprite_size, add):
    eraser = _component(node, "ObjectEraser")
    where = f"picture {name}"
    ratio = eraser.get("_ratio", 0.5)
    if not _number(ratio) or not 0 <= ratio <= 1:
        add(f"{where}: ObjectEraser._ratio {ratio!r} is not a number in 0..1")
    accept = eraser.get("_isAccept", True)
    if not isinstance(accept, bool):
        add(f"{where}: ObjectEraser._isAccept {accept!r} is not true or false")
    centre = eraser.get("_transform")
    if centre is not None and (not isinstance(centre, str) or find(centre) is None):
        add(f"{where}: ObjectEraser._transform {centre!r} points at nothing")
    scale = node.get("scale")
    if (scale is not None and list(scale)[:2] != [1, 1]) or node.get("rotation", 0) not in (0, None):
        add(f"{where}: is scaled or turned; the brush maps onto an unscaled, unturned picture")

    renderer = _component(node, "SpriteRenderer")
    sprite = renderer.get("sprite") if renderer else None
    if not isinstance(sprite, str):
        add(f"{where}: needs a SpriteRenderer with a sprite on the same object")
        sprite = None
    collider = _component(node, "BoxCollider2D")
    if collider is None:
        add(f"{where}: needs a BoxCollider2D on the same object; its bounds map the brush onto "
            "the picture's pixels")
    size = sprite_size(sprite) if sprite else None
    if sprite and size is None:
        add(f"{where}: the pixels of sprite {sprite} cannot be read")
    if size and collider is not None:
        box = collider.get("size", [1, 1])
        offset = collider.get("offset", [0, 0])
        want = (size[0] / 100, size[1] / 100)
        if (not isinstance(box, list) or len(box) < 2 or not all(_number(v) for v in box[:2])
                or abs(box[0] - want[0]) > SIZE_TOLERANCE or abs(box[1] - want[1]) > SIZE_TOLERANCE
                or list(offset)[:2] != [0, 0]):
            add(f"{where}: BoxCollider2D.size {box} (offset {offset}) does not cover sprite {sprite} "
                f"({want[0]:g} x {want[1]:g} units, no offset)")

    marked = _component(node, "HintObject") is not None
    if marked and accept is False:
        add(f"{where}: a picture to spare has a HintObject, so a hint lights it like the answer")
    elif not marked and accept is True:
        add(f"{where}: a picture to erase has no HintObject, so a hint does not show it")
    if marked:
        animator = _component(node, "Animator")
        if animator is None:
            add(f"{where}: has a HintObject but no Animator, so a hint would show nothing")
        elif animator.get("enabled", True) is not False:
            add(f"{where}: its Animator must start disabled (\"enabled\": false), or the hint "
                "shows before it is given")


def check_erase_mode(root, find, sprite_size, add):
    """The erase-mode scene's template: check_delete's rules, plus what its LevelControl needs."""
    control = _component(root, "LevelControl") or {}
    quest = control.get("_questEN")
    if not isinstance(quest, str) or not quest.strip():
        add("LevelControl._questEN is missing or empty: the player is told nothing")
    content = control.get("_contentObj")
    if not isinstance(content, str) or find(content) is None:
        add(f"LevelControl._contentObj {content!r} points at nothing")
    check_delete(root, find, sprite_size, add)

