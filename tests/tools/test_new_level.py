"""The new-level scaffolder: a level of each mode that the game can load and the checker reads,
the sequence's end moved to it, and the guide's chart redrawn."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), os.pardir, os.pardir))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import check_levels  # noqa: E402
import level_art  # noqa: E402
import measure_art  # noqa: E402


class NewLevel(unittest.TestCase):
    def setUp(self):
        self.fresh_root()

    def fresh_root(self):
        """A copy of the game's levels, scenes and guide; the other assets linked in."""
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.root = tmp.name
        assets = os.path.join(self.root, "assets")
        os.makedirs(os.path.join(assets, "Sprites", "Levels"))
        for entry in os.listdir(os.path.join(ROOT, "assets")):
            if entry not in ("Levels", "scenes", "Sprites"):
                os.symlink(os.path.join(ROOT, "assets", entry), os.path.join(assets, entry))
        for entry in os.listdir(os.path.join(ROOT, "assets", "Sprites")):
            if entry != "Levels":
                os.symlink(os.path.join(ROOT, "assets", "Sprites", entry), os.path.join(assets, "Sprites", entry))
        shutil.copytree(os.path.join(ROOT, "assets", "Levels"), os.path.join(assets, "Levels"))
        shutil.copytree(os.path.join(ROOT, "assets", "scenes"), os.path.join(assets, "scenes"))
        os.makedirs(os.path.join(self.root, "docs"))
        shutil.copy(os.path.join(ROOT, "docs", "levels.md"), os.path.join(self.root, "docs"))
        self.last = max(int(f[5:-5]) for f in os.listdir(os.path.join(assets, "Levels")))

    def scaffold(self, mode):
        run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "new_level.py"), mode, "--difficulty", "5",
                              "--root", self.root], capture_output=True, text=True)
        self.assertEqual(0, run.returncode, run.stderr)
        return os.path.join(self.root, "assets", "Levels", f"Level{self.last + 1}.json")

    def test_each_mode_gives_a_level_the_checker_reads_and_the_game_reaches(self):
        for mode in ("Draw", "Search", "Xray", "Drag", "Delete"):
            with self.subTest(mode=mode):
                self.fresh_root()
                path = self.scaffold(mode)
                assets = os.path.join(self.root, "assets")
                problems = check_levels.Problems()
                check_levels.check_level(path, assets, 0.45, 0.75, problems)
                self.assertFalse([l for l in problems.lines if "cannot be read" in l or "points at nothing" in l],
                                 problems.lines)
                if mode == "Draw" and level_art.available():
                    # A blank card is not a level yet: the checker says what is missing.
                    self.assertTrue(any("draws the same as the start picture" in l for l in problems.lines))
                with open(os.path.join(assets, "scenes", "Splash.json"), encoding="utf-8") as f:
                    self.assertIn(f'"maxLevel": {self.last + 1}', f.read())
                with open(os.path.join(self.root, "docs", "levels.md"), encoding="utf-8") as f:
                    chart_top = next(line for line in f if line.startswith("5 "))
                self.assertEqual(self.last + 1, len(chart_top.rstrip("\n")) - 2)

    def test_every_mode_starts_on_the_card_that_fills_the_play_column(self):
        for mode in ("Draw", "Search", "Xray", "Drag", "Delete"):
            with self.subTest(mode=mode):
                self.fresh_root()
                path = self.scaffold(mode)
                _, box = measure_art.picture_box(path, os.path.join(self.root, "assets"), None)
                for got, want in zip(box, (-4.5, -4.5, 4.5, 4.5)):
                    self.assertAlmostEqual(got, want, places=2)

    def test_an_unknown_mode_is_refused(self):
        run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "new_level.py"), "Paint", "--root", self.root],
                             capture_output=True, text=True)
        self.assertEqual(2, run.returncode)
        self.assertFalse(os.path.exists(os.path.join(self.root, "assets", "Levels", f"Level{self.last + 1}.json")))


if __name__ == "__main__":
    unittest.main()
