// The direct PNG decoder against every layout a PNG can store: whatever the file holds, the
// texture gets 8-bit RGBA, rows top first, exactly as written.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../store/TempFolder.h"
#include "platform/render/PngDecode.h"

namespace {
// The sides differ, so a mix-up of width and height would show.
constexpr int kWidth = 7, kHeight = 5;

// One way of storing the test picture. The colour type and depth go to libpng as they stand, and
// the name serves both as the file name and as the trace of a failure.
struct Layout {
    const char* name;
    int colorType;
    int depth;
    bool interlaced;
    bool transparentEntry;  // a tRNS chunk: palette alpha, or one transparent grey / colour
};

// Pixel (x, y) of the test picture as the layout can hold it, in the decoder's output form.
Color32 Expected(const Layout& l, int x, int y) {
    // A pattern that differs along both axes, so flipped or shifted rows are noticed. It wraps at
    // 256: (6, 4) gives 222 + 204 = 426, stored as 170. Only (0, 0) gives 0.
    auto level = static_cast<std::uint8_t>((x * 37 + y * 51) % 256);
    switch (l.colorType) {
        case PNG_COLOR_TYPE_GRAY: {
            // One bit holds only black or white: (3, 0) has 111 and becomes 0, (4, 0) has 148 and
            // becomes 255.
            if (l.depth == 1) level = level >= 128 ? 255 : 0;
            // The transparent entry names black, so in the 8-bit grey layout just the pixel at (0,
            // 0) loses its alpha.
            std::uint8_t alpha = l.transparentEntry && level == 0 ? 0 : 255;
            return {level, level, level, alpha};
        }
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return {level, level, level, static_cast<std::uint8_t>(255 - level)};
        case PNG_COLOR_TYPE_PALETTE: {
            // Write stores this same index, so the two formulas and the two palettes must change
            // together.
            int index = (x + y) % 3;
            const Color32 palette[] = {{255, 0, 0, 255}, {0, 200, 0, 128}, {10, 20, 30, 0}};
            Color32 c = palette[index];
            // Without a tRNS chunk a palette has no alpha, and its entries count as opaque.
            if (!l.transparentEntry) c.a = 255;
            return c;
        }
        case PNG_COLOR_TYPE_RGB:
            return {level, static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 40),
                    255};
        default:
            return {level, static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 40),
                    static_cast<std::uint8_t>(y * 60)};
    }
}

// Writes the picture in the layout; 16-bit samples repeat the byte so that stripping to 8 bits
// is exact.
void Write(const std::filesystem::path& file, const Layout& l) {
    // ASSERT_TRUE leaves only this function, which has to return void for it to compile.
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_TRUE(out);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, kWidth, kHeight, l.depth, l.colorType,
                 l.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (l.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color colors[] = {{255, 0, 0}, {0, 200, 0}, {10, 20, 30}};
        png_set_PLTE(png, info, colors, 3);
        png_byte alpha[] = {255, 128, 0};
        if (l.transparentEntry) png_set_tRNS(png, info, alpha, 3, nullptr);
    } else if (l.transparentEntry) {
        // Zero in every field, which names grey level 0 as the transparent one.
        png_color_16 black{};
        png_set_tRNS(png, info, nullptr, 0, &black);
    }
    png_write_info(png, info);
    // Lets the rows below hold one sample per byte at any depth; libpng packs them into bits while
    // writing.
    if (l.depth < 8) png_set_packing(png);
    const int channels = l.colorType == PNG_COLOR_TYPE_GRAY || l.colorType == PNG_COLOR_TYPE_PALETTE
                             ? 1
                         : l.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                         : l.colorType == PNG_COLOR_TYPE_RGB        ? 3
                                                                    : 4;
    const int bytes = l.depth == 16 ? 2 : 1;
    // Sized once before the row pointers are taken, since growing it later would leave them
    // dangling. The 16-bit RGBA layout needs 7 x 5 x 4 x 2 = 280 bytes.
    std::vector<png_byte> rows(static_cast<std::size_t>(kWidth) * kHeight * channels * bytes);
    std::vector<png_bytep> pointers;
    for (int y = 0; y < kHeight; ++y) {
        png_byte* row = &rows[static_cast<std::size_t>(y) * kWidth * channels * bytes];
        pointers.push_back(row);
        for (int x = 0; x < kWidth; ++x) {
            Color32 c = Expected(l, x, y);
            png_byte samples[4];
            if (l.colorType == PNG_COLOR_TYPE_PALETTE) {
                samples[0] = static_cast<png_byte>((x + y) % 3);
            } else if (channels <= 2) {
                // A one-bit sample is 0 or 1, so 255 is divided down to 1.
                samples[0] = l.depth == 1 ? c.r / 255 : c.r;
                // Set for plain grey as well, but the copy below takes only as many samples as
                // there are channels.
                samples[1] = c.a;
            } else {
                samples[0] = c.r, samples[1] = c.g, samples[2] = c.b, samples[3] = c.a;
            }
            // Both bytes of a 16-bit sample are equal, 37 becoming 0x2525, so byte order plays no
            // part.
            for (int k = 0; k < channels; ++k)
                for (int b = 0; b < bytes; ++b) row[(x * channels + k) * bytes + b] = samples[k];
        }
    }
    // Takes the whole picture at once, which lets libpng run the interlace passes itself.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the file, which the tests read back straight after this returns.
    std::fclose(out);
}

