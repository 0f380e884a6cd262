"""The checker holds each level's logic against its pictures: fixture levels on fixture art, each
shown right and then with one authoring slip that reads fine in the JSON alone."""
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
import level_art  # noqa: E402

ASSETS = os.path.join(ROOT, "assets")
FIXTURES = os.path.join(ROOT, "tests", "fixtures")


def find(root, path):
    return check_levels.find(root, path)


@unittest.skipUnless(level_art.available(), "rsvg-convert is not installed")
class LogicAgainstArt(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The shipped assets, with the fixture art as Sprites/Fixtures.
        cls.tmp = tempfile.TemporaryDirectory()
        cls.assets = cls.tmp.name
        for entry in os.listdir(ASSETS):
            if entry != "Sprites":
                os.symlink(os.path.join(ASSETS, entry), os.path.join(cls.assets, entry))
        os.makedirs(os.path.join(cls.assets, "Sprites"))
        for entry in os.listdir(os.path.join(ASSETS, "Sprites")):
            os.symlink(os.path.join(ASSETS, "Sprites", entry), os.path.join(cls.assets, "Sprites", entry))
        os.symlink(os.path.join(FIXTURES, "art"), os.path.join(cls.assets, "Sprites", "Fixtures"))
        # The fixture art rendered as the build renders sprites, for the rules that read pixels.
        cls.rendered = os.path.join(cls.tmp.name, "rendered")
        os.makedirs(os.path.join(cls.rendered, "Sprites", "Fixtures"))
        for svg in os.listdir(os.path.join(FIXTURES, "art")):
            subprocess.run(["rsvg-convert", os.path.join(FIXTURES, "art", svg), "-o",
                            os.path.join(cls.rendered, "Sprites", "Fixtures", svg[:-4] + ".png")], check=True)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def lines(self, name, slip=None):
        with open(os.path.join(FIXTURES, "levels", name + ".json"), encoding="utf-8") as f:
            doc = json.load(f)
        if slip:
            doc = copy.deepcopy(doc)
            slip(doc)
        path = os.path.join(self.assets, name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f)
        problems = check_levels.Problems()
        check_levels.check_level(path, self.assets, 0.45, 0.75, problems, self.rendered)
        return problems.lines

    def test_each_slip_is_named_and_the_right_level_is_not(self):
        def move(path, to):
            def slip(doc):
                find(doc, path)["position"] = list(to)
            return slip

        def grow(path, factor):
            def slip(doc):
                find(doc, path)["scale"] = [factor, factor]
            return slip

        def unmark(doc):
            cloud = find(doc, "First/Cloud")
            cloud["components"] = [c for c in cloud["components"] if c["type"] not in ("HintObject", "Animator")]

        def mark_spared(doc):
            find(doc, "First/Sun")["components"].append({"type": "HintObject"})

        def move_checkpoints_and_answer(doc):
            # Moved with the answer, so every rule of the JSON alone still holds.
            for p in find(doc, "Hint")["children"]:
                p["position"][1] += 3.0
            for point in doc["components"][1]["strokes"][0]["points"]:
                point[1] += 3.0

        cases = [
            ("ArtDraw", move_checkpoints_and_answer, "checkpoint P1 at (-1.00, 2.00) lies"),
            ("ArtDrag", move("Target", (2.5, -2.5)), "the drag target Target at (2.50, -2.50) lies"),
            ("ArtXray", move("PosSuccessXray", (0.7, 0.0)), "the glass comes to rest at PosSuccessXray, 2.70 from"),
            ("ArtXray", move("Contents/Target", (2.0, -2.5)), "item 'Target' shows 100% of itself outside the covers"),
            ("ArtDelete", unmark, "picture First/Cloud: a picture to erase has no HintObject"),
            ("ArtDelete", mark_spared, "picture First/Sun: a picture to spare has a HintObject"),
            ("ArtSearch", grow("Items/Item1", 1.4), "item 'Item1' reaches 0.67 from its centre; in its slot"),
        ]
        for name, slip, message in cases:
            with self.subTest(level=name, message=message):
                self.assertFalse([l for l in self.lines(name) if message.split(" at ")[0] in l])
                slipped = self.lines(name, slip)
                self.assertTrue([l for l in slipped if message in l], slipped)


if __name__ == "__main__":
    unittest.main()
