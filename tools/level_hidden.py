"""A Search item must be out of sight until the glass finds it: no more of its opaque pixels than
SHOWING may lie outside the covers drawn above it. Needs the build's rendered sprites; the rule
for tools/check_levels.py."""
PIXELS_PER_UNIT = 100
OPAQUE = 128     # alpha (of 255) from which a pixel hides, or shows, something
SHOWING = 0.02   # the share of an item's pixels that may show: antialiased rims


def _sprite(node):
    for c in node.get("components", []):
        if c.get("type") == "SpriteRenderer":
            return c
    return None


def _inverse(m):
    a, b, tx, c, d, ty = m
    det = a * d - b * c
    if abs(det) < 1e-12:
        return None
    return (d / det, -b / det, (b * ty - d * tx) / det, -c / det, a / det, (c * tx - a * ty) / det)


def _apply(m, x, y):
    return m[0] * x + m[1] * y + m[2], m[3] * x + m[4] * y + m[5]


class _Layer:
    """A cover's pixels, looked up from world points."""

    def __init__(self, image, matrix):
        self.width, self.height, self.rows = image
        self.to_local = _inverse(matrix)

    def hides(self, x, y):
        if self.to_local is None:
            return False
        lx, ly = _apply(self.to_local, x, y)
        px = int(lx * PIXELS_PER_UNIT + self.width / 2)
        py = int(self.height / 2 - ly * PIXELS_PER_UNIT)
        return 0 <= px < self.width and 0 <= py < self.height and self.rows[py][px] >= OPAQUE


def showing_share(item, covers, matrices, alpha_of):
    """The share of the item's opaque pixels that no cover drawn above it hides, or None when
    its picture cannot be read."""
    sprite = _sprite(item) or {}
    image = alpha_of(sprite.get("sprite")) if isinstance(sprite.get("sprite"), str) else None
    if image is None:
        return None
    order = sprite.get("sortingOrder", 0)
    layers = []
    for cover in covers:
        look = _sprite(cover) or {}
        cover_image = alpha_of(look.get("sprite")) if isinstance(look.get("sprite"), str) else None
        if cover_image is not None and look.get("sortingOrder", 0) > order:
            layers.append(_Layer(cover_image, matrices[id(cover)]))
    width, height, rows = image
    m = matrices[id(item)]
    opaque = shown = 0
    for py, row in enumerate(rows):
        for px, a in enumerate(row):
            if a < OPAQUE:
                continue
            opaque += 1
            x, y = _apply(m, (px + 0.5 - width / 2) / PIXELS_PER_UNIT, (height / 2 - py - 0.5) / PIXELS_PER_UNIT)
            if not any(layer.hides(x, y) for layer in layers):
                shown += 1
    return shown / opaque if opaque else 0.0


def check_items_hidden(items, covers, matrices, alpha_of, add):
    """items, covers: template nodes; matrices: world matrix by node id; alpha_of(sprite) gives
    the rendered picture's (width, height, alpha rows) or None; add(text) reports one problem."""
    for item in items:
        share = showing_share(item, covers, matrices, alpha_of)
        if share is not None and share > SHOWING:
            add(f"item '{item.get('name')}' shows {share:.0%} of itself outside the covers: hide it "
                "wholly under one, so only the glass finds it")
