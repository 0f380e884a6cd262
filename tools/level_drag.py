"""The Drag mode's authored answers, for tools/check_levels.py.

A Drag stroke is replayed through the pointer: a press within SNAP of the item picks it up, and
the item then follows the finger with the grip kept, snapping (and winning) once it comes within
SNAP of the target. The solution must really pick the item up and bring it home; the careless
answers must each prove one rule of the mode: wrong 1 presses too far from the item yet passes
through the target (only the press keeps it from winning), wrong 2 picks the item up and drops
it away from the target. The item trails the finger by a little, so every test keeps MARGIN.
"""
import math

from level_geometry import polyline_distance

SNAP = 1.5    # pick-up and snap distance of ItemDrag
MARGIN = 0.3  # world units: the item's lag behind the finger, and rounding


def _points(stroke):
    points = stroke.get("points") if isinstance(stroke, dict) else None
    if not isinstance(points, list) or not points:
        return None
    try:
        return [(float(p[0]), float(p[1])) for p in points]
    except (TypeError, ValueError, IndexError):
        return None


def _carried(points, item):
    """Where the item goes when the press at points[0] picks it up: the finger plus the grip."""
    grip = (item[0] - points[0][0], item[1] - points[0][1])
    return [(x + grip[0], y + grip[1]) for x, y in points]


def check_drag_answers(solution, item, target, add):
    """add(text) reports one problem; item and target are world positions."""
    strokes = solution.get("strokes") if solution else None
    if isinstance(strokes, list) and strokes:
        points = _points(strokes[0])
        if points is not None:
            press = math.dist(points[0], item)
            if press > SNAP - MARGIN:
                add(f"the solution presses {press:.2f} from the drag item: it must start within "
                    f"{SNAP - MARGIN:.1f} to pick it up")
            else:
                end = math.dist(_carried(points, item)[-1], target)
                if end > SNAP - MARGIN:
                    add(f"the solution leaves the item {end:.2f} from its target: it must bring it "
                        f"within {SNAP - MARGIN:.1f}")
    wrong = (solution.get("wrong") if solution else None) or []
    if len(wrong) < 2:
        add("LevelSolution.wrong needs 2 careless answers: a press too far from the item that "
            "passes through the target, and the item dropped away from the target")
        return
    for k, stroke in enumerate(wrong, 1):
        points = _points(stroke)
        if points is None:
            continue  # named by the stroke rules
        press = math.dist(points[0], item)
        if k == 1:
            if press <= SNAP + MARGIN:
                add(f"wrong 1 presses {press:.2f} from the drag item: the careless press must start "
                    f"more than {SNAP + MARGIN:.1f} away")
            elif polyline_distance(target, points) > SNAP:
                add("wrong 1 never passes within 1.5 of the target: it must, or it proves nothing "
                    "about the press")
            continue
        if k == 2 and press > SNAP - MARGIN:
            add(f"wrong 2 presses {press:.2f} from the drag item: it must pick the item up "
                f"(within {SNAP - MARGIN:.1f})")
            continue
        if press > SNAP + MARGIN:
            continue  # a press that misses the item moves nothing
        if press > SNAP - MARGIN:
            add(f"wrong {k} presses {press:.2f} from the drag item, too near the pick-up distance "
                "to say whether it picks the item up")
            continue
        near = polyline_distance(target, _carried(points, item))
        if near <= SNAP + MARGIN:
            add(f"wrong {k} carries the item within {near:.2f} of its target: it may snap and win; "
                f"keep it more than {SNAP + MARGIN:.1f} away")
