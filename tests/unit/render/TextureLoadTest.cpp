/*
 * Tests loading PNG files in two stages: the header is read and checked at once, and the pixels
 * are decoded on first use. The fixture saves a small picture with known pixels, and each test
 * loads it into new textures, so that every one starts undecoded. That first use may come from any
 * thread, but errors in the pixel data are logged on the main thread only. The last part builds
 * PNG headers byte by byte to check which ones are refused before any pixels are touched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "../store/TempFolder.h"
#include "platform/core/Debug.h"
#include "platform/render/PngHeader.h"
#include "platform/render/Texture2D.h"

namespace {
// A loaded PNG knows its size from the header and decodes its pixels only when something draws,
// reads or writes them; whatever asks first sees the same pixels as an eager decode.
class TextureLoad : public ::testing::Test {
protected:
    // Every pixel gets its own red and green pair, so a swapped row or column shows up in the
    // comparison. Also fills `expected`, bottom row first, which the tests compare against; call
    // it before using that field.
    std::filesystem::path SavedPicture(const std::string& name) {
        Texture2D source(5, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                source.SetPixel(x, y,
                                Color32{static_cast<std::uint8_t>(x * 40),
                                        static_cast<std::uint8_t>(y * 80), 7, 200});
        expected = source.GetPixels32();
        std::filesystem::path file = folder.Path() / name;
        EXPECT_TRUE(source.SavePng(file));
        return file;
    }
    std::shared_ptr<Texture2D> Load(const std::filesystem::path& file) {
        std::string error;
        auto texture = Texture2D::Load(file, error);
        EXPECT_TRUE(texture) << error;
        return texture;
    }
    TempFolder folder;
    std::vector<Color32> expected;
};

TEST_F(TextureLoad, EveryFirstUseDecodesTheSamePixels) {
    std::filesystem::path file = SavedPicture("Picture.png");
    // Each block below loads the file again, because a texture can be decoded for the first time
    // only once.
    auto read = Load(file);
    EXPECT_FALSE(read->decoded());
    EXPECT_EQ(read->width(), 5);
    EXPECT_EQ(read->height(), 3);
    EXPECT_EQ(read->GetPixels32(), expected);
    EXPECT_TRUE(read->decoded());

    auto probed = Load(file);
    // Index y * width + x: (4, 2) is 2 * 5 + 4 = 14, the last pixel of the top row.
    EXPECT_EQ(probed->GetPixel(4, 2), expected[2 * 5 + 4]);

    auto drawn = Load(file);
    EXPECT_EQ(drawn->TopDownPixels()[0], expected[2 * 5]) << "top row first for the renderer";

    auto written = Load(file);
    written->SetPixel(0, 0, Color32{1, 1, 1, 1});
    std::vector<Color32> changed = expected;
    changed[0] = Color32{1, 1, 1, 1};
    EXPECT_EQ(written->GetPixels32(), changed) << "a write lands on the decoded pixels";
    // One pending row: decoding fills the pixels without marking them as changed, so only the
    // write counts.
    EXPECT_EQ(written->pending().y1 - written->pending().y0, 1);

    auto saved = Load(file);
    ASSERT_TRUE(saved->SavePng(folder.Path() / "Again.png"));
    EXPECT_EQ(Load(folder.Path() / "Again.png")->GetPixels32(), expected);
}

TEST_F(TextureLoad, DamagedDataAfterAGoodHeaderStaysTransparent) {
    std::filesystem::path file = SavedPicture("Cut.png");
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The signature takes 8 bytes and the header chunk 25, so 7 bytes of what follows survive.
    // Load needs the header alone and succeeds; the decode is what fails.
    TempFolder::Write(file, bytes.substr(0, 40));  // the header and a few bytes of data
    auto cut = Load(file);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->GetPixels32(), std::vector<Color32>(15)) << "reported, not crashed";
}

// Workers preloading a level decode while the main thread may already draw the picture: one
// decode whoever comes first, the others wait for it and all see the same pixels.
TEST_F(TextureLoad, WorkersAndTheMainThreadShareOneDecode) {
    std::filesystem::path file = SavedPicture("Shared.png");
    for (int round = 0; round < 20; ++round) {
        auto texture = Load(file);
        // The counter covers all textures in the process, so the test looks at the difference. It
        // is read after Load, which must not decode by itself.
        const std::uint64_t before = Texture2D::decodesSoFar();
        std::vector<std::thread> workers;
        for (int i = 0; i < 3; ++i) workers.emplace_back([&texture] { texture->Decode(); });
        // Runs while the workers may still be decoding. EXPECT rather than ASSERT, since leaving
        // the function with unjoined threads would terminate the program.
        EXPECT_EQ(texture->GetPixels32(), expected);
        for (std::thread& worker : workers) worker.join();
        EXPECT_TRUE(texture->decoded());
        EXPECT_EQ(texture->GetPixels32(), expected);
        EXPECT_EQ(Texture2D::decodesSoFar() - before, 1u);
    }
}

// Decode on a worker keeps its error with the texture, and the first pixel read on the main thread
// logs it. Asking decoded() doesn't log it, and the second read adds no further line.
TEST_F(TextureLoad, AWorkersFailedDecodeIsReportedOnceOnTheMainThread) {
    std::filesystem::path file = SavedPicture("Cut.png");
    TempFolder::Write(file, TempFolder::Read(file).substr(0, 40));
    auto cut = Load(file);
    Debug::SetEcho(false);
    Debug::ClearLines();
    std::thread([&cut] { cut->Decode(); }).join();
    // A failed decode counts as done, so it is not tried again.
    EXPECT_TRUE(cut->decoded());
    EXPECT_TRUE(Debug::DiagnosticLines().empty()) << "the console is the main thread's";
    EXPECT_EQ(cut->GetPixels32(), std::vector<Color32>(15));
    EXPECT_EQ(cut->GetPixel(0, 0), Color32{});
    ASSERT_EQ(Debug::DiagnosticLines().size(), 1u);
    EXPECT_NE(Debug::DiagnosticLines()[0].find("Cut.png"), std::string::npos);
    Debug::SetEcho(true);
}

// The two flags give three outcomes: not a PNG yields neither header nor error, a PNG with a bad
// header yields an error, and a good one yields the header alone.
struct HeaderCase {
    const char* name;
    std::string bytes;
    bool png;       // recognised as a PNG at all
    bool readable;  // with a usable header
};

// Builds the first 33 bytes of a PNG: signature, chunk length 13, the chunk and its checksum. The
// checksum covers the chunk's type and data but not its length, as PNG requires. With goodCrc
// false it is off by one, which makes the checksum the only thing wrong.
std::string Header(std::uint32_t width, std::uint32_t height, bool goodCrc) {
    auto be = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    // The explicit length keeps the zero bytes, which would otherwise end the string early.
    std::string chunk = "IHDR" + be(width) + be(height) + std::string("\x08\x06\x00\x00\x00", 5);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : chunk) {
        crc ^= c;
        // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial
        // is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    return std::string("\x89PNG\r\n\x1a\n", 8) + be(13) + chunk + be(goodCrc ? crc : crc + 1);
}

TEST(PngHeaderRead, SizesComeFromTheHeaderAndHostileOnesAreRefused) {
    // The GIF text is longer than 33 bytes, so it fails by its signature and not by its length.
    // Twenty bytes end right after the width. The gigantic size would mean 10^10 pixels, too many
    // to count in 32 bits.
    const HeaderCase cases[] = {
        {"Good", Header(800, 600, true), true, true},
        {"NotAPng", "GIF89a and more bytes than a header would need....", false, false},
        {"BadChecksum", Header(800, 600, false), true, false},
        {"Truncated", Header(800, 600, true).substr(0, 20), true, false},
        {"ZeroWidth", Header(0, 600, true), true, false},
        {"Gigantic", Header(100000, 100000, true), true, false},
    };
    TempFolder folder;
    for (const HeaderCase& c : cases) {
        std::filesystem::path file = folder.Path() / (std::string(c.name) + ".png");
        TempFolder::Write(file, c.bytes);
        std::string error;
        auto header = PngHeader::Read(file, error);
        EXPECT_EQ(header.has_value(), c.readable) << c.name;
        EXPECT_EQ(!error.empty(), c.png && !c.readable) << c.name << ": " << error;
        if (header) {
            // Both sizes in one number: 800 * 1000 + 600.
            EXPECT_EQ(header->width * 1000 + header->height, 800600) << c.name;
        }
    }
}
}  // namespace
