#!/usr/bin/env python3
"""tools/careless.py: the script it writes for a strategy and how it reads the game's verdict."""
import os
import stat
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "tools"))
import careless  # noqa: E402


def level(prelude=()):
    return careless.Level("draw", 3, "Level3.json", ["--level", "3"], "GamePlayManager", list(prelude))


class ScriptTest(unittest.TestCase):
    def test_gestures_queue_and_the_verdict_waits_for_the_last(self):
        lines, end = careless.shifted(["at 0 path 2 world 0 0 world 1 1", "at 0.5 path 1 10 10 20 20",
                                       "at 5 tap 1 1"], 0.6)
        self.assertEqual(lines[0], "at 0.600 path 2 world 0 0 world 1 1")
        self.assertEqual(lines[1], "at 1.100 path 1 10 10 20 20")
        self.assertAlmostEqual(end, 5.64)  # the second path ran 2.6..3.6; the tap at 5.6

    def test_prelude_comes_first_and_the_strategy_after_it(self):
        script = careless.script_for(level(["at 0.3 click HintButton"]), ["at 0 path 1 0 0 5 5"]).splitlines()
        self.assertEqual(script[0], "at 0.3 click HintButton")
        self.assertEqual(script[2], "at 0.800 path 1 0 0 5 5")
        self.assertEqual(script[-1], f"at {1.8 + careless.SETTLE:.3f} expect field GamePlayManager.gameState Playing")

    def test_a_line_without_a_time_is_refused(self):
        with self.assertRaises(ValueError):
            careless.shifted(["path 1 0 0 5 5"], 0.6)

    def test_excuses_come_from_any_root_component(self):
        template = {"components": [{"type": "LevelManager"},
                                   {"type": "LevelSolution", "carelessOk": {"loop": "the answer is a loop"}}]}
        self.assertEqual(careless.excuses(template), {"loop": "the answer is a loop"})


class VerdictTest(unittest.TestCase):
    """A stand-in game that exits as the real one does."""

    def verdict(self, status, stderr):
        with tempfile.TemporaryDirectory() as work:
            binary = os.path.join(work, "game")
            with open(binary, "w") as f:
                f.write(f"#!/bin/sh\necho '{stderr}' >&2\nexit {status}\n")
            os.chmod(binary, stat.S_IRWXU)
            return careless.play(binary, level(), "loop", ["at 0 path 1 0 0 5 5"])

    def test_a_strategy_line_without_a_time_is_a_failed_run(self):
        self.assertEqual(careless.play("/bin/true", level(), "loop", ["path 1 0 0 5 5"]),
                         "run failed: not a timed script line: 'path 1 0 0 5 5'")

    def test_verdicts(self):
        cases = [(0, "", "lost"),
                 (1, "x.script:3: at 4s: expect field failed: expected GamePlayManager.gameState Playing, found Win",
                  "won"),
                 (1, "x.script:2: at 1s: expect field failed: expected GamePlayManager.gameState Playing, found Pause",
                  "run failed: x.script:2: at 1s: expect field failed: expected GamePlayManager.gameState Playing, "
                  "found Pause"),
                 (2, "x.script:4: unknown action swipe", "run failed: x.script:4: unknown action swipe")]
        for status, stderr, want in cases:
            with self.subTest(status=status, stderr=stderr):
                self.assertEqual(self.verdict(status, stderr), want)


if __name__ == "__main__":
    unittest.main()
