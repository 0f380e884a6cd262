"""Careless ways to move a glass (the magnifier or the x-ray glass), shared by the Search and
X-ray strategy tables. The glass rests at REST and glides towards a point up and to the left of
the finger, so each strategy presses where that point is the place it wants the glass.

A sweep over the whole picture is no strategy here: the glass finds what it passes over, and
looking everywhere is an honest way to play. What must not win is looking nowhere in particular:
leaving the glass where it rests, its first glide towards the middle of the picture, or a single
look under one cover picked blindly (the cover the quest points at is the answer, and its level
says so in its `carelessOk`)."""
from careless_kit import picture_box
from careless_picture import centre, hold, manager, position
from gameplay_layout import GLASS_REST as REST, OFFSET
SETTLE = 2.5            # seconds a held finger leaves the glass to arrive and look
MAX_COVERS = 5          # strategies "cover 1" .. "cover 5"; a level with fewer skips the rest


def finger_for(glass):
    return (glass[0] - OFFSET[0], glass[1] - OFFSET[1])


def held_still(template, number):
    return hold(finger_for(REST), SETTLE)


def glass_to_centre(template, number):
    return hold(finger_for(centre(picture_box(template))), SETTLE)


def finger_on_centre(template, number):
    return hold(centre(picture_box(template)), SETTLE)


def cover_strategy(field, k):
    """The glass glides straight from its rest to the centre of the k-th cover (from 1) and stays."""
    def look(template, number):
        covers = manager(template).get(field) or []
        if k > len(covers):
            return []
        at = position(template, covers[k - 1])
        return hold(finger_for(at), SETTLE) if at else []
    return look


def strategies(field):
    return ([("glass held still", held_still), ("glass to the centre", glass_to_centre),
             ("finger on the centre", finger_on_centre)]
            + [(f"cover {k}", cover_strategy(field, k)) for k in range(1, MAX_COVERS + 1)])

