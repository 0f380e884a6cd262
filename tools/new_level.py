#!/usr/bin/env python3
"""Starts a new main level: the next number's template, placeholder art, and the game told.

usage: tools/new_level.py MODE [--difficulty N] [--quest TEXT]

MODE is Draw, Search, Xray, Drag or Delete. Writes assets/Levels/Level<N>.json (N: one after the
last template) with the mode's skeleton, placeholder SVGs under assets/Sprites/Levels/Level<N>/,
sets GameManager.maxLevel in assets/scenes/Splash.json to N and refreshes the difficulty chart and
the levels-at-a-glance table in docs/levels.md. The placeholders are blank cards (the picture
the 9 x 9-unit card at (0, 0) that every main level shows, drawn in 800 units and declared
900 px), so the level checker names what is left to do: the art, the checkpoints or targets on
it, the answers. Refuses (exit 2) a mode it does not know.
Erase-mode levels are made by tools/make_erase_levels.py.
"""
import argparse
import json
import os
import re
import subprocess
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TOOLS)
sys.path.insert(0, TOOLS)
import level_sequence  # noqa: E402
import level_table  # noqa: E402

CARD = ('<svg xmlns="http://www.w3.org/2000/svg" width="{pw}" height="{ph}" viewBox="0 0 {w} {h}">'
        '<rect x="4" y="4" width="{iw}" height="{ih}" rx="{r}" fill="{fill}" stroke="#2F2B3A" '
        'stroke-width="8"/></svg>\n')
# Art is drawn in the house's units (the picture an 800-unit card) and declared 1.125 times that
# in pixels: the picture is then the 9 x 9 card at (0, 0) that fills the play column, and its
# texture stays 1:1 on a 1080-wide screen.
DECLARED = 1.125
ANCHORS = [{"name": "IconSuccess", "position": [2.8, 3.5]}, {"name": "PosEmoji", "position": [-2.9, 3.5]}]


def card(width, height, fill):
    return CARD.format(w=width, h=height, pw=round(width * DECLARED), ph=round(height * DECLARED),
                       iw=width - 8, ih=height - 8, r=min(44, width // 4), fill=fill)


def layer(name, number, sprite, order=1, active=True, position=(0.0, 0.0)):
    node = {"name": name, "position": list(position),
            "components": [{"type": "SpriteRenderer", "sprite": f"Sprites/Levels/Level{number}/{sprite}",
                            "sortingOrder": order}]}
    if not active:
        node["active"] = False
    return node


def manager(mode, quest, **fields):
    return {"type": "LevelManager", "mode": mode, "typeEmoji": "Like", "iconSuccess": "IconSuccess",
            "posEmoji": "PosEmoji", "anim": None, "textQuest": quest, **fields}


def skeleton(mode, number, quest, difficulty):
    """(template, {sprite name: svg text}) of a new level of the mode."""
    solution = {"type": "LevelSolution", "difficulty": difficulty, "strokes": [], "variants": [], "wrong": []}
    art = {"Before": card(800, 800, "#DDEBD9"), "After": card(800, 800, "#DDEBD9")}
    pictures = [layer("First", number, "Before"), layer("Success", number, "After", active=False)]
    if mode == "Draw":
        fields = {"first": "First", "success": "Success", "hint": "Hint", "hintInstan": "HintInstan",
                  "listWall": ["Walls/WallLeft", "Walls/WallRight", "Walls/WallBottom", "Walls/WallTop"]}
        children = pictures + [{"name": "Hint", "children": [{"name": "P1", "position": [-1.2, 0.0]},
                                                             {"name": "P2", "position": [1.2, 0.0]}]},
                               {"name": "HintInstan"}, {"name": "Walls", "template": "Prefabs/Walls"}]
    elif mode == "Search":
        del art["After"]
        art.update({"Item1": card(80, 80, "#F2C14E"), "Cover1": card(200, 200, "#7A9E7E")})
        fields = {"first": "First", "listObjectItem": ["Items/Item1"], "listObjectRemove": ["Covers/Cover1"],
                  "Destination": "Destination"}
        children = [pictures[0],
                    {"name": "Items", "children": [{
                        "name": "Item1", "tag": "ObjectSearch", "position": [-1.7, 1.1],
                        "components": [{"type": "SpriteRenderer", "sprite": f"Sprites/Levels/Level{number}/Item1",
                                        "sortingOrder": 3},
                                       {"type": "CircleCollider2D", "radius": 0.4, "isTrigger": True},
                                       {"type": "ItemSearch"}]}]},
                    {"name": "Covers", "children": [layer("Cover1", number, "Cover1", 5, position=(-1.7, 1.1))]},
                    # The gameplay scene lays the slot row out below the card.
                    {"name": "Destination", "children": [{
                        "name": "Slot1", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Game/Slot",
                                                         "sortingOrder": 2}]}]}]
    elif mode == "Xray":
        art.update({"Target": card(80, 80, "#F2C14E"), "Cover1": card(200, 200, "#7A9E7E"),
                    "Cover2": card(200, 200, "#7A9E7E")})
        cover = layer("Cover1", number, "Cover1", 5, position=(-1.7, 1.1))
        other = layer("Cover2", number, "Cover2", 5, position=(1.7, 1.1))
        for c in (cover, other):
            c["components"][0]["maskInteraction"] = "VisibleOutsideMask"
        fields = {"first": "First", "success": "Success", "itemXray": "Contents/Target",
                  "listObjectRemove_Xray": ["Covers/Cover1", "Covers/Cover2"], "posSuccessXray": "PosSuccessXray"}
        children = pictures + [
            {"name": "Contents", "children": [{
                "name": "Target", "tag": "ObjectSearch", "position": [-1.7, 1.1],
                "components": [{"type": "SpriteRenderer", "sprite": f"Sprites/Levels/Level{number}/Target",
                                "sortingOrder": 3},
                               {"type": "CircleCollider2D", "radius": 0.4, "isTrigger": True}, {"type": "ItemSearch"}]}]},
            {"name": "Covers", "children": [cover, other]}, {"name": "PosSuccessXray", "position": [-1.7, 1.1]}]
    elif mode == "Drag":
        art["Item"] = card(120, 120, "#F2C14E")
        fields = {"first": "First", "success": "Success", "posSuccessDrag": "Target", "itemDrag": "Item",
                  "hideItem": True}
        item = layer("Item", number, "Item", 4, position=(-2.8, -3.4))
        item["components"].append({"type": "ItemDrag", "smoothFollow": 0.25})
        children = pictures + [item, {"name": "Target", "position": [1.7, 1.7]}]
    else:  # Delete
        art = {"Card": card(800, 800, "#DDEBD9"), "Picture1": card(200, 200, "#B8A1D9")}
        fields = {"first": "First", "success": "Success"}
        picture = layer("Picture1", number, "Picture1", 2, position=(0.0, 1.1))
        picture["components"] += [{"type": "BoxCollider2D", "size": [2 * DECLARED, 2 * DECLARED]},
                                  {"type": "ObjectEraser", "_isAccept": True, "_ratio": 0.5,
                                   "_transform": "First/Picture1"},
                                  {"type": "HintObject"},
                                  {"type": "Animator", "enabled": False, "states": {"Hint": "Animations/EraseHint"}}]
        children = [layer("Card", number, "Card"), {"name": "First", "children": [picture]},
                    {"name": "Success", "active": False, "children": []}]
    return {"name": f"Level{number}", "components": [manager(mode, quest, **fields), solution],
            "children": children + ANCHORS}, art


