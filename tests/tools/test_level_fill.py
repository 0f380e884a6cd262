"""Every card fills the play column at one size: the band, the centring and the HUD rows."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), os.pardir, os.pardir, "tools"))
import level_fill  # noqa: E402


def problems(box, vertical=True):
    found = []
    level_fill.check_fill(box, found.append, vertical)
    return found


class PictureFills(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("the grown card", (-4.44, -4.44, 4.44, 4.44), True, []),
            ("the old 800 px card", (-3.96, -3.46, 3.96, 4.46), True, ["7.92 units wide"]),
            ("a card wider than the column", (-4.6, -4.4, 4.6, 4.4), True, ["9.20 units wide"]),
            ("off the middle", (-4.3, -4.44, 4.6, 4.44), True, ["middle is at x 0.15"]),
            ("under the hint row", (-4.44, -3.9, 4.44, 4.98), True, ["beyond the play area"]),
            ("an erase-mode card, placed by its scene", (-4.44, -3.9, 4.44, 4.98), False, []),
        ]
        for label, box, vertical, expected in cases:
            with self.subTest(label):
                found = problems(box, vertical)
                self.assertEqual(len(found), len(expected), found)
                for text, problem in zip(expected, found):
                    self.assertIn(text, problem)

    def test_a_level_without_pictures_is_left_to_the_other_rules(self):
        self.assertEqual(problems(None), [])


if __name__ == "__main__":
    unittest.main()
