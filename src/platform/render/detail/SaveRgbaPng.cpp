/*
 * Wraps the caller's pixels in a surface without copying them and saves that as a PNG, taking rows
 * as width * 4 bytes; if either step fails, error gets SDL's message.
 */
#include "platform/render/detail/ImageLibrary.h"

bool SaveRgbaPng(const void* pixels, int width, int height, const std::string& file,
                 std::string& error) {
    const ImageLibrary* image = ImageLibrary::Get(&error);
    if (!image) return false;
    // SDL only reads the pixels while saving.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<void*>(pixels), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = surface && image->SavePNG(surface, file.c_str()) == 0;
    if (!ok) error = SDL_GetError();
    if (surface) SDL_FreeSurface(surface);
    return ok;
}
