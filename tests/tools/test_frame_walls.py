"""Framing a Draw level's card with its four placed walls, and what the checker then asks of the
solution and of the emoji over a card that fills the column."""
import copy
import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), os.pardir, os.pardir))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import check_levels  # noqa: E402
import frame_walls  # noqa: E402

ASSETS = os.path.join(ROOT, "assets")
TOOL = os.path.join(ROOT, "tools", "frame_walls.py")
# Level 1's 900 px card at (0, 0.5), checkpoints off to one side: the walls the game places
# from them cross the card on two sides and stand far off on the others.
FIXTURE = os.path.join(ROOT, "tests", "fixtures", "levels", "WallsCrossArt.json")


def fixture():
    with open(FIXTURE) as f:
        level = json.load(f)
    for layer in level["children"]:
        if layer["name"] in ("First", "Success"):
            layer.pop("scale", None)
    return level


def child(node, name):
    return next(c for c in node["children"] if c["name"] == name)


def problems_of(level):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "Level1.json")
        with open(path, "w") as f:
            json.dump(level, f)
        problems = check_levels.Problems()
        check_levels.check_level(path, ASSETS, check_levels.marker_radius(ASSETS, problems),
                                 check_levels.smooth_mouse(ASSETS), problems)
        return [line.split(": ", 1)[1] for line in problems.lines]


def framed(level):
    level = copy.deepcopy(level)
    index = next(i for i, c in enumerate(level["children"]) if c["name"] == "Walls")
    level["children"][index] = frame_walls.frame(level, ASSETS)
    return level


def placed_boxes(level):
    built = check_levels.expand(level, ASSETS)
    manager = check_levels.component(built, "LevelManager")
    at = check_levels.world_positions(built)
    checkpoints = [at[id(c)] for c in child(built, "Hint")["children"]]
    return dict(check_levels.wall_boxes(built, manager, checkpoints))


class FrameWalls(unittest.TestCase):
    def test_the_walls_stand_just_outside_the_card_wherever_the_game_places_them(self):
        before = fixture()
        self.assertTrue(any("crosses the picture" in line for line in problems_of(before)))
        level = framed(before)
        boxes = placed_boxes(level)
        # The card: 900 px at (0, 0.5), so x -4.5 to 4.5 and y -4 to 5.
        gap = frame_walls.GAP
        self.assertAlmostEqual(boxes["left"][2], -4.5 - gap, places=2)
        self.assertAlmostEqual(boxes["right"][0], 4.5 + gap, places=2)
        self.assertAlmostEqual(boxes["bottom"][3], -4.0 - gap, places=2)
        self.assertAlmostEqual(boxes["top"][1], 5.0 + gap, places=2)
        # Thickness and length come from the shared template, and the references still hold.
        self.assertAlmostEqual(boxes["left"][2] - boxes["left"][0], 0.3)
        self.assertAlmostEqual(boxes["top"][2] - boxes["top"][0], 40)
        self.assertFalse(any("crosses the picture" in line or "wall '" in line for line in problems_of(level)))

    def test_moved_checkpoints_need_the_tool_again(self):
        level = framed(fixture())
        for point in child(level, "Hint")["children"]:
            point["position"][1] -= 1.0
        self.assertTrue(any("top wall" in line and "crosses the picture" in line for line in problems_of(level)))
        self.assertFalse(any("crosses the picture" in line for line in problems_of(framed(level))))

    def test_the_command_rewrites_the_level_and_refuses_what_it_cannot_frame(self):
        with tempfile.TemporaryDirectory() as folder:
            os.makedirs(os.path.join(folder, "Levels"))
            for sub in ("Prefabs", "Sprites"):
                os.symlink(os.path.join(ASSETS, sub), os.path.join(folder, sub))
            path = os.path.join(folder, "Levels", "Level7.json")
            with open(path, "w") as f:
                json.dump(fixture(), f)
            run = subprocess.run([sys.executable, TOOL, "7", "--assets", folder], capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)
            with open(path) as f:
                walls = child(json.load(f), "Walls")
            self.assertNotIn("template", walls)
            self.assertEqual(["WallLeft", "WallRight", "WallBottom", "WallTop"], [w["name"] for w in walls["children"]])
            level = fixture()
            level["components"][0]["mode"] = "Search"
            with open(path, "w") as f:
                json.dump(level, f)
            run = subprocess.run([sys.executable, TOOL, "7", "--assets", folder], capture_output=True, text=True)
            self.assertEqual(run.returncode, 2)
            self.assertIn("Level7.json: not a Draw level", run.stderr)
            run = subprocess.run([sys.executable, TOOL, "8", "--assets", folder], capture_output=True, text=True)
            self.assertEqual(run.returncode, 2)
            self.assertIn("Level8.json", run.stderr)


class FilledCardRules(unittest.TestCase):
    def test_the_solution_keeps_clear_of_the_frame(self):
        level = framed(fixture())
        solution = level["components"][1]
        solution["strokes"][0]["points"][0] = [-4.4, 0.7]  # 0.12 from the left wall's box
        lines = problems_of(level)
        self.assertTrue(any("solution comes within 0.3 of the left wall at (-4.40, 0.70)" in l for l in lines), lines)

    def test_the_emoji_plays_beside_the_card_or_over_a_top_corner_clear_of_the_win(self):
        def emoji_lines(at, tick=(0.0, 1.5)):
            level = framed(fixture())
            child(level, "PosEmoji")["position"] = list(at)
            child(level, "IconSuccess")["position"] = list(tick)
            return [l for l in problems_of(level) if "emoji" in l]
        self.assertEqual([], emoji_lines((-3.6, 2.6)))
        self.assertEqual([], emoji_lines((3.6, 2.6)))
        cases = [((0.0, 2.6), "plays over the middle of the picture"),   # the top edge's middle
                 ((-3.6, 0.5), "plays over the middle of the picture"),  # halfway down the side
                 ((-2.0, 2.6), "covers the success tick"),
                 ((-2.0, 1.4), "covers the solution's stroke"),
                 ((-4.9, 2.6), "leaves the play area"),
                 ((-3.6, 3.2), "leaves the play area")]
        for at, text in cases:
            lines = emoji_lines(at, tick=(-2.0, 3.6) if "tick" in text else (0.0, 1.5))
            self.assertTrue(any(text in l for l in lines), f"{at}: {text!r} not in {lines}")


if __name__ == "__main__":
    unittest.main()
