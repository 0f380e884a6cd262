"""The picture fills the play column: every level shows its card at one size, in one place."""

COLUMN_HALF = 4.5        # the play column spans x -4.5 to 4.5 (and the play area y -4.5 to 4.5)
WIDTH_BAND = (8.8, 9.0)  # the card's visible width: the 9-unit card less its soft edge
CENTRE_SLACK = 0.05


def picture_layers(root, manager, find):
    """The objects whose sprites draw a level's picture: a main level's `first` and `success`
    layers and a root `Card` (a Delete level's or an erase-mode level's card)."""
    names = [manager.get("first") or "First", manager.get("success") or "Success"] if manager else []
    return [layer for layer in (find(name) for name in names + ["Card"]) if layer is not None]


def check_fill(box, add, vertical=True):
    """`box` is the picture's visible world box (left, bottom, right, top); `vertical` holds it
    between the HUD rows too (an erase-mode template's root is placed by its scene instead)."""
    if box is None:
        return
    left, bottom, right, top = box
    width = right - left
    if not WIDTH_BAND[0] <= width <= WIDTH_BAND[1] + 1e-6:
        add(f"the picture is {width:.2f} units wide; every card fills the play column at "
            f"{WIDTH_BAND[0]:g} to {WIDTH_BAND[1]:g} (tools/scale_level.py grows a level)")
    if abs((left + right) / 2) > CENTRE_SLACK:
        add(f"the picture's middle is at x {(left + right) / 2:.2f}, off the play column's middle")
    if vertical and (top > COLUMN_HALF + 1e-6 or bottom < -COLUMN_HALF - 1e-6):
        add(f"the picture spans y {bottom:.2f} to {top:.2f}, beyond the play area's "
            f"-{COLUMN_HALF:g} to {COLUMN_HALF:g} (the HUD rows above and below)")
