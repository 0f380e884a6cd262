"""The level checker's rules about art, walls and authored answers, on small fixture levels."""
import json
import os
import struct
import sys
import tempfile
import unittest
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), os.pardir, os.pardir))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import check_levels  # noqa: E402
import level_anim  # noqa: E402
import level_families  # noqa: E402
import level_hidden  # noqa: E402
import level_sequence  # noqa: E402
import level_table  # noqa: E402
import level_walls  # noqa: E402

ASSETS = os.path.join(ROOT, "assets")
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "levels")


def problems_of(*files):
    problems = check_levels.Problems()
    radius = check_levels.marker_radius(ASSETS, problems)
    for f in files:
        check_levels.check_level(f, ASSETS, radius, check_levels.smooth_mouse(ASSETS), problems)
    return problems.lines


def write_png(path, width, height, opaque):
    """RGBA PNG, transparent except the (x0, y0, x1, y1) rectangle; rows use every filter kind."""
    raw = b""
    for y in range(height):
        row = bytearray()
        for x in range(width):
            inside = opaque[0] <= x < opaque[2] and opaque[1] <= y < opaque[3]
            row += bytes((200, 100, 50, 255 if inside else 0))
        kind = y % 5
        encoded = bytearray(row)
        if kind == 1:  # Sub
            encoded = bytearray((row[i] - (row[i - 4] if i >= 4 else 0)) & 255 for i in range(len(row)))
        elif kind == 2:  # Up
            encoded = bytearray((row[i] - prev[i]) & 255 for i in range(len(row)))
        elif kind == 3:  # Average
            encoded = bytearray((row[i] - (((row[i - 4] if i >= 4 else 0) + prev[i]) >> 1)) & 255
                                for i in range(len(row)))
        elif kind == 4:  # Paeth
            def paeth(a, b, c):
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                return a if pa <= pb and pa <= pc else b if pb <= pc else c
            encoded = bytearray((row[i] - paeth(row[i - 4] if i >= 4 else 0, prev[i],
                                                 prev[i - 4] if i >= 4 else 0)) & 255 for i in range(len(row)))
        raw += bytes([kind]) + bytes(encoded)
        prev = row

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class ArtAndWalls(unittest.TestCase):
    def test_a_wall_through_the_picture_is_rejected(self):
        lines = problems_of(os.path.join(FIXTURES, "WallsCrossArt.json"))
        crossing = [l for l in lines if "crosses the picture" in l]
        self.assertEqual(2, len(crossing), lines)
        self.assertIn("bottom wall at y = -2.80", crossing[0])
        self.assertIn("top wall at y = 4.20", crossing[1])

    def test_every_shipped_level_passes(self):
        self.assertEqual([], problems_of(*sorted(
            os.path.join(ASSETS, "Levels", f) for f in os.listdir(os.path.join(ASSETS, "Levels"))
            if f.startswith("Level") and f.endswith(".json"))))

    def test_the_visible_box_comes_from_the_alpha_of_the_rendered_png(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "art.png")
            write_png(path, 23, 17, (3, 2, 20, 11))
            self.assertEqual((3, 2, 20, 11), check_levels.png_opaque_box(path))
            write_png(path, 9, 9, (0, 0, 0, 0))
            self.assertIsNone(check_levels.png_opaque_box(path))
            with open(path, "wb") as f:
                f.write(b"not a png")
            self.assertIsNone(check_levels.png_opaque_box(path))


class SearchItemsOutOfSight(unittest.TestCase):
    """An item 0.4 units square under a cover 0.6 square: hidden while it sits inside, shown as
    it slides out, and a cover drawn below the item hides nothing."""

    def shows(self, item_at, cover_order=5):
        with tempfile.TemporaryDirectory() as folder:
            write_png(os.path.join(folder, "item.png"), 40, 40, (0, 0, 40, 40))
            write_png(os.path.join(folder, "cover.png"), 60, 60, (0, 0, 60, 60))
            item = {"name": "Duckling", "position": list(item_at),
                    "components": [{"type": "SpriteRenderer", "sprite": "item", "sortingOrder": 3}]}
            cover = {"name": "Reeds", "position": [1.0, 2.0],
                     "components": [{"type": "SpriteRenderer", "sprite": "cover", "sortingOrder": cover_order}]}
            root = {"children": [item, cover]}
            lines = []
            level_hidden.check_items_hidden([item], [cover], check_levels.world_matrices(root),
                                            lambda sprite: check_levels.rendered_alpha(sprite, folder),
                                            lines.append)
            return lines

    def test_an_item_is_hidden_only_while_a_cover_above_it_covers_it(self):
        self.assertEqual([], self.shows((1.0, 2.0)))
        self.assertEqual([], self.shows((1.09, 1.91)))  # still inside, to the pixel
        peeking = self.shows((1.2, 2.0))
        self.assertEqual(1, len(peeking))
        self.assertIn("item 'Duckling' shows 25% of itself outside the covers", peeking[0])
        self.assertIn("shows 100%", self.shows((1.0, 2.0), cover_order=2)[0])


