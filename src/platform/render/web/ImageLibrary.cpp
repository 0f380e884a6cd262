#include "platform/render/detail/ImageLibrary.h"

// No dlopen in a browser: SDL_image is linked in and the table points straight at it.
const ImageLibrary* ImageLibrary::Get(std::string* error) {
    static const ImageLibrary table{&IMG_Load, &IMG_SavePNG};
    if (error) error->clear();
    return &table;
}
