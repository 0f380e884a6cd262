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