class AuthoredAnswers(unittest.TestCase):
    def test_a_winning_wrong_answer_and_a_short_variant_are_reported(self):
        lines = problems_of(os.path.join(FIXTURES, "AnswersMislabelled.json"))
        self.assertTrue(any("wrong answer 1 passes every checkpoint" in l for l in lines), lines)
        self.assertTrue(any("variant 2 misses checkpoint" in l for l in lines), lines)

    def test_walls_drawn_in_the_picture(self):
        lines = problems_of(os.path.join(FIXTURES, "PictureWalls.json"))
        for text in ("solution comes within 0.1 of the wall Troll in the picture",
                     "wall Cloud reaches outside the picture",
                     "wall Stick needs a box, circle or polygon collider"):
            self.assertTrue(any(text in l for l in lines), f"{text!r} not in {lines}")
        # Its first wrong answer passes every checkpoint, but through the troll: it cannot win.
        self.assertFalse(any("wrong answer 1 passes every checkpoint" in l for l in lines), lines)

    def test_how_near_a_stroke_comes_to_a_wall(self):
        square = ("polygon", [(0, 0), (1, 0), (1, 1), (0, 1)])
        disc = ("circle", (0, 0), 0.5)
        cases = [([(-1, 0.5), (2, 0.5)], square, 0.0),      # straight through
                 ([(0.4, 0.4), (0.6, 0.6)], square, 0.0),   # wholly inside
                 ([(-1, 2), (2, 2)], square, 1.0),          # above it
                 ([(1.3, -1), (1.3, 2)], square, 0.3),      # beside it
                 ([(-2, 1), (2, 1)], disc, 0.5),
                 ([(0.1, 0.1), (0.2, 0.1)], disc, 0.0)]
        for points, shape, want in cases:
            with self.subTest(points=points, shape=shape[0]):
                self.assertAlmostEqual(want, level_walls.distance(points, shape))

    def test_a_slow_pen_loses_a_flick(self):
        line = [(-2.0, 0.0), (2.0, 0.0)]
        checkpoints = [(-1.5, 0.0), (1.5, 0.0)]
        self.assertEqual([], check_levels.stroke_misses(line, 1.0, ["A", "B"], checkpoints, 0.45, 0.75))
        self.assertEqual([], check_levels.stroke_misses(line, 0.15, ["A", "B"], checkpoints, 0.45, 0.75))
        self.assertNotEqual([], check_levels.stroke_misses(line, 0.15, ["A", "B"], checkpoints, 0.45, 0.3))


class Difficulty(unittest.TestCase):
    def test_only_a_whole_number_from_1_to_5_is_accepted(self):
        cases = [(None, "is not set"), (0, "is not a whole number"), (6, "is not a whole number"),
                 (2.5, "is not a whole number"), ("3", "is not a whole number"), (True, "is not a whole number"),
                 (1, None), (5, None)]
        for value, message in cases:
            with self.subTest(value=value):
                root = {"components": [{"type": "LevelSolution", "strokes": []}]}
                if value is not None:
                    root["components"][0]["difficulty"] = value
                lines = []
                check_levels.check_difficulty(root, lines.append)
                if message is None:
                    self.assertEqual([], lines)
                else:
                    self.assertEqual(1, len(lines), lines)
                    self.assertIn(message, lines[0])


class WinAnimation(unittest.TestCase):
    """Level 3's own win animation (a rope and a bucket under Anim/Card), spoilt one way at a time."""

    def anim_of_level3(self):
        with open(os.path.join(ASSETS, "Levels", "Level3.json")) as f:
            root = check_levels.expand(json.load(f), ASSETS)
        return check_levels.find(root, "Anim")

    def test_each_slip_is_named(self):
        def no_win(animator):
            del animator["states"]["Win"]

        def starts_won(animator):
            animator["defaultState"] = "WinAnimation"

        def other_levels_clip(animator):
            animator["states"]["WinAnimation"] = "Animations/Level1WinAnimation"

        def missing_clip(animator):
            animator["states"]["Win"] = "Animations/NoSuchClip"

        def not_animated(animator):
            animator["type"] = "SpriteRenderer"
        cases = [(None, None), (no_win, 'no state "Win"'), (starts_won, 'starts in "WinAnimation"'),
                 (other_levels_clip, 'the curve on "Card/Actor" names no object'),
                 (missing_clip, "Animations/NoSuchClip, which does not load"), (not_animated, "has no Animator")]
        for spoil, message in cases:
            with self.subTest(spoil=spoil.__name__ if spoil else "shipped"):
                anim = self.anim_of_level3()
                if spoil:
                    spoil(next(c for c in anim["components"] if c["type"] == "Animator"))
                lines = []
                level_anim.check_win_animation(anim, ASSETS, lines.append)
                if message is None:
                    self.assertEqual([], lines)
                else:
                    self.assertTrue(any(message in line for line in lines), lines)


def good_sequence():
    """60 levels: the opening Draw levels, the tutorials in place, then the modes in turn."""
    modes = {n: "Draw" for n in range(1, 7)}
    modes.update({7: "Search", 8: "Xray", 9: "Draw", 10: "Drag", 11: "Search", 12: "Xray", 13: "Delete"})
    cycle = ["Drag", "Delete", "Search", "Xray", "Draw"]
    modes.update({n: cycle[n % 5] for n in range(14, 61)})
    return modes


