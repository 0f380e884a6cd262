"""The text contrast rule on small scenes: a text, its panels, the camera behind them."""
import json
import os
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), os.pardir, os.pardir))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import check_contrast  # noqa: E402


def scene(text_colour, panel=None, background="#F2E9E4"):
    box = {"name": "Box", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                           "sizeDelta": [900, 200]}], "children": []}
    if panel is not None:
        box["children"].append({"name": "Back", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": panel}]})
    box["children"].append({"name": "Label", "components": [{"type": "Text", "text": "Hello", "color": text_colour}]})
    return {"objects": [{"name": "Camera", "components": [{"type": "Camera", "backgroundColor": background}]},
                        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [box]}]}


def problems(doc):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "Scene.json")
        with open(path, "w") as f:
            json.dump(doc, f)
        found = []
        check_contrast.check_scene(path, found)
        return found


class Contrast(unittest.TestCase):
    def test_the_wcag_ratio(self):
        self.assertAlmostEqual(21.0, check_contrast.ratio((0, 0, 0), (1, 1, 1)), places=3)
        self.assertAlmostEqual(1.0, check_contrast.ratio((0.3, 0.3, 0.3), (0.3, 0.3, 0.3)))

    def test_cases(self):
        cases = [
            ("grey footer on the light background", scene("#8D99AE"), 1),
            ("dark footer on the light background", scene("#4A4E69"), 0),
            ("yellow on a see-through black box", scene("#FFD166", [0, 0, 0, 0.45]), 1),
            ("yellow on a nearly opaque navy box", scene("#FFD166", [0.17, 0.18, 0.26, 0.92]), 0),
            ("dark on an opaque yellow button", scene("#2B2D42", "#FFD166"), 0),
        ]
        for name, doc, count in cases:
            with self.subTest(name):
                self.assertEqual(count, len(problems(doc)), problems(doc))

    def test_the_shipped_scenes_read(self):
        self.assertEqual(0, check_contrast.main([]))


if __name__ == "__main__":
    unittest.main()
