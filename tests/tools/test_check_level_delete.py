#!/usr/bin/env python3
"""tools/check_levels.py on a broken Delete level: each problem names the level, the picture and
the field that is wrong."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir)
FIXTURE = os.path.join(ROOT, "tests", "fixtures", "levels", "DeleteBroken.json")
ERASE_MODE_FIXTURE = os.path.join(ROOT, "tests", "fixtures", "levels", "EraseModeBroken.json")
CHECKER = os.path.join(ROOT, "tools", "check_levels.py")


class DeleteContractTest(unittest.TestCase):
    def test_every_broken_rule_is_named(self):
        run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "check_levels.py"), FIXTURE],
                             capture_output=True, text=True)
        lines = run.stdout.splitlines()
        self.assertEqual(run.returncode, 1, lines)
        for line in lines:
            self.assertTrue(line.startswith(FIXTURE + ": "), line)
        for wanted in ["no picture has ObjectEraser._isAccept true",
                       "picture First/Over: ObjectEraser._ratio 1.5 is not a number in 0..1",
                       "picture First/NoCollider: needs a BoxCollider2D",
                       "picture First/WrongSize: BoxCollider2D.size [1, 1] (offset [0, 0]) does not cover",
                       "picture First/WrongSize: is scaled or turned",
                       "picture First/WrongSize: its Animator must start disabled",
                       "picture First/NoSprite: ObjectEraser._transform 'First/Nothing' points at nothing",
                       "picture First/NoSprite: needs a SpriteRenderer with a sprite",
                       "picture First/NoSprite: has a HintObject but no Animator",
                       "picture First/Unreadable: the pixels of sprite",
                       "no LevelSolution"]:
            self.assertTrue(any(wanted in line for line in lines), f"{wanted!r} not in {lines}")
        # The pictures that are right say nothing.
        self.assertFalse(any("First/Over: needs" in line for line in lines), lines)


class EraseModeContractTest(unittest.TestCase):
    def test_every_broken_rule_is_named(self):
        run = subprocess.run([sys.executable, CHECKER, ERASE_MODE_FIXTURE], capture_output=True, text=True)
        lines = run.stdout.splitlines()
        self.assertEqual(run.returncode, 1, lines)
        for line in lines:
            self.assertTrue(line.startswith(ERASE_MODE_FIXTURE + ": "), line)
        for wanted in ["LevelControl._questEN is missing or empty",
                       "LevelControl._contentObj 'Pictures' points at nothing",
                       "no picture has ObjectEraser._isAccept true",
                       "LevelSolution.wrong needs at least 2 strokes",
                       "LevelSolution.difficulty 7 is not a whole number from 1 to 5"]:
            self.assertTrue(any(wanted in line for line in lines), f"{wanted!r} not in {lines}")
        # Judged as an erase-mode level, not as a gameplay level without its LevelManager.
        self.assertFalse(any("LevelManager" in line for line in lines), lines)

    def test_a_gap_in_the_numbers_is_named(self):
        with tempfile.TemporaryDirectory() as assets:
            for n in (0, 2):
                shutil.copy(os.path.join(ROOT, "assets", f"Level_2_{n}.json"), assets)
            run = subprocess.run([sys.executable, CHECKER, "--assets", assets], capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertIn("Level_2_1.json: is missing: the erase-mode levels after 0 can never be reached",
                      run.stdout)


if __name__ == "__main__":
    unittest.main()
