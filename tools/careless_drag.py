"""Careless strategies of the Drag levels: the item taken somewhere without reading the quest.

The item is picked up where it lies and carried straight to each other thing of the picture (the
template's `Others`: empty anchors on the things a player could take the item to, all but the
one the quest names), shaken on the spot, or carried round the picture along its frame. The
item snaps to its target once it comes within 1.5 units while held, so each of these proves
that the target lies clear of the path."""
from careless_kit import picture_box
from careless_picture import children_positions, manager, path, position

OTHERS = "Others"
MAX_OTHERS = 5      # strategies "to other 1" .. "to other 5"; a level with fewer skips the rest
SPEED = 3.0         # units a second, a brisk drag
INSET = 0.0         # the item's centre runs along the card's edge
SHAKE = 0.6         # how far the shaken item swings each way


def _item(template):
    return position(template, manager(template).get("itemDrag") or "Item")


def _carry(points):
    """Press on the item, carry it through the points at SPEED, hold a moment, let go."""
    length = sum(((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5 for a, b in zip(points, points[1:]))
    return path(points, max(0.3, length / SPEED))


def to_other(k):
    def carry(template, number):
        item, others = _item(template), children_positions(template, OTHERS)
        if item is None or k > len(others) or others[k - 1] is None:
            return []
        return _carry([item, others[k - 1]])
    return carry


def shaken(template, number):
    item = _item(template)
    if item is None:
        return []
    x, y = item
    swings = [(x + SHAKE, y), (x - SHAKE, y), (x, y + SHAKE), (x, y - SHAKE)] * 3
    return _carry([item] + swings + [item])


def along_border(template, number):
    item = _item(template)
    if item is None:
        return []
    left, bottom, right, top = picture_box(template)
    left, bottom, right, top = left + INSET, bottom + INSET, right - INSET, top - INSET
    x, y = item
    # Out to the nearest side first, then once round the frame back to that point.
    sides = [(x - left, (left, y)), (right - x, (right, y)), (y - bottom, (x, bottom)),
             (top - y, (x, top))]
    start = min(sides)[1]
    corners = [(left, bottom), (right, bottom), (right, top), (left, top)]
    # Walk the corners counter-clockwise starting after the side the item reached.
    side = [s for _, s in sides].index(start)
    first = {0: 0, 1: 2, 2: 1, 3: 3}[side]  # the next corner counter-clockwise along that side
    loop = [corners[(first + i) % 4] for i in range(4)]
    return _carry([item, start] + loop + [start])


STRATEGIES = ([("shaken in place", shaken), ("along the border", along_border)]
              + [(f"to other {k}", to_other(k)) for k in range(1, MAX_OTHERS + 1)])
