#!/usr/bin/env bash
# Builds the Debian package with CPack from a Release build in build/ (or $RIDDLEBOX_BUILD_DIR):
# build/riddlebox_VERSION_ARCH.deb, its library dependencies worked out by dpkg-shlibdeps. Then
# runs lintian on it and fails on any error. Extra arguments go to CMake.
#   sudo apt install ./build/riddlebox_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh" "$@"
build="${RIDDLEBOX_BUILD_DIR:-$root/build}"
rm -f "$build"/riddlebox_*.deb
cpack --config "$build/CPackConfig.cmake" -B "$build" >"$build/cpack.log" 2>&1 ||
  { cat "$build/cpack.log" >&2; echo "package: cpack failed" >&2; exit 1; }
deb=$(ls "$build"/riddlebox_*.deb)
# Lintian runs as root here too; its warning about that is no finding about the package.
report=$(lintian "$deb" 2>&1 | grep -v "running with root privileges" || true)
[ -n "$report" ] && echo "$report"
if grep -q '^E: ' <<<"$report"; then
  echo "package: lintian reports errors in $deb" >&2
  exit 1
fi
echo "$deb"