TEST(PngDecode, EveryLayoutArrivesAsEightBitRgbaTopRowFirst) {
    const Layout layouts[] = {
        {"Rgba", PNG_COLOR_TYPE_RGBA, 8, false, false},
        {"Rgb", PNG_COLOR_TYPE_RGB, 8, false, false},
        {"Rgba16", PNG_COLOR_TYPE_RGBA, 16, false, false},
        {"Grey", PNG_COLOR_TYPE_GRAY, 8, false, false},
        {"GreyOneBit", PNG_COLOR_TYPE_GRAY, 1, false, false},
        {"GreyTransparentBlack", PNG_COLOR_TYPE_GRAY, 8, false, true},
        {"GreyAlpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
        {"Palette", PNG_COLOR_TYPE_PALETTE, 8, false, false},
        {"PaletteWithAlpha", PNG_COLOR_TYPE_PALETTE, 8, false, true},
        {"Interlaced", PNG_COLOR_TYPE_RGBA, 8, true, false},
    };
    TempFolder folder;
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        std::filesystem::path file = folder.Path() / (std::string(l.name) + ".png");
        Write(file, l);
        // Rows are written top first, so y counts from the top here.
        std::vector<Color32> expected;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) expected.push_back(Expected(l, x, y));
        // Prefilled with a colour that no layout expects, so a pixel the decoder left untouched
        // fails the comparison.
        std::vector<Color32> decoded(expected.size(), Color32{1, 2, 3, 4});
        std::string error;
        ASSERT_TRUE(DecodePng(file, kWidth, kHeight, decoded.data(), error)) << error;
        EXPECT_EQ(decoded, expected);
    }
}

TEST(PngDecode, ASizeOtherThanAskedOrDamagedDataIsRefused) {
    TempFolder folder;
    std::filesystem::path file = folder.Path() / "Picture.png";
    Write(file, {"Rgba", PNG_COLOR_TYPE_RGBA, 8, false, false});
    // Room for the wider size asked for below, 8 x 5, so the buffer fits the request even though
    // the picture is 7 wide.
    std::vector<Color32> pixels(static_cast<std::size_t>(kWidth + 1) * kHeight);
    std::string error;
    EXPECT_FALSE(DecodePng(file, kWidth + 1, kHeight, pixels.data(), error));
    EXPECT_NE(error.find("size"), std::string::npos) << error;

    std::string bytes = TempFolder::Read(file);
    // The size asked for is right from here on, so a refusal comes from the missing half of the
    // data.
    TempFolder::Write(file, bytes.substr(0, bytes.size() / 2));
    error.clear();
    EXPECT_FALSE(DecodePng(file, kWidth, kHeight, pixels.data(), error));
    EXPECT_FALSE(error.empty());

    // Emptied before each call, so a message left by the previous failure cannot pass for a new
    // one.
    error.clear();
    EXPECT_FALSE(DecodePng(folder.Path() / "Missing.png", kWidth, kHeight, pixels.data(), error));
    EXPECT_FALSE(error.empty());
}
}  // namespace
