#!/usr/bin/env bash
# The Debian package as a player gets it: builds it with cpack from the existing build, checks
# what it holds, unpacks it into a temporary root (dpkg-deb -x, nothing installed on the
# machine) and plays level 1 there and from a relocated copy, then validates the desktop
# entry, the AppStream metadata and the manual page, and runs lintian (no error allowed).
# usage: tests/package/unpacked_root.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: unpacked_root.sh BUILD_DIR}" && pwd)"
for tool in cpack dpkg-deb desktop-file-validate appstreamcli man lintian file; do
  command -v "$tool" >/dev/null || { echo "package test: needs $tool (run tools/setup.sh)" >&2; exit 1; }
done
work="$(mktemp -d /tmp/riddlebox-package-XXXXXX)"
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/out/riddlebox_*.deb)

# Only what the game and the desktop read: no sources (SVG sprites, sound recipes), no build
# files, no test or benchmark programs.
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||' | grep -v '/$' >"$work/files"
bad=$(grep -vE '^usr/games/riddlebox$|^usr/share/games/riddlebox/.*\.(json|png|wav)$|^usr/share/applications/[^/]*\.desktop$|^usr/share/metainfo/[^/]*\.metainfo\.xml$|^usr/share/icons/hicolor/([0-9]+x[0-9]+/apps/riddlebox\.png|scalable/apps/riddlebox\.svg)$|^usr/share/man/man6/riddlebox\.6\.gz$|^usr/share/doc/riddlebox/(copyright|changelog\.gz|examples/settings\.example\.json)$' "$work/files" || true)
[ -z "$bad" ] || fail "files the package should not hold:"$'\n'"$bad"
for wanted in usr/games/riddlebox usr/share/doc/riddlebox/copyright usr/share/man/man6/riddlebox.6.gz \
              usr/share/games/riddlebox/scenes/Splash.json usr/share/games/riddlebox/Levels/Level1.json; do
  grep -qx "$wanted" "$work/files" || fail "the package lacks $wanted"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
game="$root/usr/games/riddlebox"
version=$(dpkg-deb -f "$deb" Version)
[ "$("$game" --version)" = "riddlebox $version" ] ||
  fail "--version says '$("$game" --version)', the package $version"

# Assets come from the prefix the binary sits in; the data folder is given, as every test's is.
find "$root" | sort >"$work/before"
play() {  # play BINARY NAME: wins level 1 and draws the frame of the win as the build's game does
  mkdir "$work/$2"
  (cd "$work/$2" && "$1" --headless --data-dir "$work/$2/data" --seed 1 --scene GamePlay --level 1 \
    --script "$here/wins_level1.script" >out.txt 2>&1) ||
    { cat "$work/$2/out.txt" >&2; fail "level 1 was not won from the $2 game"; }
  [ "$2" = build ] || cmp -s "$work/build/won.png" "$work/$2/won.png" ||
    fail "the $2 game drew the win unlike the build's game (a picture or font not found?)"
}
play "$build/riddlebox" build
play "$game" unpacked
find "$root" | sort | diff -u "$work/before" - >&2 || fail "the game wrote next to its binary"
moved="$work/elsewhere/opt/riddlebox"
mkdir -p "$(dirname "$moved")"
cp -a "$root/usr" "$moved"
play "$moved/games/riddlebox" relocated
# Nothing but the installed assets is read: without its start-up scene the game says where it
# looked and stops, even though the build tree it came from is still on this machine.
rm "$moved/share/games/riddlebox/scenes/Splash.json"
status=0
"$moved/games/riddlebox" --headless --data-dir "$work/data-broken" --max-seconds 1 >"$work/broken.out" 2>&1 ||
  status=$?
[ "$status" = 2 ] && grep -q "no start-up scene 'Splash' in $moved/share/games/riddlebox\$" "$work/broken.out" ||
  { cat "$work/broken.out" >&2; fail "a game without its start-up scene exited $status"; }

desktop=$(ls "$root"/usr/share/applications/*.desktop)
desktop-file-validate "$desktop" || fail "$desktop is not a valid desktop entry"
exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/games/$exec" ] || fail "the desktop entry starts '$exec', which is not in /usr/games"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 32 48 64 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
  file "$png" | grep -q "PNG image data, $size x $size," || fail "no $size x $size icon: $(file "$png")"
done
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "the AppStream metadata does not validate"; }

manpage="$root/usr/share/man/man6/riddlebox.6.gz"
warnings=$(MANROFFSEQ='' man --warnings -E UTF-8 -l "$manpage" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page renders with warnings:"$'\n'"$warnings"
source=$(zcat "$manpage")
for flag in $("$game" --help | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u); do
  grep -qF -- "${flag//-/\\-}" <<<"$source" || fail "the manual page does not document $flag"
done

lintian "$deb" >"$work/lintian.log" 2>&1 || true
if grep -q '^E: ' "$work/lintian.log"; then
  cat "$work/lintian.log" >&2
  fail "lintian reports errors"
fi
grep -E '^[WE]: ' "$work/lintian.log" || true
echo "package test: $(basename "$deb") ($(wc -l <"$work/files") files) wins level 1 unpacked and relocated; desktop entry, AppStream metadata and manual page valid; lintian: no error"
