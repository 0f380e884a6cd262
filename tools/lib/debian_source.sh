# Sourced by the set-up scripts that build libraries from Debian's source packages
# (tools/setup-sdl.sh for the desktop, tools/setup-web.sh for the browser). Wants $cache (source
# packages go to $cache/src, scratch builds to $cache/build), $prefix (where they install) and
# the array $configure: what runs cmake's configure step (emcmake for the browser).
sources="$cache/src"
work="$cache/build"
jobs="$(nproc)"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

# apt-get source needs deb-src lines: the same mirrors and suites as the binary ones. Adds them
# once and updates the package lists then; returns 1 when they were there already.
add_deb_src() {
  local list=/etc/apt/sources.list.d/riddlebox-deb-src.sources
  [ -f "$list" ] && return 1
  sed -n '/^Types:/,$p' /etc/apt/sources.list.d/debian.sources | sed 's/^Types: deb$/Types: deb-src/' \
    | $sudo tee "$list" >/dev/null
  $sudo apt-get update -qq
}

# Unpacks Debian source package $1 once; prints its folder.
fetch_source() {
  local pkg="$1" dir
  dir="$(find "$sources" -maxdepth 1 -mindepth 1 -type d -name "$pkg-[0-9]*" | head -n1)"
  if [ -z "$dir" ]; then
    (cd "$sources" && apt-get source -qq "$pkg" >/dev/null 2>&1) || {
      echo "$(basename "$0"): apt-get source $pkg failed" >&2
      exit 1
    }
    dir="$(find "$sources" -maxdepth 1 -mindepth 1 -type d -name "$pkg-[0-9]*" | head -n1)"
  fi
  echo "$dir"
}

# Builds and installs the CMake project of source package $1 into $prefix, once: a stamp named
# after its source version and the options $2.. skips it on the next run. Adds it to $built.
cmake_lib() {
  local pkg="$1"
  shift
  local dir stamp
  dir="$(fetch_source "$pkg")"
  stamp="$prefix/.built-$(basename "$dir")-$(echo "$*" | md5sum | cut -c1-8)"
  if [ ! -f "$stamp" ]; then
    echo "$(basename "$0"): building $(basename "$dir")" >&2
    rm -rf "${work:?}/$pkg"
    "${configure[@]}" cmake -S "$dir" -B "$work/$pkg" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" >"$work/$pkg.log" 2>&1 \
      && cmake --build "$work/$pkg" -j"$jobs" >>"$work/$pkg.log" 2>&1 \
      && cmake --install "$work/$pkg" >>"$work/$pkg.log" 2>&1 || {
      echo "$(basename "$0"): $pkg failed, see $work/$pkg.log" >&2
      tail -n 20 "$work/$pkg.log" >&2
      exit 1
    }
    rm -rf "${work:?}/$pkg"
    touch "$stamp"
  fi
  built+=("$(basename "$dir")")
}
