#pragma once
#include <SDL_image.h>

#include <string>

// SDL_image and the decoders it brings (JPEG, TIFF with its codecs, WebP) are loaded at their
// first use, not at process start: the game decodes its own PNGs (PngDecode), so SDL_image
// only reads other formats and writes screenshots. IMG_GetError is SDL_GetError and needs no
// entry.
struct ImageLibrary {
    decltype(&IMG_Load) Load = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;

    // Loaded once; null when it cannot be, with the reason in `error`. Main thread.
    static const ImageLibrary* Get(std::string* error = nullptr);
};

// Writes tightly packed RGBA rows (top first) as a PNG; false with the reason in `error`.
bool SaveRgbaPng(const void* pixels, int width, int height, const std::string& file,
                 std::string& error);
