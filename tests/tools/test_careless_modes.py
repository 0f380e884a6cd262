#!/usr/bin/env python3
"""The glass and drag modes' careless strategies: where they put the glass or carry the item, on
a small template whose card is the shipped 9 x 9 picture at (0, 0)."""
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "tools"))
import careless_drag  # noqa: E402
import careless_search  # noqa: E402
from gameplay_layout import GLASS_REST  # noqa: E402
from level_geometry import polyline_distance  # noqa: E402
from level_search import glass_track  # noqa: E402

PICTURE = {"name": "First", "position": [0, 0],
           "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Levels/Level7/Before"}]}


def strategy(module, name):
    return dict(module.STRATEGIES)[name]


def points(line):
    return [(float(x), float(y)) for x, y in re.findall(r"world (\S+) (\S+)", line)]


def glass_after(lines):
    """Where the glass settles when the finger is held at the press point (0.02 s frames)."""
    finger = points(lines[0])[0]
    return glass_track([finger, finger], 2.5, GLASS_REST)[-1]


class GlassTest(unittest.TestCase):
    template = {"components": [{"type": "LevelManager", "mode": "Search",
                                "listObjectRemove": ["Covers/Reeds", "Covers/Rock"]}],
                "children": [PICTURE, {"name": "Covers", "position": [0.5, 0], "children": [
                    {"name": "Reeds", "position": [-2.5, 2.0]}, {"name": "Rock", "position": [1.5, -1.0]}]}]}

    def test_a_look_under_one_cover_brings_the_glass_to_its_middle(self):
        for name, middle in (("cover 1", (-2.0, 2.0)), ("cover 2", (2.0, -1.0))):
            with self.subTest(name=name):
                x, y = glass_after(strategy(careless_search, name)(self.template, 7))
                self.assertAlmostEqual(x, middle[0], delta=0.02)
                self.assertAlmostEqual(y, middle[1], delta=0.02)
        self.assertEqual([], strategy(careless_search, "cover 3")(self.template, 7))

    def test_the_first_glide_ends_in_the_middle_of_the_picture_and_the_still_glass_stays(self):
        x, y = glass_after(strategy(careless_search, "glass to the centre")(self.template, 7))
        self.assertAlmostEqual(x, 0.0, delta=0.02)
        self.assertAlmostEqual(y, 0.0, delta=0.02)
        x, y = glass_after(strategy(careless_search, "glass held still")(self.template, 7))
        self.assertAlmostEqual(x, GLASS_REST[0], delta=1e-6)
        self.assertAlmostEqual(y, GLASS_REST[1], delta=1e-6)


class DragTest(unittest.TestCase):
    template = {"components": [{"type": "LevelManager", "mode": "Drag", "itemDrag": "Item"}],
                "children": [PICTURE, {"name": "Item", "position": [-1.0, -2.5]},
                             {"name": "Others", "children": [{"name": "Book", "position": [2.0, 1.0]}]}]}

    def carried(self, name):
        lines = strategy(careless_drag, name)(self.template, 10)
        self.assertEqual(1, len(lines))
        return points(lines[0])

    def test_round_the_frame_from_the_nearest_side_and_back(self):
        path = self.carried("along the border")
        self.assertEqual(path[0], (-1.0, -2.5))
        self.assertEqual(path[1], (-1.0, -4.5))  # the bottom edge is nearest
        self.assertEqual(path[-1], path[1])
        for corner in ((4.5, -4.5), (4.5, 4.5), (-4.5, 4.5), (-4.5, -4.5)):
            self.assertIn(corner, path)
        self.assertLess(polyline_distance((-3.5, 1.0), path), 1.5)  # a target 1 inside the edge snaps
        self.assertGreater(polyline_distance((0.0, 0.0), path), 1.5)

    def test_to_each_other_thing_and_no_further(self):
        self.assertEqual([(-1.0, -2.5), (2.0, 1.0)], self.carried("to other 1"))
        self.assertEqual([], strategy(careless_drag, "to other 2")(self.template, 10))

    def test_the_shaken_item_stays_near_where_it_lies(self):
        path = self.carried("shaken in place")
        self.assertEqual(path[0], path[-1])
        self.assertLessEqual(max(abs(x + 1.0) + abs(y + 2.5) for x, y in path), careless_drag.SHAKE + 1e-9)


if __name__ == "__main__":
    unittest.main()
