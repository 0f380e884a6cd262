"""Growing a whole Draw level: every world measure moves about the picture's centre together."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), os.pardir, os.pardir))
TOOL = os.path.join(ROOT, "tools", "scale_level.py")
CENTRE = (0.0, 0.5)


def scaled_copy(level, factor):
    tmp = tempfile.mkdtemp()
    os.makedirs(os.path.join(tmp, "Levels"))
    shutil.copy(os.path.join(ROOT, "assets", "Levels", f"Level{level}.json"), os.path.join(tmp, "Levels"))
    run = subprocess.run([sys.executable, TOOL, str(level), str(factor), "--assets", tmp],
                         capture_output=True, text=True)
    with open(os.path.join(tmp, "Levels", f"Level{level}.json")) as f:
        text = f.read()
    shutil.rmtree(tmp)
    return run, json.loads(text) if run.returncode == 0 else None


def child(node, name):
    return next(c for c in node["children"] if c["name"] == name)


def solution(root):
    return next(c for c in root["components"] if c["type"] == "LevelSolution")


class ScaleLevel(unittest.TestCase):
    def test_level_14_grows_as_one_piece(self):
        with open(os.path.join(ROOT, "assets", "Levels", "Level14.json")) as f:
            before = json.load(f)
        run, after = scaled_copy(14, 1.2)
        self.assertEqual(run.returncode, 0, run.stderr)

        def grown(p):
            return [CENTRE[i] + 1.2 * (p[i] - CENTRE[i]) for i in (0, 1)]
        self.assertAlmostEqual(child(after, "First")["scale"][0], 1.2 * child(before, "First")["scale"][0], 3)
        self.assertEqual(child(after, "First")["position"], [0.0, 0.5])
        for old, new in zip(child(before, "Hint")["children"], child(after, "Hint")["children"]):
            for a, b in zip(grown(old["position"]), new["position"]):
                self.assertAlmostEqual(a, b, places=2)
        walls_before, walls_after = child(before, "PictureWalls"), child(after, "PictureWalls")
        def radius(walls):
            return [c for c in child(walls, "Nought1")["components"] if c["type"] == "CircleCollider2D"][0]["radius"]
        self.assertAlmostEqual(radius(walls_after), 1.2 * radius(walls_before), places=2)
        pencil = [c for c in child(walls_before, "PencilRed")["components"] if c["type"] == "PolygonCollider2D"][0]
        pencil2 = [c for c in child(walls_after, "PencilRed")["components"] if c["type"] == "PolygonCollider2D"][0]
        for old, new in zip(pencil["points"], pencil2["points"]):
            for a, b in zip(grown(old), new):
                self.assertAlmostEqual(a, b, places=2)
        old_stroke, new_stroke = solution(before)["strokes"][0], solution(after)["strokes"][0]
        self.assertAlmostEqual(new_stroke["duration"], 1.2 * old_stroke["duration"], places=1)
        for a, b in zip(grown(old_stroke["points"][0]), new_stroke["points"][0]):
            self.assertAlmostEqual(a, b, places=2)
        # The four placed walls are the game's to place.
        self.assertEqual(child(after, "Walls"), child(before, "Walls"))

    def test_only_draw_levels_scale(self):
        run, _ = scaled_copy(7, 1.1)
        self.assertEqual(run.returncode, 2)
        self.assertIn("no Draw level", run.stderr)


if __name__ == "__main__":
    unittest.main()
