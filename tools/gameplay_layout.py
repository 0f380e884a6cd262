"""The gameplay scene's layout around the picture as the game reads it, for the level tools:
where both glasses rest at each set-up and where a Search level's slot row goes
(`GamePlayManager.glassRest` and `slotRow` in assets/scenes/GamePlay.json)."""
import json
import os

SCENE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                     "assets", "scenes", "GamePlay.json")
OFFSET = (-1.1, 1.1)  # a glass rides up and to the left of the finger (MoveGlass.Offset)


def _manager():
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    for node in scene["objects"]:
        for component in node.get("components", []):
            if component.get("type") == "GamePlayManager":
                return component
    raise ValueError(f"{SCENE}: no GamePlayManager")


_MANAGER = _manager()
GLASS_REST = tuple(_MANAGER["glassRest"])
SLOT_ROW = tuple(_MANAGER["slotRow"])
# Where a glass answer starts: the finger point of the glass's rest, so the glass does not jump.
FINGER_AT_REST = (round(GLASS_REST[0] - OFFSET[0], 3), round(GLASS_REST[1] - OFFSET[1], 3))
