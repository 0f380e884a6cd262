"""Covers drawn into the picture that stays at a glass level's win: placed where the game shows
them, and a copy left stale by a changed cover is named."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), os.pardir, os.pardir))
TOOL = os.path.join(ROOT, "tools", "compose_covers.py")


def run(*args):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True)


class ComposeCovers(unittest.TestCase):
    def copy_level(self, level):
        """A scratch assets folder with one level's template and art."""
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        assets = os.path.join(tmp.name, "assets")
        os.makedirs(os.path.join(assets, "Levels"))
        shutil.copy(os.path.join(ROOT, "assets", "Levels", f"Level{level}.json"), os.path.join(assets, "Levels"))
        shutil.copytree(os.path.join(ROOT, "assets", "Sprites", "Levels", f"Level{level}"),
                        os.path.join(assets, "Sprites", "Levels", f"Level{level}"))
        return assets

    def test_shipped_copies_are_fresh(self):
        result = run("--check")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_cover_lands_where_the_game_draws_it(self):
        # Level 7's First is the 9-unit card at (0, 0), declared 900 px over its 800-unit
        # drawing: the copy is placed and sized in drawing units.
        assets = self.copy_level(7)
        with open(os.path.join(assets, "Levels", "Level7.json")) as f:
            level = json.load(f)
        first = next(c for c in level["children"] if c["name"] == "First")
        cover = next(c for c in next(c for c in level["children"] if c["name"] == "Covers")["children"]
                     if c["name"] == "Cover1")
        self.assertEqual(first["position"], [0, 0])
        at = cover["position"]
        self.assertEqual(run("--assets", assets, "7", "Cover1").returncode, 0)
        with open(os.path.join(assets, "Sprites", "Levels", "Level7", "Before.svg")) as f:
            text = f.read()
        m = re.search(r'<!-- covers: Cover1 opacity 1 -->\n<svg x="([-\d.]+)" y="([-\d.]+)" '
                      r'width="([\d.]+)" height="([\d.]+)"', text)
        self.assertIsNotNone(m, text[-400:])
        x, y, w, h = map(float, m.groups())
        self.assertAlmostEqual(x + w / 2, (450 + 100 * at[0]) * 800 / 900, places=2)
        self.assertAlmostEqual(y + h / 2, (450 - 100 * at[1]) * 800 / 900, places=2)
        self.assertAlmostEqual(w, 306 * 800 / 900, places=2)  # the cover's 306 px, in drawing units
        self.assertEqual(text.count("<!-- covers:"), 1)

    def test_changed_cover_is_named_and_refresh_mends_it(self):
        assets = self.copy_level(24)
        cover = os.path.join(assets, "Sprites", "Levels", "Level24", "Cover3.svg")
        with open(cover) as f:
            text = f.read()
        with open(cover, "w") as f:
            f.write(text.replace("#F4A259", "#888888"))
        stale = run("--assets", assets, "--check", "24")
        self.assertEqual(stale.returncode, 1)
        self.assertIn("Levels/Level24.json", stale.stdout)
        self.assertEqual(run("--assets", assets, "--refresh", "24").returncode, 0)
        self.assertEqual(run("--assets", assets, "--check", "24").returncode, 0)

    def test_mode_without_covers_is_refused(self):
        result = run("--assets", self.copy_level(10), "10", "Cover1")
        self.assertEqual(result.returncode, 2)
        self.assertIn("fades no covers", result.stderr)


if __name__ == "__main__":
    unittest.main()
