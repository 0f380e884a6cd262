#!/usr/bin/env bash
# Builds SDL2, SDL2_ttf, SDL2_image and SDL2_mixer from Debian's source packages as static
# libraries into one prefix (RIDDLEBOX_SDL_PREFIX, default ~/.cache/riddlebox-sdl/prefix) that
# the desktop build links (CMakeLists.txt). Debian's shared libSDL2 lists PulseAudio with its
# codecs, ALSA, Wayland, libdecor, KMS/DRM and D-Bus as needed libraries, some fifty in all, and
# the dynamic loader maps them before main; built here, SDL loads each backend when it first uses
# it (X11 and its extensions at SDL_Init, PulseAudio or ALSA when the sound card opens), and the
# satellites' decoders are either built in (WAV, Ogg Vorbis, PNG, JPEG) or loaded at first use
# too. Satellites linked to the same static SDL: Debian's shared ones would bring a second SDL.
# Each library is built once: a stamp named after its source version and options skips it.
# Run by tools/setup.sh after the packages are installed; prints nothing when all is built.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${RIDDLEBOX_SDL_CACHE:-$HOME/.cache/riddlebox-sdl}"
prefix="${RIDDLEBOX_SDL_PREFIX:-$cache/prefix}"
configure=()
source "$root/tools/lib/debian_source.sh"
mkdir -p "$cache" "$prefix" "$sources" "$work"
# Two set-ups at once (parallel worktrees) would build into the same prefix.
exec 9>"$cache/.lock"
flock 9
built=()

add_deb_src || true

# Debian's source with the patches in tools/sdl-patches/ (each says why). Their checksum is part
# of the stamp and is kept beside the source: changed patches go onto a fresh copy of the source
# and rebuild SDL2.
patches=("$root"/tools/sdl-patches/*.patch)
patch_sum="$(cat "${patches[@]}" | md5sum | cut -c1-8)"
sdl_dir="$(fetch_source libsdl2)"
if [ "$(cat "$sdl_dir.patched" 2>/dev/null)" != "$patch_sum" ]; then
  rm -rf "$sdl_dir" "$sdl_dir.patched"
  sdl_dir="$(fetch_source libsdl2)"
  for p in "${patches[@]}"; do
    patch -d "$sdl_dir" -p1 -N -s <"$p" || {
      echo "setup-sdl: $(basename "$p") does not apply to $(basename "$sdl_dir")" >&2
      exit 1
    }
  done
  echo "$patch_sum" >"$sdl_dir.patched"
fi

# Only what the game uses: video (X11, Wayland, and the offscreen and dummy drivers the tests
# run on), events, PulseAudio and ALSA, game controllers for rumble. Every backend's libraries
# are loaded at first use (the *_SHARED options, SDL's defaults where dlopen is there, spelled
# out). Left out: the console's KMS/DRM, HIDAPI's direct controller drivers (the kernel's
# joystick and force-feedback devices stay), sound servers nobody runs, Vulkan, and D-Bus: SDL
# would load libdbus with libsystemd and six more at SDL_Init for the screensaver (X11's own
# screensaver extension still holds it off) and IBus or Fcitx (the game's one text field takes
# digits; an input method named by XMODIFIERS is still used), and unload it at SDL_Quit, where
# the sanitizers report what libdbus still held as leaked.
cmake_lib libsdl2 -DRIDDLEBOX_PATCHES="$patch_sum" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_STATIC_PIC=ON -DSDL_TEST=OFF \
  -DSDL2_DISABLE_SDL2MAIN=ON -DSDL2_DISABLE_UNINSTALL=ON -DSDL_RPATH=OFF -DSDL_CCACHE=OFF \
  -DSDL_X11_SHARED=ON -DSDL_WAYLAND_SHARED=ON -DSDL_WAYLAND_LIBDECOR_SHARED=ON \
  -DSDL_PULSEAUDIO_SHARED=ON -DSDL_ALSA_SHARED=ON -DSDL_LIBSAMPLERATE_SHARED=ON \
  -DSDL_DBUS=OFF -DSDL_IBUS=OFF -DSDL_KMSDRM=OFF -DSDL_HIDAPI=OFF -DSDL_VULKAN=OFF -DSDL_WAYLAND_QT_TOUCH=OFF \
  -DSDL_JACK=OFF -DSDL_ESD=OFF -DSDL_PIPEWIRE=OFF -DSDL_ARTS=OFF -DSDL_NAS=OFF -DSDL_SNDIO=OFF \
  -DSDL_OSS=OFF -DSDL_DISKAUDIO=OFF -DSDL_RPI=OFF -DSDL_VIVANTE=OFF -DSDL_DIRECTFB=OFF
# FreeType is Debian's shared library, as with Debian's SDL2_ttf; no HarfBuzz (and the GLib it
# brings): the game's texts are Latin, kerned from the font's tables.
cmake_lib libsdl2-ttf -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
# PNG and JPEG through the built-in stb decoders (the game decodes its own PNGs; SDL_image reads
# other formats and writes screenshots), the other built-in formats as they come.
cmake_lib libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
# The game's sounds are WAV, Ogg Vorbis where no WAV is there (the built-in stb decoder).
cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
