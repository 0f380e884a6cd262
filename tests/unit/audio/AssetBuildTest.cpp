/*
 * Compares the source asset folder with the built one, deriving each expected output path from its
 * source path. Pictures and sounds are checked by reading header fields directly from the file
 * bytes, and sounds are then opened through AudioClip as well. The tests only read, so the built
 * folder must be filled before they run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "platform/audio/AudioClip.h"

// The build's asset step (cmake/Assets.cmake) has run before the tests: every source asset has
// its generated counterpart, in the form the game loads.
namespace {
namespace fs = std::filesystem;
const fs::path kSource = RIDDLEBOX_SOURCE_ASSETS;
const fs::path kBuilt = RIDDLEBOX_BUILD_ASSETS;

// A file that cannot be opened gives an empty string, which the size checks in the tests then
// report as missing.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts the most significant byte first: 00 00 01 2C gives 300. The cast keeps bytes of 80 and
// above from turning negative, and the caller must make sure that four bytes follow "at".
std::uint32_t Be32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Walks from the last byte to the first because the least significant one is stored first: 44 AC
// 00 00 gives 44100. At most four bytes fit the result.
std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

std::vector<fs::path> SourcesWithExtension(const fs::path& folder, const std::string& ext) {
    std::vector<fs::path> found;
    // The directory iterator would throw for a missing folder. An empty list lets the caller's own
    // assertion report it.
    if (!fs::exists(folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ext)
            found.push_back(entry.path());
    return found;
}

// width/height of the root <svg> element in plain pixels; -1 when given otherwise.
double SvgLength(const std::string& svg, const std::string& attribute) {
    std::smatch tag;
    if (!std::regex_search(svg, tag, std::regex("<svg[^>]*>"))) return -1;
    std::string text = tag.str();
    std::smatch m;
    // The leading space keeps "stroke-width" from matching "width". The quote straight after the
    // number refuses values such as "10mm" or "50%".
    if (!std::regex_search(text, m, std::regex("\\s" + attribute + "=\"([0-9.]+)(px)?\"")))
        return -1;
    return std::stod(m[1].str());
}

TEST(AssetBuild, EverySpriteIsRenderedAtItsOwnPixelSize) {
    auto svgs = SourcesWithExtension(kSource, ".svg");
    ASSERT_FALSE(svgs.empty()) << "no SVG under " << kSource;
    for (const fs::path& svg : svgs) {
        // The folder structure is kept, so a source Pics/A.svg is expected as Pics/A.png under the
        // built folder.
        fs::path png = kBuilt / fs::relative(svg, kSource).replace_extension(".png");
        std::string bytes = ReadAll(png);
        // 24 bytes cover the 8-byte signature, the length and type of the first chunk, and the
        // width and height at 16 and 20.
        ASSERT_GE(bytes.size(), 24u) << png << " is missing";
        ASSERT_EQ(bytes.substr(1, 3), "PNG") << png;
        std::string text = ReadAll(svg);
        double w = SvgLength(text, "width"), h = SvgLength(text, "height");
        if (w < 0 || h < 0) continue;  // sized in other units: rsvg's 96 dpi decides
        // PNG stores its sizes with the high byte first. The tolerance of one pixel allows for
        // rounding a fractional SVG size.
        EXPECT_NEAR(Be32(bytes, 16), w, 1.0) << png;
        EXPECT_NEAR(Be32(bytes, 20), h, 1.0) << png;
    }
}

TEST(AssetBuild, EverySoundRecipeBecomesAMonoWavTheGameFinds) {
    auto recipes = SourcesWithExtension(kSource / "Sounds", ".sox");
    ASSERT_FALSE(recipes.empty());
    AudioClip::ClearCache();
    for (const fs::path& recipe : recipes) {
        // Without its extension the relative path is the name that AudioClip takes, such as
        // "Sounds/Button".
        fs::path rel = fs::relative(recipe, kSource).replace_extension("");
        fs::path wav = kBuilt / fs::path(rel).replace_extension(".wav");
        std::string bytes = ReadAll(wav);
        ASSERT_GE(bytes.size(), 44u) << wav << " is missing";
        EXPECT_EQ(bytes.substr(0, 4), "RIFF") << wav;
        // The chunk is searched for because its position is not fixed. After its 4-byte name,
        // 4-byte size and 2-byte format come the channels at 10, the sample rate at 12 and the
        // bits per sample at 22.
        std::size_t fmt = bytes.find("fmt ");
        ASSERT_NE(fmt, std::string::npos) << wav;
        EXPECT_EQ(Le(bytes, fmt + 10, 2), 1u) << wav << ": channels";
        EXPECT_EQ(Le(bytes, fmt + 12, 4), 44100u) << wav << ": sample rate";
        EXPECT_EQ(Le(bytes, fmt + 22, 2), 16u) << wav << ": bits";

        AudioClip clip(rel.generic_string());
        // Both paths are made canonical, so links or a different spelling of the same file do not
        // count as a difference.
        EXPECT_EQ(fs::canonical(clip.File()), fs::canonical(wav));
        EXPECT_GT(clip.length(), 0.0) << wav;
    }
}

TEST(AssetBuild, GameSoundsAreShortAndTheMusicBedIsAFewSeconds) {
    AudioClip::ClearCache();
    for (const char* effect : {"Button", "Win", "Hint", "Wrong", "Erase", "Pop"}) {
        AudioClip clip(std::string("Sounds/") + effect);
        // The lower limit catches a sound that was rendered almost empty, the upper one an effect
        // that would drag on after its action.
        EXPECT_GT(clip.length(), 0.02) << effect;
        EXPECT_LT(clip.length(), 1.5) << effect;
    }
    AudioClip music(std::string("Sounds/Music"));
    EXPECT_GE(music.length(), 2.0);
    EXPECT_LE(music.length(), 20.0);
}

TEST(AssetBuild, FontsAreCopiedWhole) {
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        std::string bytes = ReadAll(kBuilt / "Fonts" / font);
        ASSERT_GT(bytes.size(), 10000u) << font << " is missing";
        // The length of 4 is needed because the signature starts with a zero byte, which would
        // otherwise end the string at once.
        EXPECT_EQ(bytes.substr(0, 4), std::string("\0\1\0\0", 4)) << font << " is no TrueType";
    }
}
}  // namespace
