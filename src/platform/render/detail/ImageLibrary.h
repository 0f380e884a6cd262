#pragma once
#include <SDL_image.h>

#include <string>

// SDL_image's entry points the game uses: the game decodes its own PNGs (PngDecode), so SDL_image
// only reads other formats and writes screenshots. Linked statically with its built-in decoders
// (tools/setup-sdl.sh; the browser's from tools/setup-web.sh). IMG_GetError is SDL_GetError and
// needs no entry.
struct ImageLibrary {
    decltype(&IMG_Load) Load = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;

    // Never null where SDL_image is linked in; `error` is then cleared. Main thread.
    static const ImageLibrary* Get(std::string* error = nullptr);
};

// Writes tightly packed RGBA rows (top first) as a PNG; false with the reason in `error`.
bool SaveRgbaPng(const void* pixels, int width, int height, const std::string& file,
                 std::string& error);
