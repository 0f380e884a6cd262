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
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "levels")
FIXTURE = os.path.join(FIXTURES, "DeleteBroken.json")
ERASE_MODE_FIXTURE = os.path.join(FIXTURES, "EraseModeBroken.json")
SWIPE_MISSING = "LevelSolution.wrong has no straight swipe across the whole picture"
TOO_FEW = "LevelSolution.wrong has 1 stroke(s)"
SPARES_MISSED = "no straight swipe crosses a picture to spare"


def problems(*args):
    run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "check_levels.py"), *args],
                         capture_output=True, text=True)
    return run.returncode, run.stdout.splitlines()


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


    def test_careless_strokes_a_level_with_pictures_to_spare_must_prove(self):
        # (fixture, problems it must name, problems it must not)
        cases = [("DeleteOneWrong", [TOO_FEW, SWIPE_MISSING], []),
                 ("DeleteBentSwipe", [SWIPE_MISSING], ["LevelSolution.wrong has 2", SPARES_MISSED]),
                 ("DeleteSwipeMissesSpares", [SPARES_MISSED], [SWIPE_MISSING, TOO_FEW])]
        for name, wanted, unwanted in cases:
            with self.subTest(name):
                status, lines = problems(os.path.join(FIXTURES, name + ".json"))
                self.assertEqual(status, 1, lines)
                for text in wanted:
                    self.assertTrue(any(text in line for line in lines), f"{text!r} not in {lines}")
                for text in unwanted:
                    self.assertFalse(any(text in line for line in lines), lines)

    def test_a_level_with_nothing_to_spare_needs_no_careless_strokes(self):
        # One rock to rub and nothing else: there is nothing a swipe could spoil.
        status, lines = problems(os.path.join(FIXTURES, "DeleteNothingToSpare.json"))
        self.assertEqual(status, 0, lines)

    def test_hints_mark_only_the_answer_and_the_answer_has_variants(self):
        status, lines = problems(os.path.join(FIXTURES, "DeleteHintMarksSpare.json"))
        self.assertEqual(status, 1, lines)
        for wanted in ["picture First/Left: a picture to erase has no HintObject",
                       "picture First/Right: a picture to spare has a HintObject",
                       "LevelSolution.variants has 1 stroke(s)"]:
            self.assertTrue(any(wanted in line for line in lines), f"{wanted!r} not in {lines}")


class EraseModeContractTest(unittest.TestCase):
    def test_every_broken_rule_is_named(self):
        status, lines = problems(ERASE_MODE_FIXTURE)
        self.assertEqual(status, 1, lines)
        for line in lines:
            self.assertTrue(line.startswith(ERASE_MODE_FIXTURE + ": "), line)
        for wanted in ["LevelControl._questEN is missing or empty",
                       "LevelControl._contentObj 'Pictures' points at nothing",
                       "no picture has ObjectEraser._isAccept true",
                       TOO_FEW,
                       "LevelSolution.difficulty 7 is not a whole number from 1 to 5"]:
            self.assertTrue(any(wanted in line for line in lines), f"{wanted!r} not in {lines}")
        # Judged as an erase-mode level, not as a gameplay level without its LevelManager.
        self.assertFalse(any("LevelManager" in line for line in lines), lines)

    def test_a_gap_in_the_numbers_is_named(self):
        with tempfile.TemporaryDirectory() as assets:
            for n in (0, 2):
                shutil.copy(os.path.join(ROOT, "assets", f"Level_2_{n}.json"), assets)
            status, lines = problems("--assets", assets)
        self.assertEqual(status, 1)
        self.assertTrue(any(line.endswith("Level_2_1.json: is missing: the erase-mode levels after 0 can "
                                          "never be reached") for line in lines), lines)


if __name__ == "__main__":
    unittest.main()
