#!/usr/bin/env python3
"""Popup input table: opens each full-screen popup over a level of each kind of play and plays
the level's solution over it. Nothing under a popup may take the pointer: the level stays
unsolved and nothing is stored; once the popup is gone the same solution wins.

usage: popup_input_table.py RIDDLEBOX FIXTURES [CASE ...]
"""
import os
import subprocess
import sys
import tempfile

# How each popup is opened, when it shows, and how it goes away (script lines, from time 0).
# `at`: when the popup shows; `held`: a time by which the solution played over the popup is over and the popup still shows.
POPUPS = {
    "quit": dict(flags=[], open=["at 0.5 click ClickButtonSetting", "at 1.3 click OpenPopupQuit"],
                 shown="popupQuit", at=1.6, held=8, close=["at 8.2 click ClosePopupQuit"]),
    # The rewarded video's card; a first Drag level shows its hint by itself, without the button.
    "video": dict(flags=["--settings", "{fixtures}/settings/always_fill.json"],
                  open=["at 3 click HintButton"], shown="HouseAdCard", at=3.1, held=5.8, close=[],
                  skip={"drag"}),
}
# A level of each kind of play, none with a first-visit tutorial.
LEVELS = {"draw": 4, "drag": 15, "delete": 16, "search": 11, "xray": 12}


def script(popup):
    lines = list(popup["open"])
    lines += [f"at {popup['at']} expect active {popup['shown']} true",
              f"at {popup['at']} autoplay",
              f"at {popup['held']} expect active {popup['shown']} true",
              f"at {popup['held']} expect field GamePlayManager.gameState Playing",
              f"at {popup['held']} expect pref MaxLevel absent"]
    lines += popup["close"]
    lines += ["at 9 autoplay", "at 20 expect field GamePlayManager.gameState Win"]
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    game, fixtures, wanted = sys.argv[1], sys.argv[2], set(sys.argv[3:])
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for popup_name, popup in POPUPS.items():
            for kind, level in LEVELS.items():
                name = f"{popup_name}.{kind}"
                if kind in popup.get("skip", ()) or (wanted and name not in wanted):
                    continue
                path = os.path.join(work, name + ".script")
                with open(path, "w") as f:
                    f.write(script(popup))
                flags = [flag.format(fixtures=fixtures) for flag in popup["flags"]]
                result = subprocess.run(
                    [game, "--headless", "--seed", "1", "--scene", "GamePlay", "--level",
                     str(level), "--script", path] + flags,
                    capture_output=True, text=True, errors="replace", timeout=120)
                problems = [line for line in result.stderr.splitlines() if "failed" in line]
                if result.returncode == 0 and not problems:
                    print(f"ok    {name}")
                    continue
                failures += 1
                print(f"FAIL  {name} (exit {result.returncode})")
                for line in problems or result.stderr.splitlines()[-5:]:
                    print("      " + line)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
