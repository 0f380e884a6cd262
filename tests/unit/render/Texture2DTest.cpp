/*
 * Pins down the pixel layout of Texture2D and how little of it is sent to the renderer. Callers
 * address pixels from the bottom row up, while the renderer and the pending rectangle count rows
 * from the top. Writes widen the pending rectangle, and Apply uploads that rectangle and empties
 * it, so a drawn picture changes only after Apply.
 */
#include <vector>

#include "RenderTestScene.h"

namespace {
TEST(Texture2DPixels, RowsCountFromTheBottom) {
    Texture2D texture(3, 2);
    texture.SetPixel(0, 0, Color32{1, 0, 0, 255});  // bottom left
    texture.SetPixel(2, 1, Color32{2, 0, 0, 255});  // top right
    // The index is y * width + x, so (2, 1) is 1 * 3 + 2 = 5. Top-down, the two rows swap: (0, 0)
    // moves to index 3 and (2, 1) to index 2.
    std::vector<Color32> pixels = texture.GetPixels32();
    EXPECT_EQ(pixels[0].r, 1) << "arrays list the bottom row first";
    EXPECT_EQ(pixels[5].r, 2);
    EXPECT_EQ(texture.TopDownPixels()[3].r, 1) << "the renderer gets the top row first";
    EXPECT_EQ(texture.TopDownPixels()[2].r, 2);
    EXPECT_EQ(texture.GetPixel(-4, 9).r, 0) << "reads clamp to the edges: top left";
    EXPECT_EQ(texture.GetPixel(7, -3).r, 0);
    EXPECT_EQ(texture.GetPixel(9, 9).r, 2);
    // Reads clamp but writes don't: taken as a plain index, (3, 0) would be element 3 and
    // overwrite (0, 1).
    texture.SetPixel(3, 0, Color32{9, 9, 9, 9});  // outside: ignored
    EXPECT_EQ(texture.GetPixels32(), pixels);
}

TEST(Texture2DPixels, WritesMarkOnlyWhatChanged) {
    Texture2D texture(8, 8);
    std::vector<Color32> pixels = texture.GetPixels32();
    ASSERT_TRUE(texture.SetPixels32(pixels));
    EXPECT_TRUE(texture.pending().empty()) << "rewriting the same pixels changes nothing";

    pixels[8 * 2 + 3] = Color32{5, 5, 5, 5};  // (3, 2)
    pixels[8 * 4 + 6] = Color32{5, 5, 5, 5};  // (6, 4)
    ASSERT_TRUE(texture.SetPixels32(pixels));
    // One rectangle encloses both changes, with x1 and y1 exclusive. Rows 2 and 4 from the bottom
    // are rows 5 and 3 from the top, giving x 3 to 7 and y 3 to 6, unchanged pixels between them
    // included.
    const Texture2D::DirtyRect& dirty = texture.pending();
    EXPECT_EQ(dirty.x0, 3);
    EXPECT_EQ(dirty.x1, 7);
    EXPECT_EQ(dirty.y0, 8 - 1 - 4) << "top-down rows";
    EXPECT_EQ(dirty.y1, 8 - 2);

    std::vector<Color> floats = texture.GetPixels();
    EXPECT_NEAR(floats[8 * 2 + 3].a, 5 / 255.f, 1e-6f);
    EXPECT_FALSE(texture.SetPixels32(std::vector<Color32>(5))) << "wrong length: refused";
    // 6 + 4 = 10 exceeds the width of 8, and the block is refused as a whole instead of being
    // clipped.
    EXPECT_FALSE(texture.SetPixels32(6, 6, 4, 4, std::vector<Color32>(16))) << "off the edge";
    // Covers x and y 1 to 2, so (2, 2) changes and its neighbour (3, 2) keeps the earlier 5.
    ASSERT_TRUE(texture.SetPixels32(1, 1, 2, 2, std::vector<Color32>(4, Color32{7, 7, 7, 7})));
    EXPECT_EQ(texture.GetPixel(2, 2).r, 7);
    EXPECT_EQ(texture.GetPixel(3, 2).r, 5);
}

class Texture2DUploadTest : public RenderTest {};

TEST_F(Texture2DUploadTest, ApplyUploadsOnlyTheChangedRows) {
    UseScreen(216, 384);
    auto texture = SolidTexture(64, 64, kRed);
    EXPECT_EQ(texture->uploadStats().uploads, 0u) << "no renderer holds it yet";
    AddSprite("Picture", Sprite::Create(texture), {0, 0});
    Frame();  // the first draw uploads the whole texture

    // A picture being rubbed out: the whole array written back, three rows changed.
    std::vector<Color32> pixels = texture->GetPixels32();
    for (int y = 10; y < 13; ++y)
        for (int x = 20; x < 30; ++x) pixels[static_cast<std::size_t>(y) * 64 + x] = {};
    texture->SetPixels32(pixels);
    texture->Apply();
    // The full upload by the first draw is not in these figures; they count what Apply sends, and
    // they add up over the texture's life.
    EXPECT_EQ(texture->uploadStats().uploads, 1u);
    EXPECT_EQ(texture->uploadStats().rows, 3u);
    EXPECT_EQ(texture->uploadStats().pixels, 30u) << "a tightly packed 10 x 3 rectangle";

    texture->Apply();
    EXPECT_EQ(texture->uploadStats().uploads, 1u) << "nothing changed since the last Apply";
    texture->SetPixel(0, 63, kGreen);
    texture->Apply();
    // One more row on top of the earlier three.
    EXPECT_EQ(texture->uploadStats().rows, 4u);
}

TEST_F(Texture2DUploadTest, DrawnPixelsFollowApply) {
    UseScreen(216, 384);
    auto texture = SolidTexture(20, 20, kRed);
    AddSprite("Picture", Sprite::Create(texture), {0, 0})->transform().localScale = {5, 5, 1};
    EXPECT_TRUE(PixelIs(Frame(), 108, 192, kRed));  // 20 px at 100 ppu, x5 = 1 unit = 20 px
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x) texture->SetPixel(x, y, Color32{});
    // Pixel 100 lies in the left half of the square, which spans x 98 to 118; the new pixels are
    // in the texture but not yet in what the renderer holds.
    EXPECT_TRUE(PixelIs(Frame(), 100, 192, kRed)) << "not drawn before Apply";
    texture->Apply();
    RenderSystem::Capture f = Frame();
    EXPECT_TRUE(PixelIs(f, 100, 192, kBlack)) << "the cleared half shows the background";
    EXPECT_TRUE(PixelIs(f, 114, 192, kRed));
    EXPECT_EQ(texture->uploadStats().rows, 20u);
    // The cleared half is 10 columns by 20 rows.
    EXPECT_EQ(texture->uploadStats().pixels, 200u);
}
}  // namespace
