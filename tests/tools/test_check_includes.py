"""The include checker's rules, on small source trees written for each case."""
import os
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), os.pardir, os.pardir))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import check_includes  # noqa: E402


def check_floor_cases(test, cases):
    """cases: (including file, included header, allowed)."""
    for source, target, allowed in cases:
        with test.subTest(source=source, target=target):
            found = problems_of({source: [target], "src/" + target: []})
            test.assertEqual(found == [], allowed, found)
            if not allowed:
                test.assertIn("from a floor above it", found[0])


def problems_of(files):
    """files: {"src/game/A.cpp": ["game/B.h", "<SDL.h>"]} -> the checker's lines."""
    with tempfile.TemporaryDirectory() as root:
        for rel, includes in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                for target in includes:
                    f.write(f"#include {target if target.startswith('<') else chr(34) + target + chr(34)}\n")
        return list(check_includes.problems(root))


class LibrariesAndEngine(unittest.TestCase):
    def test_library_headers_stay_in_engine_sources(self):
        cases = [
            ({"src/game/A.cpp": ["<SDL.h>"]}, "engine's to include"),
            ({"src/platform/render/A.h": ["<box2d/box2d.h>"]}, "public engine header"),
            ({"src/platform/render/detail/A.h": ["<SDL.h>"]}, None),
            ({"src/platform/render/A.cpp": ["<curl/curl.h>"]}, None),
            ({"src/platform/core/A.cpp": ["game/GameManager.h"]}, "from above it"),
            ({"src/modes/A.cpp": ["platform/core/SceneGraph.h"]}, "internal to the engine"),
        ]
        for files, expected in cases:
            with self.subTest(files=files):
                found = problems_of(files)
                if expected is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertIn(expected, found[0])


class EngineFloors(unittest.TestCase):
    def test_an_engine_folder_includes_only_the_floors_below(self):
        cases = [
            ("src/platform/assets/Preloader.cpp", "platform/render/Sprite.h", False),
            ("src/platform/assets/Preloader.cpp", "platform/sdk/net/BackgroundJobs.h", False),
            ("src/platform/backend/headless/HeadlessRunner.h", "platform/script/ScriptPlayer.h", False),
            ("src/platform/script/ScriptPlayer.h", "platform/backend/FrameDriver.h", True),
            ("src/platform/render/Preloader.cpp", "platform/assets/Resources.h", True),
        ]
        check_floor_cases(self, cases)


class Floors(unittest.TestCase):
    def test_a_folder_includes_only_its_own_floor_and_below(self):
        cases = [
            ("src/erase/Eraser.cpp", "game/GamePlayManager.h", False),
            ("src/erase/Eraser.cpp", "names/Constant.h", True),
            ("src/effects/UILogin7Day.cpp", "game/GameManager.h", False),
            ("src/effects/UILogin7Day.cpp", "services/AppServiceLink.h", True),
            ("src/services/Tracker.cpp", "effects/A.h", False),
            ("src/game/EscapeManager.cpp", "erase_mode/GameManagerModeDelete.h", False),
            ("src/erase_mode/A.cpp", "game/RatePopup.h", True),
            ("src/modes/DrawLine.cpp", "game/GamePlayManager.h", True),
            ("src/app/main.cpp", "erase_mode/A.h", True),
        ]
        check_floor_cases(self, cases)


class Circles(unittest.TestCase):
    def test_a_circle_across_folders_is_named_with_its_classes(self):
        found = problems_of({
            "src/erase/Eraser.h": [],
            "src/erase/Eraser.cpp": ["erase/Eraser.h", "game/Play.h"],
            "src/game/Play.h": [],
            "src/game/PlayDelete.cpp": ["game/Play.h", "modes/Level.h"],
            "src/modes/Level.h": [],
            "src/modes/Level.cpp": ["erase/Eraser.h"],
        })
        circle = [line for line in found if "circle" in line]
        self.assertEqual(circle, ["src/: these classes include each other in a circle: "
                                  "erase/Eraser, game/Play, modes/Level"])

    def test_the_documented_pair_and_circles_inside_a_folder_pass(self):
        found = problems_of({
            "src/game/GamePlayManager.h": [],
            "src/game/GamePlayManager.cpp": ["modes/LevelManager.h"],
            "src/modes/LevelManager.h": [],
            "src/modes/LevelManager.cpp": ["game/GamePlayManager.h", "modes/Point.h"],
            "src/modes/Point.h": [],
            "src/modes/Point.cpp": ["modes/LevelManager.h"],
        })
        self.assertEqual(found, [])

    def test_the_pair_does_not_carry_a_third_class_around_the_circle(self):
        found = problems_of({
            "src/game/GamePlayManager.h": [],
            "src/game/GamePlayManager.cpp": ["modes/LevelManager.h"],
            "src/modes/LevelManager.h": [],
            "src/modes/LevelManager.cpp": ["game/GamePlayManager.h", "game/Sounds.h"],
            "src/game/Sounds.h": [],
            "src/game/Sounds.cpp": ["modes/LevelManager.h"],
        })
        self.assertEqual(found, ["src/: these classes include each other in a circle: "
                                 "game/Sounds, modes/LevelManager"])


if __name__ == "__main__":
    unittest.main()
