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
  anything in a detail/ folder). Those headers also refuse to compile outside the engine;
- an engine folder includes an engine folder above its own floor (ENGINE_FLOORS), e.g. the
  assets below the renderer, the hosts below the script player they are handed;
- a game folder includes a game folder above its own floor (FLOORS: what each folder may include
  besides itself and the engine);
- game classes of different folders include each other in a circle, other than through the one
  documented pair (ALLOWED_PAIRS). A class is a header with its .cpp files: Foo.h, Foo.cpp and
  FooPart.cpp are one class; classes of one folder may work as a circle.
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

# The engine's floors: what each folder of src/platform/ may include besides itself.
ENGINE_FLOORS = {
    "core": (),
    "assets": ("core",),
    "input": ("core",),
    "store": ("core",),
    "physics": ("core", "assets"),
    "audio": ("core", "assets"),
    "render": ("core", "assets", "input"),
    "anim": ("core", "assets", "render"),
    "sdk": ("core", "assets", "render", "store"),
    "backend": ("core", "assets", "input", "render", "audio", "store"),
    "script": ("core", "assets", "input", "render", "audio", "store", "sdk", "backend"),
}

# The game's floors, bottom up: the shared names; the services, effects and the Delete mechanic on
# them; the gameplay scene with the levels' modes; the erase-mode scene; the application.
FLOORS = {
    "names": (),
    "services": ("names",),
    "effects": ("names", "services"),
    "erase": ("names",),
    "game": ("names", "services", "effects", "erase", "modes"),
    "modes": ("names", "services", "effects", "erase", "game"),
    "erase_mode": ("names", "services", "effects", "erase", "game"),
    "app": ("names", "services", "effects", "erase", "game", "modes", "erase_mode"),
}
# The gameplay controller sets a level up and the level's controller reports its win back.
ALLOWED_PAIRS = ({"game/GamePlayManager", "modes/LevelManager"},)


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
                    elif match.group(1) == '"':
                        # src/platform/render/X.cpp -> "render", platform/assets/Y.h -> "assets";
                        # src/game/X.cpp -> "game", modes/Y.h -> "modes".
                        floors, depth = (ENGINE_FLOORS, 1) if in_engine else (FLOORS, 0)
                        if in_engine and not target.startswith("platform/"):
                            continue
                        folder_of = rel.split("/")[depth + 1]
                        target_folder = target.split("/")[depth]
                        allowed = floors.get(folder_of)
                        if (allowed is not None and target_folder in floors and
                                target_folder != folder_of and target_folder not in allowed):
                            yield where + f"{'platform/' if in_engine else ''}{folder_of}/ includes {target} from a floor above it"
    yield from cycles(src)


def class_of(rel, headers):
    """'game/GamePlayManagerDelete.cpp' -> 'game/GamePlayManager' when that header exists."""
    stem = os.path.splitext(rel)[0]
    if stem in headers:
        return stem
    owners = [h for h in headers if os.path.dirname(h) == os.path.dirname(stem) and stem.startswith(h)]
    return max(owners, key=len) if owners else stem


def cycles(src):
    """Circles of includes between classes of different game folders, beside ALLOWED_PAIRS."""
    files = {}
    for folder, _, names in os.walk(src):
        for name in names:
            rel = os.path.relpath(os.path.join(folder, name), src).replace(os.sep, "/")
            if name.endswith(SOURCES) and rel.split("/")[0] in FLOORS:
                files[rel] = os.path.join(folder, name)
    headers = {os.path.splitext(r)[0] for r in files if r.endswith((".h", ".hpp"))}
    edges = {}
    for rel, path in files.items():
        source = class_of(rel, headers)
        edges.setdefault(source, set())
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                match = INCLUDE.match(line)
                if match and match.group(1) == '"' and match.group(2) in files:
                    target = class_of(match.group(2), headers)
                    if target != source and {source, target} not in ALLOWED_PAIRS:
                        edges[source].add(target)
    for component in strongly_connected(edges):
        if len({c.split("/")[0] for c in component}) > 1:
            yield "src/: these classes include each other in a circle: " + ", ".join(sorted(component))


def strongly_connected(edges):
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(edges.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            found.append(component)

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return found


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
