"""The Search mode's authored answers, for tools/check_levels.py.

Autoplay presses at a stroke's first point and drags through its points at constant speed. The
magnifier starts at its rest and glides a quarter of the way each 0.02 s frame towards a point
1.1 left of and 1.1 above the finger, and finds every item its circle touches. The solution must
find every item; each careless answer must find all items but one, or its proof says nothing
about the level (a path that finds none cannot win either). MARGIN keeps each verdict clear of
the frame rounding.
"""
import math

from gameplay_layout import OFFSET  # the glass rides up and to the left of the finger
from level_geometry import point_at, polyline_distance

FRAME = 0.02
FOLLOW = 0.25                    # MoveGlass.smoothFollow of both glasses in the gameplay scene
BOUNDS = (-6.0, 6.0, -5.5, 9.6)  # the glass's play area: x min, x max, y min, y max
MARGIN = 0.05


def _points(stroke):
    points = stroke.get("points") if isinstance(stroke, dict) else None
    try:
        return [(float(p[0]), float(p[1])) for p in points] if points else None
    except (TypeError, ValueError, IndexError):
        return None


def glass_track(points, duration, rest):
    """Where the glass is on each frame while autoplay drags the finger along the points."""
    glass, track = rest, [rest]
    frames = max(1, math.ceil(duration / FRAME - 1e-9))
    for frame in range(1, frames + 1):
        finger = point_at(points, frame / frames)
        target = (min(max(finger[0] + OFFSET[0], BOUNDS[0]), BOUNDS[1]),
                  min(max(finger[1] + OFFSET[1], BOUNDS[2]), BOUNDS[3]))
        glass = (glass[0] + (target[0] - glass[0]) * FOLLOW, glass[1] + (target[1] - glass[1]) * FOLLOW)
        track.append(glass)
    return track


def _gaps(stroke, items, rest):
    """Per item (name, position, reach): how far beyond its reach the glass stays (< 0: found)."""
    points = _points(stroke)
    duration = stroke.get("duration") if isinstance(stroke, dict) else None
    if points is None or not isinstance(duration, (int, float)) or duration <= 0:
        return None
    track = glass_track(points, float(duration), rest)
    gaps = []
    for name, at, reach in items:
        # Between frames the glass moves in straight steps: measure to the segments, not the dots.
        gaps.append((name, polyline_distance(at, track) - reach))
    return gaps


def replay_answers(solution, wanted, items, rest, careless, add):
    """Names each of `wanted` the solution's glass misses, and returns (k, gaps over `items`) of
    every wrong answer that replays; `careless` says what a wrong answer does, for a level with none."""
    strokes = solution.get("strokes") or []
    gaps = _gaps(strokes[0], wanted, rest) if isinstance(strokes, list) and strokes else None
    for name, gap in gaps or []:
        if gap > -MARGIN:
            add(f"the solution's glass misses item '{name}' (it passes {gap + MARGIN:.2f} too far): "
                "bring the glass over it")
    wrong = solution.get("wrong") or []
    if not wrong:
        add(f"LevelSolution.wrong needs a careless glass path that {careless}")
    replays = ((k, _gaps(stroke, items, rest)) for k, stroke in enumerate(wrong, 1))
    return [(k, gaps) for k, gaps in replays if gaps is not None]  # the others: the stroke rules


def check_search_answers(solution, items, rest, add):
    """items: (name, world position, reach = glass radius + item radius); add(text) reports one."""
    if not items or not solution:
        return
    for k, gaps in replay_answers(solution, items, items, rest, "passes all items but one", add):
        unclear = [name for name, gap in gaps if abs(gap) <= MARGIN]
        missed = [name for name, gap in gaps if gap > MARGIN]
        if unclear:
            add(f"LevelSolution.wrong {k} passes the edge of {', '.join(unclear)}: too close to say "
                "whether the glass finds it")
        elif len(missed) != 1:
            found = len(gaps) - len(missed)
            add(f"LevelSolution.wrong {k} finds {found} of {len(gaps)} item(s): a careless path "
                "passes all items but one")
