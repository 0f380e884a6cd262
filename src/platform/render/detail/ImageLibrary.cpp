#include "platform/render/detail/ImageLibrary.h"

// SDL_image is linked in (a second, shared copy would bring Debian's shared SDL along): the table
// points straight at it.
const ImageLibrary* ImageLibrary::Get(std::string* error) {
    static const ImageLibrary table{&IMG_Load, &IMG_SavePNG};
    if (error) error->clear();
    return &table;
}
