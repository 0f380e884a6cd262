#!/usr/bin/env bash
# The browser build's tests: sets up and builds it (tools/setup-web.sh, tools/build-web.sh), runs
# every scenario script against it under node, then the browser test in headless chromium.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup-web.sh" >/dev/null
"$root/tools/build-web.sh" >/dev/null
"$root/tests/web/node_scenarios.sh"
(cd "$root/tests/web" && npm ci --no-audit --no-fund --silent >/dev/null)
node "$root/tests/web/browser_test.js"
