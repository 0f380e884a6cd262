"""The X-ray mode's authored answers, for tools/check_levels.py.

The glass is replayed as in level_search. The solution's glass must touch the target. Each
careless answer must bring the glass over every decoy and stay clear of the target, so that its
proof shows that looking under every cover but the right one does not win; a path that looks at
nothing would prove nothing.
"""
from level_search import MARGIN, replay_answers


def check_xray_answers(solution, target, decoys, glass, rest, add):
    """target: (name, position, collider radius); decoys: (name, position); add(text) reports one."""
    if not solution or target is None:
        return
    name, at, radius = target
    items = [(name, at, radius + glass)] + [(decoy, where, glass) for decoy, where in decoys]
    careless = "looks under every cover but the target's"
    for k, gaps in replay_answers(solution, items[:1], items, rest, careless, add):
        target_gap = gaps[0][1]
        if abs(target_gap) <= MARGIN:
            add(f"LevelSolution.wrong {k} passes the edge of the target '{name}': too close to say "
                "whether the glass touches it")
        elif target_gap < 0:
            add(f"LevelSolution.wrong {k} touches the target '{name}': a careless path must avoid it")
        unseen = [decoy for decoy, gap in gaps[1:] if gap > 0]
        if unseen:
            add(f"LevelSolution.wrong {k} never brings the glass over {', '.join(unseen)}: a careless "
                f"path {careless}")
