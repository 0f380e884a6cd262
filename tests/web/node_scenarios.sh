#!/usr/bin/env bash
# Runs scenario folders (default: every folder of tests/scenarios) against the browser build, headless
# under node, each script as tests/RunScenario.cmake runs it for the desktop build. Prints
# "N passed, N failed"; exits 1 when any failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${RIDDLEBOX_WEB_BUILD_DIR:-$root/build-web}"
if [ $# -gt 0 ]; then
  folders=("$@")
else
  folders=()
  for dir in "$root"/tests/scenarios/*/; do folders+=("$(basename "$dir")"); done
fi
work="$(mktemp -d /tmp/riddlebox-node-scenarios.XXXXXX)"
trap 'rm -rf "$work"' EXIT

scripts=()
for folder in "${folders[@]}"; do
  for script in "$root/tests/scenarios/$folder"/*.script; do
    [[ "$script" == *.then.script ]] || scripts+=("$script")
  done
done

run_one() {
  local script="$1" name
  name="$(basename "$(dirname "$script")").$(basename "$script" .script)"
  if cmake -DRIDDLEBOX="$build/riddlebox-node" -DSCRIPT="$script" -DWORK="$work/$name" \
    -DFIXTURES="$root/tests/fixtures" -P "$root/tests/RunScenario.cmake" >"$work/$name.log" 2>&1; then
    echo "pass $name"
  else
    echo "FAIL $name"
    sed 's/^/    /' "$work/$name.log" | head -n 40
  fi
}
export -f run_one
export build work root
results="$(printf '%s\n' "${scripts[@]}" | xargs -P "${RIDDLEBOX_JOBS:-$(nproc)}" -I{} bash -c 'run_one "$@"' _ {})"
echo "$results" | grep -v '^pass ' || true
passed="$(echo "$results" | grep -c '^pass ' || true)"
failed="$(echo "$results" | grep -c '^FAIL ' || true)"
echo "node scenarios: $passed passed, $failed failed"
[ "$failed" = 0 ]
