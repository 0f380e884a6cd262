/*
 * Reads a PNG through libpng directly into the caller's pixels. DecodePng owns the open file and
 * the Failure record, while Decode does the libpng work between them. An error at any depth goes
 * to OnError, which stores the text and jumps back into Decode's cleanup branch; by then some rows
 * may already be written.
 */
#include "platform/render/PngDecode.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace {
// Lives in DecodePng's frame, so the message survives the jump out of libpng.
struct Failure {
    char message[200] = {};
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    // Copied before the jump, cut to 199 characters if longer. libpng requires that an error
    // handler does not return.
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

// A picture that decodes is good enough; libpng's remarks (odd chunks) are not worth a line.
void OnWarning(png_structp, png_const_charp) {}

// Kept free of objects with destructors: libpng reports errors with longjmp.
bool Decode(std::FILE* in, int width, int height, Color32* pixels, Failure& failure) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnError, OnWarning);
    if (!png) {
        std::snprintf(failure.message, sizeof failure.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp yields 0 at first; a later png_error arrives here again with a nonzero value. `png`
    // and `info` are not changed in between, so they still hold valid values for the cleanup.
    if (!info || setjmp(png_jmpbuf(png))) {
        if (!failure.message[0]) std::snprintf(failure.message, sizeof failure.message, "damaged");
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_init_io(png, in);
    png_read_info(png, info);
    // `pixels` has room for exactly width * height, so a larger picture would be written past its
    // end.
    if (static_cast<int>(png_get_image_width(png, info)) != width ||
        static_cast<int>(png_get_image_height(png, info)) != height)
        png_error(png, "the picture's size differs from its header's");
    const int type = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (transparency) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Filler supplies opaque alpha where neither an alpha channel nor a tRNS chunk provides it.
    if (!(type & PNG_COLOR_MASK_ALPHA) && !transparency)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Checked after the conversions took effect: a wider row would spill over the next one or the
    // buffer's end.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * sizeof(Color32))
        png_error(png, "unexpected row layout");
    // An interlaced picture visits the same rows in several passes, each adding pixels to what
    // earlier ones left there.
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y)
            png_read_row(png,
                         reinterpret_cast<png_bytep>(pixels + static_cast<std::size_t>(y) * width),
                         nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}
}  // namespace

bool DecodePng(const std::filesystem::path& file, int width, int height, Color32* pixels,
               std::string& error) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    Failure failure;
    bool ok = Decode(in, width, height, pixels, failure);
    // Reached after errors too, since the jump ends inside Decode.
    std::fclose(in);
    if (!ok) error = failure.message;
    return ok;
}
