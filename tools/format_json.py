#!/usr/bin/env python3
"""Writes the project's JSON documents in one readable, diffable layout.

usage: format_json.py [--check] [FILE ...]

Without files every tracked document under assets/ and tests/fixtures/ is formatted (files that do
not parse, such as deliberately malformed fixtures, are left alone). Layout: two-space indent; an
array of numbers or of short number arrays (a point list) on one line; an object or array
on one line when it fits in 100 columns; otherwise one member per line. --check changes nothing
and exits 1 naming every file that is not in this layout.
"""
import glob
import json
import os
import sys

WIDTH = 100
INDENT = "  "
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def scalar(value):
    return not isinstance(value, (dict, list))


def number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def flat_array(value):
    """Numbers, or small arrays of numbers (a point list): kept on one line whatever its length."""
    if not isinstance(value, list):
        return False
    return all(number(v) or (isinstance(v, list) and len(v) <= 4 and all(number(x) for x in v))
               for v in value)


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def render(value, depth, prefix_len):
    if scalar(value) or flat_array(value):
        return compact(value)
    one_line = compact(value)
    if depth > 0 and len(INDENT) * depth + prefix_len + len(one_line) <= WIDTH:
        return one_line
    inner = INDENT * (depth + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        parts = []
        for key, item in value.items():
            head = json.dumps(key, ensure_ascii=False) + ": "
            parts.append(inner + head + render(item, depth + 1, len(head)))
        return "{\n" + ",\n".join(parts) + "\n" + INDENT * depth + "}"
    if not value:
        return "[]"
    parts = [inner + render(item, depth + 1, 0) for item in value]
    return "[\n" + ",\n".join(parts) + "\n" + INDENT * depth + "]"


def formatted(text):
    return render(json.loads(text), 0, 0) + "\n"


def default_files():
    files = []
    for folder in ("assets", "tests/fixtures"):
        files += glob.glob(os.path.join(ROOT, folder, "**", "*.json"), recursive=True)
    return sorted(files)


def main(argv):
    check = "--check" in argv
    files = [a for a in argv if a != "--check"]
    explicit = bool(files)
    if any(a.startswith("--") for a in files):
        print("usage: format_json.py [--check] [FILE ...]", file=sys.stderr)
        return 2
    bad = []
    for path in files or default_files():
        with open(path, encoding="utf-8") as f:
            text = f.read()
        try:
            want = formatted(text)
        except ValueError as e:
            if explicit:
                print(f"{path}: not JSON: {e}", file=sys.stderr)
                bad.append(path)
            continue
        if want == text:
            continue
        if check:
            bad.append(path)
            print(f"{os.path.relpath(path, ROOT)}: not formatted (run tools/format_json.py)")
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(want)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