def set_max_level(scene_path, number):
    with open(scene_path, encoding="utf-8") as f:
        text = f.read()
    updated, count = re.subn(r'("maxLevel"\s*:\s*)\d+', rf"\g<1>{number}", text, count=1)
    if count != 1:
        raise SystemExit(f"new_level: no maxLevel in {scene_path}")
    with open(scene_path, "w", encoding="utf-8") as f:
        f.write(updated)


def refresh_chart(doc_path, assets):
    """Replaces the difficulty chart in the level guide with the templates' own."""
    with open(doc_path, encoding="utf-8") as f:
        text = f.read()
    chart = level_sequence.difficulty_chart(level_sequence.shipped_difficulties(assets))
    updated, count = re.subn(r"```\n5 [^`]*?```", lambda _: f"```\n{chart}\n```", text, count=1)
    if count == 1:
        with open(doc_path, "w", encoding="utf-8") as f:
            f.write(updated)
    return count == 1


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("mode", choices=["Draw", "Search", "Xray", "Drag", "Delete"])
    parser.add_argument("--difficulty", type=int, default=3, choices=range(1, 6))
    parser.add_argument("--quest", default="Say what the player should do")
    parser.add_argument("--root", default=ROOT, help=argparse.SUPPRESS)  # tests work on a copy
    args = parser.parse_args(argv)
    assets = os.path.join(args.root, "assets")
    numbers = [int(m.group(1)) for f in os.listdir(os.path.join(assets, "Levels"))
               if (m := re.fullmatch(r"Level(\d+)\.json", f))]
    number = max(numbers, default=0) + 1
    template, art = skeleton(args.mode, number, args.quest, args.difficulty)
    sprites = os.path.join(assets, "Sprites", "Levels", f"Level{number}")
    os.makedirs(sprites, exist_ok=True)
    for name, svg in art.items():
        with open(os.path.join(sprites, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg)
    path = os.path.join(assets, "Levels", f"Level{number}.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(template, f, indent=2)
        f.write("\n")
    subprocess.run([sys.executable, os.path.join(TOOLS, "format_json.py"), path], check=True)
    set_max_level(os.path.join(assets, "scenes", "Splash.json"), number)
    charted = refresh_chart(os.path.join(args.root, "docs", "levels.md"), assets)
    level_table.write(os.path.join(args.root, "docs", "levels.md"), assets)
    print(f"new_level: {os.path.relpath(path, args.root)} ({args.mode}), art in "
          f"{os.path.relpath(sprites, args.root)}/, maxLevel {number}"
          + ("" if charted else "; no difficulty chart found in docs/levels.md"))
    print("next: draw the art, place the logic on it, author the answers; "
          "python3 tools/check_levels.py names what is left")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