class Sequence(unittest.TestCase):
    def problems(self, modes, max_level):
        lines = []
        level_sequence.check_sequence(modes, max_level, lines.append)
        return lines

    def test_the_level_guide_shows_the_shipped_curve(self):
        with open(os.path.join(ROOT, "docs", "levels.md"), encoding="utf-8") as f:
            guide = f.read()
        chart = level_sequence.difficulty_chart(level_sequence.shipped_difficulties(ASSETS))
        self.assertIn(chart, guide, "docs/levels.md is out of date: paste python3 tools/level_sequence.py")

    def test_the_level_guide_shows_every_levels_family_and_trick(self):
        with open(os.path.join(ROOT, "docs", "levels.md"), encoding="utf-8") as f:
            guide = f.read()
        self.assertIn(level_table.table(ASSETS), guide, "docs/levels.md is out of date: run tools/level_table.py --write")

    def test_a_mixed_sequence_of_sixty_passes(self):
        self.assertEqual([], self.problems(good_sequence(), 60))

    def test_each_broken_rule_is_named(self):
        def without(n):
            m = good_sequence()
            del m[n]
            return m

        def with_modes(**changes):
            m = good_sequence()
            m.update({int(k[1:]): v for k, v in changes.items()})
            return m
        cases = [
            ("gap", without(30), 60, "no template for level(s) 30"),
            ("max level", good_sequence(), 38, "GameManager.maxLevel is 38, but the last level template is 60: "
             "set \"maxLevel\": 60 in assets/scenes/Splash.json"),
            ("tutorial", with_modes(n8="Search"), 60, "level 8 is Search, but its tutorial teaches Xray"),
            ("first of mode", with_modes(n5="Delete"), 60, "the first Delete level is 5"),
            ("four in a row", with_modes(n21="Search", n22="Search", n23="Search", n24="Search"), 60,
             "levels 21 to 24 are all Search"),
            ("run at the end", with_modes(n57="Drag", n58="Drag", n59="Drag", n60="Drag"), 60,
             "levels 57 to 60 are all Drag"),
            ("too few", {n: m for n, m in good_sequence().items() if n <= 40}, 40, "level(s); the sequence needs"),
        ]
        for name, modes, max_level, message in cases:
            with self.subTest(name):
                lines = self.problems(modes, max_level)
                self.assertTrue(any(message in line for line in lines), lines)

    def test_the_curve_opens_easy_and_never_falls_sharply(self):
        rising = {n: min(5, 1 + n // 12) for n in range(1, 61)}
        cases = [
            ("rising", rising, None),
            ("hard opening", dict(rising, **{"7": 3}), "level 7 has difficulty 3: the first 10 levels stay at 2"),
            ("sharp drop", dict(rising, **{"50": 1}), "level 50 drops from difficulty 5 to 1"),
            ("drop of two", dict(rising, **{"50": 3}), None),
        ]
        for name, curve, message in cases:
            with self.subTest(name):
                lines = []
                level_sequence.check_curve({int(k): v for k, v in curve.items()}, lines.append)
                if message is None:
                    self.assertEqual([], lines)
                else:
                    self.assertTrue(any(message in line for line in lines), lines)


class Families(unittest.TestCase):
    def test_a_template_names_a_known_family_and_a_trick(self):
        cases = [
            ({"family": "trace a route", "trick": "the only lane that reaches home"}, []),
            ({"trick": "x"}, ["LevelSolution.family is not set"]),
            ({"family": "feed", "trick": "x"}, ["'feed' is not a Draw family"]),
            ({"family": "trace a route"}, ["LevelSolution.trick is not set"]),
            ({"family": "trace a route", "trick": "two\nlines"}, ["LevelSolution.trick is not set"]),
        ]
        for solution, messages in cases:
            with self.subTest(solution=solution):
                lines = []
                level_families.check_family("Draw", solution, lines.append)
                self.assertEqual(len(messages), len(lines), lines)
                for message, line in zip(messages, lines):
                    self.assertIn(message, line)

    def test_a_mode_spreads_over_its_families(self):
        draw = level_families.FAMILIES["Draw"]
        spread = [(n, "Draw", draw[n % 5]) for n in range(1, 21)]
        crowded = [(n, "Draw", draw[0] if n % 2 else draw[n % 5]) for n in range(1, 21)]
        twice = list(spread)
        twice[1] = (2, "Draw", spread[0][2])
        cases = [("spread", spread, None), ("crowded", crowded, "of the 20 Draw levels are 'complete a shape'"),
                 ("neighbours", twice, "Draw levels 1 and 2 follow each other")]
        for name, levels, message in cases:
            with self.subTest(name):
                lines = []
                level_families.check_spread(levels, lines.append)
                if message is None:
                    self.assertEqual([], lines)
                else:
                    self.assertTrue(any(message in line for line in lines), lines)


if __name__ == "__main__":
    unittest.main()
