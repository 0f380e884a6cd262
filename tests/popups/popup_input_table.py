#!/usr/bin/env python3
"""Popup input table: opens each full-screen popup of the gameplay scene (quit, rating,
interstitial, rewarded video) and tries what lies under it. Nothing under a popup may take the
pointer: a level of each kind of play, its solution played over the popup, stays unsolved and
nothing is stored (and once the popup is gone the same solution wins); MENU and NEXT under it do
nothing.

usage: popup_input_table.py RIDDLEBOX FIXTURES [CASE ...]
"""
import os
import subprocess
import sys
import tempfile

# How each popup is opened (script lines from time 0) and the flags it needs; `at`: when it
# shows; `held`: a time by which a solution played over it is over and it still shows; `close`:
# how it goes away, if it does not by itself.
POPUPS = {
    "quit": dict(flags=[], level=4,
                 open=["at 0.5 click ClickButtonSetting", "at 1.3 click OpenPopupQuit"],
                 shown="popupQuit", at=1.6, held=8, close=["at 8.2 click ClosePopupQuit"]),
    # The rewarded video's card; a first Drag level shows its hint by itself, without the button.
    "video": dict(flags=["--settings", "{fixtures}/settings/always_fill.json"], level=4,
                  open=["at 3 click HintButton"], shown="HouseAdCard", at=3.1, held=5.8,
                  close=[], skip={"drag"}),
    # Shown by a win, so only the controls under them are tried.
    "rate": dict(flags=["--settings", "{fixtures}/settings/no_fill.json"], level=10,
                 open=["at 0.5 autoplay"], shown="popupRate", at=12, held=12.8, play=False),
    "interstitial": dict(flags=["--settings", "{fixtures}/settings/always_fill.json"], level=3,
                         open=["at 0.3 autoplay", "at 8 click NextButton"], shown="HouseAdCard",
                         at=8.3, held=9.2, play=False),
}
# A level of each kind of play, none with a first-visit tutorial.
LEVELS = {"draw": 4, "drag": 15, "delete": 16, "search": 11, "xray": 12}


def play_script(popup):
    """The level's solution over the popup, then again once it has gone."""
    lines = list(popup["open"])
    lines += [f"at {popup['at']} expect active {popup['shown']} true",
              f"at {popup['at']} autoplay",
              f"at {popup['held']} expect active {popup['shown']} true",
              f"at {popup['held']} expect field GamePlayManager.gameState Playing",
              f"at {popup['held']} expect pref MaxLevel absent"]
    lines += popup["close"]
    lines += ["at 9 autoplay", "at 20 expect field GamePlayManager.gameState Win"]
    return "\n".join(lines) + "\n"


def controls_script(popup, level):
    """MENU and NEXT pressed through the popup: the scene stays, the level stays."""
    at, held = popup["at"], popup["held"]
    lines = list(popup["open"])
    lines += [f"at {at} expect active {popup['shown']} true", f"at {at + 0.1:.1f} click MenuButton"]
    if not popup.get("play", True):
        lines.append(f"at {at + 0.3:.1f} click NextButton")
    lines += [f"at {held} expect active {popup['shown']} true",
              f"at {held} expect active TextLevel true",
              f"at {held} expect field GamePlayManager.currentLevel {level}"]
    return "\n".join(lines) + "\n"


def cases():
    for name, popup in POPUPS.items():
        yield f"{name}.controls", popup, popup["level"], controls_script(popup, popup["level"])
        if popup.get("play", True):
            for kind, level in LEVELS.items():
                if kind not in popup.get("skip", ()):
                    yield f"{name}.{kind}", popup, level, play_script(popup)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    game, fixtures, wanted = sys.argv[1], sys.argv[2], set(sys.argv[3:])
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for name, popup, level, text in cases():
            if wanted and name not in wanted:
                continue
            path = os.path.join(work, name + ".script")
            with open(path, "w") as f:
                f.write(text)
            flags = [flag.format(fixtures=fixtures) for flag in popup["flags"]]
            result = subprocess.run(
                [game, "--headless", "--seed", "1", "--scene", "GamePlay", "--level", str(level),
                 "--script", path] + flags,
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
