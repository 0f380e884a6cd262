#!/usr/bin/env python3
"""tools/check_levels.py on broken level fixtures: each names the level and the wrong field."""
import os
import subprocess
import sys
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir)
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "levels")


def check(name):
    path = os.path.join(FIXTURES, name + ".json")
    run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "check_levels.py"), path],
                         capture_output=True, text=True)
    return run.returncode, run.stdout.splitlines()


class CheckLevelsTest(unittest.TestCase):
    def expect(self, name, *wanted):
        status, lines = check(name)
        self.assertEqual(status, 1, lines)
        for line in lines:
            self.assertTrue(line.startswith(os.path.join(FIXTURES, name + ".json") + ": "), line)
        for text in wanted:
            self.assertTrue(any(text in line for line in lines), f"{text!r} not in {lines}")
        return lines

    def test_search_with_fewer_slots_than_items(self):
        self.expect("SearchFewSlots", "Destination has 2 slot(s) for 3 item(s)",
                    "item 'Item3' has no ItemSearch",
                    "LevelSolution.variants has 0 answer(s): write at least 2")

    def test_search_answers_replayed_through_the_lagging_glass(self):
        self.expect("SearchCarelessAnswers",
                    "the solution's glass misses item 'Right'",
                    "wrong 1 finds 2 of 2 item(s)",   # would win
                    "wrong 2 finds 0 of 2 item(s)",   # proves nothing about the items
                    "wrong 3 passes the edge of Right")

    def test_xray_cover_that_the_glass_cannot_see_through(self):
        self.expect("XrayPlainCover", "cover 'Cover' must be drawn VisibleOutsideMask",
                    "LevelManager.posSuccessXray is not set", "lies under the glass's rest")

    def test_xray_answers_replayed_through_the_lagging_glass(self):
        self.expect("XrayCarelessAnswers",
                    "the solution's glass misses item 'Target'",
                    "wrong 1 touches the target 'Target'",       # would win
                    "wrong 2 never brings the glass over Decoy2",  # proves nothing about that cover
                    "wrong 3 passes the edge of the target 'Target'")

    def test_drag_item_without_its_component_and_too_close(self):
        self.expect("DragTooClose", "the drag item 'Item' has no ItemDrag",
                    "starts 1.41 from its target", "no LevelSolution")

    def test_drag_answers_must_prove_what_they_claim(self):
        cases = {
            "DragAnswersProveNothing": ("the solution leaves the item 2.50 from its target",
                                        "wrong 1 never passes within 1.5 of the target",
                                        "wrong 2 presses 2.00 from the drag item: it must pick the item up"),
            "DragAnswersThatWin": ("the solution presses 2.00 from the drag item",
                                   "wrong 1 presses 0.50 from the drag item",
                                   "wrong 2 carries the item within 0.19 of its target"),
        }
        for name, wanted in cases.items():
            with self.subTest(name):
                self.expect(name, *wanted)

    def test_the_shipped_levels_pass(self):
        run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "check_levels.py")],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout)


if __name__ == "__main__":
    unittest.main()
