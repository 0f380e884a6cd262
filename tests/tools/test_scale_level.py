"""Growing a whole level: every world measure moves about the picture's centre together."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), os.pardir, os.pardir))
TOOL = os.path.join(ROOT, "tools", "scale_level.py")
CENTRE = (0.0, 0.5)


def scaled_copy(level, factor, *extra, svg=None, clip=None):
    """The tool's run and the scaled template; with `svg`, also that SVG's scaled text, with
    `clip` that animation clip instead."""
    tmp = tempfile.mkdtemp()
    os.makedirs(os.path.join(tmp, "Levels"))
    shutil.copy(os.path.join(ROOT, "assets", "Levels", f"Level{level}.json"), os.path.join(tmp, "Levels"))
    sprites = os.path.join("Sprites", "Levels", f"Level{level}")
    shutil.copytree(os.path.join(ROOT, "assets", sprites), os.path.join(tmp, sprites))
    shutil.copytree(os.path.join(ROOT, "assets", "Animations"), os.path.join(tmp, "Animations"))
    run = subprocess.run([sys.executable, TOOL, str(level), str(factor), "--assets", tmp, *extra],
                         capture_output=True, text=True)
    with open(os.path.join(tmp, "Levels", f"Level{level}.json")) as f:
        text = f.read()
    drawing = None
    if svg:
        with open(os.path.join(tmp, sprites, svg)) as f:
            drawing = f.read()
    if clip:
        with open(os.path.join(tmp, "Animations", clip + ".json")) as f:
            drawing = json.load(f)
    shutil.rmtree(tmp)
    return run, json.loads(text) if run.returncode == 0 else None, drawing


def child(node, name):
    return next(c for c in node["children"] if c["name"] == name)


def solution(root):
    return next(c for c in root["components"] if c["type"] == "LevelSolution")


class ScaleLevel(unittest.TestCase):
    def test_level_14_grows_as_one_piece(self):
        with open(os.path.join(ROOT, "assets", "Levels", "Level14.json")) as f:
            before = json.load(f)
        run, after, _ = scaled_copy(14, 1.2)
        self.assertEqual(run.returncode, 0, run.stderr)

        def grown(p):
            return [CENTRE[i] + 1.2 * (p[i] - CENTRE[i]) for i in (0, 1)]
        self.assertAlmostEqual(child(after, "First")["scale"][0], 1.2 * child(before, "First").get("scale", [1])[0], 3)
        for a, b in zip(grown(child(before, "First")["position"]), child(after, "First")["position"]):
            self.assertAlmostEqual(a, b, places=3)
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

    def test_search_level_moves_with_sharper_textures(self):
        """Textures grow with the level, so no scale changes; kept rows and the glass's rest stay."""
        with open(os.path.join(ROOT, "assets", "Levels", "Level7.json")) as f:
            before = json.load(f)
        rest = solution(before)["strokes"][0]["points"][0]
        run, after, svg = scaled_copy(7, 1.125, "--to", "0", "0", "--svg-factor", "1.125",
                                      "--keep", "Destination", "--keep-point", *map(str, rest),
                                      svg="Item1.svg")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertNotIn("scale", child(after, "First"))
        for a, b, centre in zip(child(before, "First")["position"], child(after, "First")["position"], (0, 0.5)):
            self.assertAlmostEqual(1.125 * (a - centre), b, places=2)
        item_before, item_after = child(child(before, "Items"), "Item1"), child(child(after, "Items"), "Item1")
        for a, b, centre in zip(item_before["position"], item_after["position"], (0, 0.5)):
            self.assertAlmostEqual(1.125 * (a - centre), b, places=2)
        def radius(item):
            return next(c["radius"] for c in item["components"] if c["type"] == "CircleCollider2D")
        self.assertAlmostEqual(radius(item_after), 1.125 * radius(item_before), places=3)
        self.assertEqual(child(after, "Destination"), child(before, "Destination"))
        self.assertEqual(solution(after)["strokes"][0]["points"][0], rest)
        # The glass rides 1.1 up and left of the finger: its path grows, not the finger's.
        finger, moved = solution(before)["strokes"][0]["points"][1], solution(after)["strokes"][0]["points"][1]
        for a, b, lead, centre in zip(finger, moved, (-1.1, 1.1), (0, 0.5)):
            self.assertAlmostEqual(1.125 * (a + lead - centre) - lead, b, places=2)
        with open(os.path.join(ROOT, "assets", "Sprites", "Levels", "Level7", "Item1.svg")) as f:
            size = re.search(r'width="(\d+)" height="(\d+)" (viewBox="[^"]*")', f.read())
        self.assertIn(f'width="{round(1.125 * int(size[1]))}" height="{round(1.125 * int(size[2]))}" {size[3]}', svg)

    def test_erasable_picture_box_keeps_covering_its_pixels(self):
        run, after, svg = scaled_copy(13, 1.125, "--to", "0", "0", "--svg-factor", "1.125", svg="CloudLeft.svg")
        self.assertEqual(run.returncode, 0, run.stderr)
        width, height = (int(v) for v in re.search(r'width="(\d+)" height="(\d+)"', svg).groups())
        cloud = child(child(after, "First"), "CloudLeft")
        box = next(c for c in cloud["components"] if c["type"] == "BoxCollider2D")
        self.assertEqual(box["size"], [width / 100, height / 100])
        self.assertNotIn("scale", cloud)

    def test_win_clip_moves_with_what_it_drives(self):
        run, after, clip = scaled_copy(13, 1.125, "--to", "0", "0", "--svg-factor", "1.125", clip="Level13Win")
        self.assertEqual(run.returncode, 0, run.stderr)
        umbrella = child(child(child(after, "Anim"), "Card"), "Umbrella")
        keys = next(c["keys"] for c in clip["curves"]
                    if c["path"] == "Card/Umbrella" and c["property"] == "localPosition")
        self.assertEqual(keys[0][1], umbrella["position"])
        _, again, _ = scaled_copy(13, 1.125, "--to", "0", "0", "--svg-factor", "1.125", "--clips-only")
        with open(os.path.join(ROOT, "assets", "Levels", "Level13.json")) as f:
            self.assertEqual(again, json.load(f))

    def test_win_animation_of_a_glass_level_moves_with_what_it_moves(self):
        """Level 12's kitten jumps from where it hides: the clip's keys follow the grown level."""
        run, after, clip = scaled_copy(12, 1.125, "--to", "0", "0", "--svg-factor", "1.125",
                                       clip="Level12WinAnimation")
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(os.path.join(ROOT, "assets", "Animations", "Level12WinAnimation.json")) as f:
            before = json.load(f)
        kitten = child(child(after, "Contents"), "Target")
        def jump(animation):
            return next(c for c in animation["curves"] if c["property"] == "localPosition")["keys"]
        self.assertEqual(jump(clip)[0][1], kitten["position"])
        self.assertAlmostEqual(jump(clip)[1][1][1], 1.125 * (jump(before)[1][1][1] - 0.5), places=2)

    def test_sprite_under_a_placed_object_grows_with_the_level(self):
        """A lamp placed on the picture, its light a sprite of its own: the light's scale makes up
        what its texture does not grow, as a layer's does."""
        tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, tmp)
        os.makedirs(os.path.join(tmp, "Levels"))
        lamp = {"name": "Lamp", "position": [1.0, 2.5],
                "children": [{"name": "Light", "position": [0.0, 1.0],
                              "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Game/Dot"}]}]}
        with open(os.path.join(tmp, "Levels", "Level900.json"), "w") as f:
            json.dump({"name": "Level900", "children": [lamp]}, f)
        run = subprocess.run([sys.executable, TOOL, "900", "1.5", "--to", "0", "0", "--svg-factor", "1.2",
                              "--assets", tmp], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(os.path.join(tmp, "Levels", "Level900.json")) as f:
            lamp = child(json.load(f), "Lamp")
        self.assertEqual(lamp["position"], [1.5, 3.0])
        light = child(lamp, "Light")
        self.assertEqual(light["position"], [0.0, 1.5])
        self.assertEqual(light["scale"], [1.25, 1.25])  # 1.5 in all, 1.2 of it from the texture

    def test_svg_without_size_is_refused(self):
        tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, tmp)
        os.makedirs(os.path.join(tmp, "Levels"))
        os.makedirs(os.path.join(tmp, "Sprites", "Levels", "Level7"))
        shutil.copy(os.path.join(ROOT, "assets", "Levels", "Level7.json"), os.path.join(tmp, "Levels"))
        with open(os.path.join(tmp, "Sprites", "Levels", "Level7", "Before.svg"), "w") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>')
        run = subprocess.run([sys.executable, TOOL, "7", "1.1", "--svg-factor", "1.1", "--assets", tmp],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 2)
        self.assertIn("declares no width and height", run.stderr)

if __name__ == "__main__":
    unittest.main()
