#!/usr/bin/env python3
"""Replays careless input on every level and fails when it wins one.

usage: careless.py BINARY [--mode MODE] [--level N] [--jobs N]

A player who scribbles, swipes or rubs without reading the quest must not win. Each mode's
strategies live in tools/careless_<mode>.py (MODE: draw, search, xray, drag, delete, erase_mode)
as STRATEGIES, a list of (name, fn) with fn(template, number) -> script lines timed from the
level's start. Every (level, strategy) is one headless run of BINARY that ends by checking that
the level was not won. Prints, per mode, each strategy's count of levels won and which; exits 1
when a strategy wins a level whose LevelSolution (or any root component) has no
"carelessOk": {"<strategy>": "why"} for it, or when a run goes wrong; 2 on a bad command line.
A mode without a module is skipped.
"""
import argparse
import concurrent.futures
import glob
import importlib
import json
import os
import re
import subprocess
import sys
import tempfile

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TOOLS)
sys.path.insert(0, TOOLS)
from check_levels import expand, load_json  # noqa: E402

MODES = ["draw", "search", "xray", "drag", "delete", "erase_mode"]
START = 0.6    # the first frame after the level's set-up
SETTLE = 2.5   # a release is judged, a find flies to its slot, a drop glides, within this
LINE = re.compile(r"^at\s+([0-9.]+)\s+(\S+)(.*)$")


class Level:
    def __init__(self, mode, number, path, flags, state, prelude):
        self.mode, self.number, self.path = mode, number, path
        self.flags, self.state, self.prelude = flags, state, prelude


