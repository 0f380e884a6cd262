#!/usr/bin/env bash
# Fails (exit 1, naming each file) when a C++ file under src/, tests/ or bench/ differs from what
# clang-format makes of it (.clang-format). Fix with: clang-format -i FILE...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- \
  'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
[ ${#files[@]} -eq 0 ] && exit 0
if ! out="$(clang-format --dry-run --Werror "${files[@]}" 2>&1)"; then
  echo "$out" | grep -E "^[^ ].*: (error|warning):" | cut -d: -f1 | sort -u | sed 's/$/: not clang-formatted/'
  echo "check_format: run clang-format -i on the files above" >&2
  exit 1
fi
