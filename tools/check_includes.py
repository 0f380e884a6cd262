#!/usr/bin/env python3
"""Keeps the include direction of src/: the game sits on the engine, never the other way round,
and the third-party libraries stay inside the engine.

usage: check_includes.py [ROOT]

Fails (exit 1, one line per offending include) when
- a file outside src/platform/ includes an SDL, Box2D, SQLite or curl header;
- a header under src/platform/ that is not in a detail/ folder includes one (the engine's public
  headers name library types by forward declaration only, so the libraries link PRIVATE);
- a file under src/platform/ includes anything from the game (src/names, src/game, src/modes, src/erase, src/erase_mode,
  src/services, src/effects) or the application (src/app);
- a file outside src/platform/ includes an engine-internal header (platform/core/SceneGraph.h or
  anything in a detail/ folder). Those headers also refuse to compile outside the engine.
tests/ and bench/ are not checked: a store test forges foreign SQLite files and a physics test
reads Box2D fixtures, and neither is shipped code.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
THIRD_PARTY = re.compile(r"^(SDL2?/|SDL[_.A-Za-z0-9]*\.h$|box2d/|sqlite3\.h$|sqlite3ext\.h$|curl/)")
ENGINE_INTERNAL = re.compile(r"^platform/(core/SceneGraph\.h$|.*/detail/)")
ABOVE_ENGINE = ("names/", "game/", "modes/", "erase/", "erase_mode/", "services/", "effects/", "app/")
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def problems(root):
    src = os.path.join(root, "src")
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            in_engine = rel.startswith("src/platform/")
            public_header = in_engine and name.endswith((".h", ".hpp")) and "/detail/" not in rel
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(2)
                    where = f"{rel}:{number}: "
                    if THIRD_PARTY.match(target):
                        if not in_engine:
                            yield where + f"{target} is the engine's to include, not the game's"
                        elif public_header:
                            yield where + f"{target} in a public engine header; move it to a .cpp or a detail/ header"
                    elif not in_engine and ENGINE_INTERNAL.match(target):
                        yield where + f"{target} is internal to the engine"
                    elif in_engine and match.group(1) == '"' and target.startswith(ABOVE_ENGINE):
                        yield where + f"the engine includes {target} from above it"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    found = list(problems(root))
    for line in found:
        print(line)
    if found:
        print(f"check_includes: {len(found)} include(s) against the direction of src/", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
