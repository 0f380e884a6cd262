#include "platform/render/detail/ImageLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace {
LoadedTable<ImageLibrary> LoadLibrary() {
    LoadedTable<ImageLibrary> loaded;
    SharedLibrary library;
    ImageLibrary& m = loaded.table;
    loaded.ok = library.Open("libSDL2_image-2.0.so.0") & library.Bind("IMG_Load", m.Load) &
                library.Bind("IMG_SavePNG", m.SavePNG);
    loaded.error = library.error();
    return loaded;
}
}  // namespace

const ImageLibrary* ImageLibrary::Get(std::string* error) {
    static const LoadedTable<ImageLibrary> loaded = LoadLibrary();
    return loaded.Answer(error);
}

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