def _prelude(name):
    path = os.path.join(ROOT, "tests", "levels", name)
    if not os.path.isfile(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def discover_levels():
    levels = []
    for path in glob.glob(os.path.join(ROOT, "assets", "Levels", "Level*.json")):
        number = int(re.search(r"Level(\d+)\.json$", path).group(1))
        manager = next((c for c in load_json(path).get("components", []) if c.get("type") == "LevelManager"), {})
        mode = str(manager.get("mode", "")).lower()
        levels.append(Level(mode, number, path, ["--scene", "GamePlay", "--level", str(number)],
                            "GamePlayManager", _prelude(f"prelude.{number}.script")))
    for path in glob.glob(os.path.join(ROOT, "assets", "Level_2_*.json")):
        number = int(re.search(r"Level_2_(\d+)\.json$", path).group(1))
        levels.append(Level("erase_mode", number, path, ["--scene", "ModeDelete", "--delete-level", str(number)],
                            "GameManagerModeDelete", _prelude(f"delete_prelude.{number}.script")))
    return sorted(levels, key=lambda l: (MODES.index(l.mode) if l.mode in MODES else 99, l.number))


def strategy_modules():
    found = {}
    for mode in MODES:
        if os.path.isfile(os.path.join(TOOLS, f"careless_{mode}.py")):
            found[mode] = importlib.import_module(f"careless_{mode}").STRATEGIES
    return found


def shifted(lines, offset):
    """The strategy's lines moved to start at `offset`, and when its last gesture ends: gestures
    queue (one finger), so a path starts when the one before it is over."""
    out, busy = [], 0.0
    for line in lines:
        m = LINE.match(line.strip())
        if not m:
            raise ValueError(f"not a timed script line: {line!r}")
        t = float(m.group(1)) + offset
        out.append(f"at {t:.3f} {m.group(2)}{m.group(3)}")
        begins = max(busy, t)
        if m.group(2) == "path":
            busy = begins + float(m.group(3).split()[0])
        elif m.group(2) in ("tap", "click"):
            busy = begins + 0.04
        else:
            busy = max(busy, t)
    return out, busy


def script_for(level, lines):
    prelude_end = max((float(LINE.match(l).group(1)) for l in level.prelude if LINE.match(l)), default=0.0)
    start = max(START, prelude_end + 0.5)
    body, end = shifted(lines, start)
    return "\n".join(level.prelude + [f"at {start - 0.1:.3f} expect field {level.state}.gameState Playing"]
                     + body + [f"at {end + SETTLE:.3f} expect field {level.state}.gameState Playing", ""])


def play(binary, level, name, lines):
    """'lost', 'won' or an error text, for one strategy on one level."""
    try:
        text = script_for(level, lines)
    except ValueError as e:
        return f"run failed: {e}"
    with tempfile.TemporaryDirectory(prefix="careless-") as work:
        script = os.path.join(work, "careless.script")
        with open(script, "w", encoding="utf-8") as f:
            f.write(text)
        run = subprocess.run([binary, "--headless", "--data-dir", os.path.join(work, "data"), "--seed", "1",
                              "--offline", "--script", script] + level.flags,
                             capture_output=True, text=True, timeout=120)
    if run.returncode == 0:
        return "lost"
    if run.returncode == 1 and re.search(r"expect field failed: expected \S+ Playing, found Win", run.stderr):
        return "won"
    tail = run.stderr.strip().splitlines()[-1:] or [f"exit {run.returncode}"]
    return f"run failed: {tail[0]}"


def excuses(template):
    out = {}
    for comp in template.get("components", []):
        value = comp.get("carelessOk")
        if isinstance(value, dict):
            out.update({str(k): str(v) for k, v in value.items()})
    return out


def main(argv):
    parser = argparse.ArgumentParser(description="Replays careless input on every level.")
    parser.add_argument("binary")
    parser.add_argument("--mode", choices=MODES)
    parser.add_argument("--level", type=int)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args(argv)
    if not os.access(args.binary, os.X_OK):
        print(f"careless: {args.binary} is not an executable game", file=sys.stderr)
        return 2

    modules = strategy_modules()
    levels = [l for l in discover_levels() if l.mode in modules
              and (args.mode is None or l.mode == args.mode) and (args.level is None or l.number == args.level)]
    skipped = [m for m in MODES if m not in modules and (args.mode is None or m == args.mode)]
    for mode in skipped:
        print(f"careless {mode}: no tools/careless_{mode}.py, skipped")

    failures, jobs = [], {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for level in levels:
            template = expand(load_json(level.path), os.path.join(ROOT, "assets"))
            level.excuses = excuses(template)
            for name, fn in modules[level.mode]:
                try:
                    lines = fn(template, level.number)
                except Exception as e:  # a broken strategy is reported, the others still run
                    jobs[(level.mode, name, level.number)] = f"run failed: strategy raised {type(e).__name__}: {e}"
                    continue
                jobs[(level.mode, name, level.number)] = pool.submit(play, args.binary, level, name, lines)
    outcome = {key: job if isinstance(job, str) else job.result() for key, job in jobs.items()}

    for mode in MODES:
        mode_levels = [l for l in levels if l.mode == mode]
        if not mode_levels:
            continue
        print(f"careless {mode}: {len(mode_levels)} level(s)")
        width = max(len(name) for name, _ in modules[mode])
        for name, _ in modules[mode]:
            won, excused = [], []
            for level in mode_levels:
                result = outcome[(mode, name, level.number)]
                if result == "won":
                    (excused if name in level.excuses else won).append(level.number)
                elif result != "lost":
                    failures.append(f"careless {mode} {name} on level {level.number}: {result}")
            total = len(won) + len(excused)
            which = " ".join([str(n) for n in won] + [f"{n}(ok)" for n in excused])
            print(f"  {name:<{width}}  {total:>2}  {which}")
            failures += [f"careless {mode}: {name} wins level {n}" for n in won]
        for level in mode_levels:
            for name in level.excuses:
                if outcome.get((mode, name, level.number)) != "won":
                    print(f"  note: level {level.number} excuses {name}, which does not win it")
    for line in failures:
        print(line, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
