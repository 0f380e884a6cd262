// The erasable picture on pixel fixtures: what a brush step clears, what it counts, what a
// restore puts back and what reaches the renderer.
#include <algorithm>
#include <cmath>

#include "platform/assets/Preloader.h"
#include "platform/core/Random.h"
#include "unit/erase/ErasePictureFixture.h"
#include "unit/store/TempFolder.h"

namespace {

using ObjectEraserTest = ErasePictureTest;

// The clearing rule pixel by pixel, in float arithmetic: the reference the span walk must equal.
std::vector<bool> ReferenceCapsule(int w, int h, PixelPoint a, PixelPoint b, int r) {
    std::vector<bool> inside(static_cast<std::size_t>(w) * h, false);
    int sx = std::clamp(std::min(a.x, b.x) - r, 0, w),
        ex = std::clamp(std::max(a.x, b.x) + r, 0, w);
    int sy = std::clamp(std::min(a.y, b.y) - r, 0, h),
        ey = std::clamp(std::max(a.y, b.y) + r, 0, h);
    Vector2 dir{static_cast<float>(b.x - a.x), static_cast<float>(b.y - a.y)};
    Vector2 from{static_cast<float>(a.x), static_cast<float>(a.y)};
    for (int i = sx; i < ex; ++i)
        for (int j = sy; j < ey; ++j) {
            Vector2 pixel{static_cast<float>(i), static_cast<float>(j)};
            Vector2 line = from;
            if (dir.x != 0 || dir.y != 0) {
                float t = ((pixel.x - from.x) * dir.x + (pixel.y - from.y) * dir.y) /
                          (dir.x * dir.x + dir.y * dir.y);
                t = std::clamp(t, 0.f, 1.f);
                line = {from.x + dir.x * t, from.y + dir.y * t};
            }
            Vector2 d = pixel - line;
            if (d.x * d.x + d.y * d.y <= static_cast<float>(r * r))
                inside[static_cast<std::size_t>(j) * w + i] = true;
        }
    return inside;
}

TEST_F(ObjectEraserTest, SetUpCountsPixelsAndWidensTheSelectionArea) {
    ObjectEraser* picture = Opaque(100, 60, {1, 2});
    EXPECT_EQ(picture->w, 100);
    EXPECT_EQ(picture->h, 60);
    EXPECT_FLOAT_EQ(picture->_totalPixel, 6000);
    EXPECT_NEAR(picture->worldRect.x, 1 - 0.5f - 0.26f, 1e-5);
    EXPECT_NEAR(picture->worldRect.y, 2 - 0.3f - 0.26f, 1e-5);
    EXPECT_NEAR(picture->worldRect.width, 1.52f, 1e-5);
    EXPECT_NEAR(picture->worldRect.height, 1.12f, 1e-5);
    // Half-open: the left and bottom edges select, the right and top edges do not.
    const WorldRect& r = picture->worldRect;
    EXPECT_EQ(picture->CheckCollision({r.x, r.y, 0}), picture);
    EXPECT_EQ(picture->CheckCollision({r.x + r.width, r.y + 0.1f, 0}), nullptr);
    EXPECT_EQ(picture->CheckCollision({r.x + 0.1f, r.y + r.height, 0}), nullptr);
    EXPECT_EQ(picture->CheckCollision({r.x - 0.001f, r.y + 0.1f, 0}), nullptr);
    // Its sprite shows until a stroke starts, then the private copy; it has registered with
    // the brush.
    EXPECT_EQ(picture->m_Texture, nullptr);
    picture->UpdateLastPos(World(*picture, 10, 10));
    ASSERT_NE(picture->m_Texture, nullptr);
    EXPECT_EQ(picture->spriteRend->sprite.texture(), picture->m_Texture);
    ASSERT_EQ(Eraser::Instance()->objectErasers.size(), 1u);
    EXPECT_EQ(Eraser::Instance()->objectErasers[0].Get(), picture);
}

TEST_F(ObjectEraserTest, WorldToPixelGoesThroughTheColliderAndTruncatesTowardZero) {
    ObjectEraser* picture = Opaque(100, 100);
    EXPECT_EQ(picture->WorldToPixel({-0.5f, -0.5f}), (PixelPoint{0, 0}));
    EXPECT_EQ(picture->WorldToPixel({0.0f, 0.255f}), (PixelPoint{50, 75}));
    // Half a pixel left of the picture is still column 0; a pixel and a half is column -1.
    EXPECT_EQ(picture->WorldToPixel({-0.505f, 0}).x, 0);
    EXPECT_EQ(picture->WorldToPixel({-0.515f, 0}).x, -1);
    // A collider twice the picture's size maps two world units onto the picture's 100 pixels.
    picture->m_Collider->size = {2, 2};
    EXPECT_EQ(picture->WorldToPixel({0.5f, -0.5f}), (PixelPoint{75, 25}));
}

TEST_F(ObjectEraserTest, ZeroLengthSegmentClearsTheDiscInsideTheHalfOpenBox) {
    ObjectEraser* picture = Opaque(40, 40);
    Stroke(*picture, {20, 20}, {20, 20}, 3);
    int expected = 0;
    for (int x = 17; x < 23; ++x)
        for (int y = 17; y < 23; ++y) {
            bool in = (x - 20) * (x - 20) + (y - 20) * (y - 20) <= 9;
            expected += in;
            EXPECT_EQ(Cleared(*picture, x, y), in) << x << "," << y;
        }
    EXPECT_EQ(ClearedCount(*picture), expected);
    EXPECT_FLOAT_EQ(picture->_countPixel, static_cast<float>(expected));
    // Exactly r away on the left and below: in the box and cleared; right and above: outside.
    EXPECT_TRUE(Cleared(*picture, 17, 20));
    EXPECT_TRUE(Cleared(*picture, 20, 17));
    EXPECT_FALSE(Cleared(*picture, 23, 20));
    EXPECT_FALSE(Cleared(*picture, 20, 23));
}

TEST_F(ObjectEraserTest, HorizontalStrokeClearsRowsYMinusRToYPlusRMinusOne) {
    ObjectEraser* picture = Opaque(60, 40);
    Stroke(*picture, {10, 20}, {40, 20}, 5);
    for (int y = 0; y < 40; ++y) EXPECT_EQ(Cleared(*picture, 25, y), y >= 15 && y <= 24) << y;
    // Rounded ends: the left cap reaches 5 pixels out, the right one stops a pixel short.
    EXPECT_TRUE(Cleared(*picture, 5, 20));
    EXPECT_FALSE(Cleared(*picture, 4, 20));
    EXPECT_TRUE(Cleared(*picture, 44, 20));
    EXPECT_FALSE(Cleared(*picture, 45, 20));
    EXPECT_FALSE(Cleared(*picture, 6, 16));  // the cap is round, not square
    EXPECT_EQ(picture->lastPos, (PixelPoint{40, 20}));
}

TEST_F(ObjectEraserTest, SpanWalkEqualsThePerPixelRule) {
    Random::InitState(11);
    ObjectEraser* picture = Opaque(120, 90);
    for (int round = 0; round < 300; ++round) {
        picture->BackDefault();
        PixelPoint a{Random::Range(-30, 150), Random::Range(-30, 120)};
        PixelPoint b{a.x + Random::Range(-40, 41), a.y + Random::Range(-40, 41)};
        if (round % 5 == 0) b = {a.x + Random::Range(-1, 2), a.y};  // nearly or fully still
        int r = Random::Range(0, 25);
        // Left of and below the picture, pixels truncate toward zero: take them as mapped.
        picture->UpdateLastPos(World(*picture, static_cast<float>(a.x), static_cast<float>(a.y)));
        a = picture->lastPos;
        picture->UpdateTexture(World(*picture, static_cast<float>(b.x), static_cast<float>(b.y)),
                               r);
        b = picture->lastPos;
        std::vector<bool> expected = ReferenceCapsule(120, 90, a, b, r);
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_EQ(Cleared(*picture, x, y), expected[static_cast<std::size_t>(y) * 120 + x])
                    << "segment " << a.x << "," << a.y << " -> " << b.x << "," << b.y << " r " << r
                    << " at " << x << "," << y;
    }
}

TEST_F(ObjectEraserTest, AChainedStrokeClearsTheUnionOfItsCapsules) {
    // Consecutive steps skip what the previous step's end cap cleared: the result must still
    // be every pixel of every capsule of the walk.
    Random::InitState(5);
    ObjectEraser* picture = Opaque(160, 120);
    for (int walk = 0; walk < 20; ++walk) {
        picture->BackDefault();
        std::vector<bool> expected(160 * 120, false);
        const int r = Random::Range(2, 30);
        PixelPoint at{Random::Range(-20, 180), Random::Range(-20, 140)};
        picture->UpdateLastPos(World(*picture, static_cast<float>(at.x), static_cast<float>(at.y)));
        for (int step = 0; step < 25; ++step) {
            PixelPoint from = picture->lastPos;
            PixelPoint to{at.x + Random::Range(-18, 19), at.y + Random::Range(-18, 19)};
            if (step % 7 == 3) to = at;  // standing still
            at = to;
            picture->UpdateTexture(
                World(*picture, static_cast<float>(to.x), static_cast<float>(to.y)), r);
            std::vector<bool> capsule = ReferenceCapsule(160, 120, from, picture->lastPos, r);
            for (std::size_t i = 0; i < expected.size(); ++i)
                expected[i] = expected[i] || capsule[i];
        }
        int mismatches = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x)
                mismatches +=
                    Cleared(*picture, x, y) != expected[static_cast<std::size_t>(y) * 160 + x];
        EXPECT_EQ(mismatches, 0) << "walk " << walk << " radius " << r;
        int count = 0;
        for (bool e : expected) count += e;
        EXPECT_FLOAT_EQ(picture->_countPixel, static_cast<float>(count));
        picture->Checkdone();
    }
}

TEST_F(ObjectEraserTest, BrushInTheMarginTouchesOnlyPixelsOfThePicture) {
    ObjectEraser* picture = Opaque(30, 30);
    // About 0.2 units left of and below the picture, still inside the selection area.
    Vector2 corner = World(*picture, -20, -20);
    ASSERT_EQ(picture->CheckCollision({corner.x, corner.y, 0}), picture);
    picture->UpdateLastPos(corner);
    picture->UpdateTexture(corner, 30);
    ASSERT_EQ(picture->lastPos, (PixelPoint{-19, -19}));
    int expected = 0;
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 30; ++y) expected += (x + 19) * (x + 19) + (y + 19) * (y + 19) <= 900;
    EXPECT_GT(expected, 0);
    EXPECT_EQ(ClearedCount(*picture), expected);
    EXPECT_EQ(picture->w * picture->h, 900);
    // A segment wholly beyond the top edge: nothing at all.
    picture->BackDefault();
    Stroke(*picture, {-50, 80}, {90, 70}, 30);
    EXPECT_EQ(ClearedCount(*picture), 0);
}

TEST_F(ObjectEraserTest, AlphaThresholdsDecideWhatIsClearedAndWhatCounts) {
    // Columns of alpha 12, 13, 25 and 26, ten pixels each.
    const std::uint8_t alphas[] = {12, 13, 25, 26};
    ObjectEraser* picture = MakePicture(4, 10, [&](int x, int) {
        return Color32{200, 100, 50, alphas[x]};
    });
    EXPECT_FLOAT_EQ(picture->_totalPixel, 10);  // only alpha 26 counts toward the whole
    Stroke(*picture, {1.5f, 5}, {1.5f, 5}, 20);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(picture->Pixel(0, y).a, 12);  // never changed
        for (int x = 1; x < 4; ++x) EXPECT_EQ(picture->Pixel(x, y), Color32{});
    }
    // 30 cleared pixels against a whole of 10: the ratio exceeds 1.
    EXPECT_FLOAT_EQ(picture->_countPixel, 30);
    EXPECT_TRUE(picture->Checkdone());
    EXPECT_FLOAT_EQ(picture->lastRatio(), 3);
}

TEST_F(ObjectEraserTest, CheckdoneJudgesAndConsumesTheCount) {
    struct Case {
        bool accept;
        float ratio;
        int radius;  // a stroke across a 10 x 10 picture clears 2 * radius rows
        bool first, second;
    };
    for (Case c : {Case{true, 0.5f, 3, true, false}, Case{true, 0.5f, 2, false, false},
                   Case{false, 0.3f, 2, false, true}, Case{false, 0.3f, 1, true, true},
                   Case{true, 0.f, 0, true, true}}) {
        SCOPED_TRACE(testing::Message() << "accept " << c.accept << " radius " << c.radius);
        ObjectEraser* picture = Opaque(10, 10, {0, 0}, c.accept, c.ratio);
        Stroke(*picture, {-30, 5}, {40, 5}, c.radius);
        EXPECT_EQ(ClearedCount(*picture), 20 * c.radius);
        EXPECT_EQ(picture->Checkdone(), c.first);
        EXPECT_EQ(picture->Checkdone(), c.second);
        EXPECT_FLOAT_EQ(c.accept ? picture->_countPixel : picture->_countPixelFail, 0);
        GameObject::Destroy(picture->gameObject());
        Frames(1);
    }
}

TEST_F(ObjectEraserTest, PictureWithoutCountedPixels) {
    ObjectEraser* erase = MakePicture(8, 8, [](int, int) { return Color32{9, 9, 9, 20}; });
    ObjectEraser* spare = MakePicture(
        8, 8,
        [](int, int) {
            return Color32{9, 9, 9, 20};
        },
        {3, 0}, false, 0.1f);
    EXPECT_FLOAT_EQ(erase->_totalPixel, 0);
    for (ObjectEraser* p : {erase, spare}) Stroke(*p, {4, 4}, {4, 4}, 10);
    EXPECT_GT(erase->_countPixel, 0);  // cleared, yet it can never be complete
    EXPECT_FALSE(erase->Checkdone());
    EXPECT_TRUE(spare->Checkdone());
}

TEST_F(ObjectEraserTest, UploadsOnlyWhatChanged) {
    ObjectEraser* picture = Opaque(200, 200);
    picture->UpdateLastPos(World(*picture, 50, 100));
    RenderSystem::RenderFrame();  // the stroke's copy now lives on the renderer
    const Texture2D& texture = *picture->m_Texture;
    auto rows = [&] { return texture.uploadStats().rows; };
    auto uploads = [&] { return texture.uploadStats().uploads; };
    std::uint64_t rows0 = rows(), uploads0 = uploads(), pixels0 = texture.uploadStats().pixels;
    picture->UpdateTexture(World(*picture, 60, 100), 10);
    EXPECT_EQ(uploads(), uploads0 + 1);
    EXPECT_EQ(rows(), rows0 + 20);  // rows 90..109, columns 40..69 at most
    EXPECT_LE(texture.uploadStats().pixels - pixels0, 20u * 30u);
    // Over the same place again: nothing left to clear, nothing uploaded.
    picture->UpdateTexture(World(*picture, 60, 100), 10);
    EXPECT_EQ(uploads(), uploads0 + 1);
    // The restore sends back the touched rows only, and the picture is whole again.
    picture->BackDefault();
    EXPECT_EQ(uploads(), uploads0 + 2);
    EXPECT_EQ(rows(), rows0 + 40);
    EXPECT_TRUE(Whole(*picture));
    EXPECT_FALSE(picture->isErased);
}

TEST_F(ObjectEraserTest, BackDefault) {
    ObjectEraser* picture = Opaque(50, 50);
    picture->BackDefault();  // never touched: nothing happens, not even a copy
    EXPECT_EQ(picture->m_Texture, nullptr);
    EXPECT_FALSE(picture->isErased);
    // UpdateLastPos alone marks the picture touched; the restore clears the mark and, with
    // nothing cleared, uploads nothing.
    picture->UpdateLastPos(World(*picture, 10, 10));
    RenderSystem::RenderFrame();
    const std::uint64_t uploads0 = picture->m_Texture->uploadStats().uploads;
    EXPECT_TRUE(picture->isErased);
    picture->BackDefault();
    EXPECT_FALSE(picture->isErased);
    EXPECT_EQ(picture->m_Texture->uploadStats().uploads, uploads0);
    // Counters, the segment start and its flag survive a restore; the next stroke measures
    // from the whole picture again.
    Stroke(*picture, {10, 25}, {40, 25}, 25);
    float cleared = picture->_countPixel;
    EXPECT_GT(cleared, 1250);
    picture->BackDefault();
    EXPECT_FLOAT_EQ(picture->_countPixel, cleared);
    EXPECT_TRUE(picture->isFirstLastPos);
    EXPECT_EQ(picture->lastPos, (PixelPoint{40, 25}));
    EXPECT_EQ(ClearedCount(*picture), 0);
    picture->Checkdone();
    Stroke(*picture, {10, 25}, {40, 25}, 25);
    EXPECT_FLOAT_EQ(picture->_countPixel, cleared);
}

TEST_F(ObjectEraserTest, SpriteWithoutPixelsIsAPictureThatNeverCompletes) {
    GameObject* object = GameObject::Create("Broken");
    object->SetActive(false);
    object->AddComponent<SpriteRenderer>()->sprite = Sprite::Load("Sprites/NoSuchPicture");
    object->AddComponent<BoxCollider2D>();
    auto* picture = object->AddComponent<ObjectEraser>();
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(picture->w, 0);
    picture->UpdateLastPos({0, 0});
    picture->UpdateTexture({0, 0}, 40);
    picture->BackDefault();
    EXPECT_FALSE(picture->Checkdone());
}

}  // namespace

TEST_F(ObjectEraserTest, RestoreFromAnAtlasRectangleReachesTheRenderer) {
    // The picture is a rectangle inside a larger texture with pixels all different, and the
    // stroke crosses it several times: what is drawn after the restore is the frame from before.
    auto atlas = std::make_shared<Texture2D>(200, 150);
    std::vector<Color32> pixels(200u * 150u);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            pixels[static_cast<std::size_t>(y) * 200 + x] = {
                static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(x % 5 ? 255 : 20)};
    atlas->SetPixels32(pixels);
    atlas->Apply();
    GameObject* object = GameObject::Create("Atlas");
    object->SetActive(false);
    object->AddComponent<SpriteRenderer>()->sprite =
        Sprite::Create(atlas, {30, 20, 130, 100}, {0.5f, 0.5f}, 100);
    object->AddComponent<BoxCollider2D>()->size = {1.3f, 1.f};
    auto* picture = object->AddComponent<ObjectEraser>();
    object->SetActive(true);
    Frames(1);
    std::optional<RenderSystem::Capture> before = RenderSystem::CaptureFrame();
    ASSERT_TRUE(before);
    EXPECT_EQ(picture->PristinePixel(0, 0), pixels[20u * 200u + 30u]);
    picture->UpdateLastPos(World(*picture, 5, 5));
    std::optional<RenderSystem::Capture> copy = RenderSystem::CaptureFrame();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->pixels, before->pixels);  // the stroke's copy looks like the sprite
    for (auto [x, y] : {std::pair{120, 90}, {5, 90}, {120, 5}, {60, 50}})
        picture->UpdateTexture(World(*picture, static_cast<float>(x), static_cast<float>(y)), 9);
    EXPECT_GT(ClearedCount(*picture), 2000);
    std::optional<RenderSystem::Capture> rubbed = RenderSystem::CaptureFrame();
    ASSERT_TRUE(rubbed);
    EXPECT_NE(rubbed->pixels, before->pixels);
    picture->BackDefault();
    EXPECT_TRUE(Whole(*picture));
    std::optional<RenderSystem::Capture> after = RenderSystem::CaptureFrame();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->pixels, before->pixels);
    EXPECT_EQ(atlas->GetPixels32(), pixels);  // the sprite's own texture is never written
}

TEST_F(ObjectEraserTest, InAWindowAPictureStillInItsFileIsReadOnceDecoded) {
    // A level set up without a preload: the sprites' PNGs are decoded on the preloader's worker,
    // and a picture reads its pixels when they are ready, or at once when the brush comes first.
    TempFolder folder;
    Texture2D art(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) art.SetPixel(x, y, x < 30 ? kOpaque : Color32{});
    ASSERT_TRUE(art.SavePng(folder.Path() / "art.png"));
    // The same stroke on the same picture held in memory: what both must clear.
    ObjectEraser* reference =
        MakePicture(40, 30, [](int x, int) { return x < 30 ? kOpaque : Color32{}; }, {3, 3});
    Stroke(*reference, {5, 15}, {35, 15}, 4);
    ASSERT_GT(reference->_countPixel, 0);
    Preloader::SetDecodeAhead(true);
    for (bool touchAtOnce : {false, true}) {
        SCOPED_TRACE(touchAtOnce ? "touched at once" : "read when decoded");
        std::string error;
        std::shared_ptr<Texture2D> file = Texture2D::Load(folder.Path() / "art.png", error);
        ASSERT_TRUE(file) << error;
        GameObject* object = GameObject::Create("FromFile");
        object->SetActive(false);
        object->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(file);
        object->AddComponent<BoxCollider2D>()->size = {0.4f, 0.3f};
        auto* picture = object->AddComponent<ObjectEraser>();
        object->SetActive(true);
        Frames(1);
        EXPECT_EQ(picture->w, 40);
        if (!touchAtOnce) {
            Preloader::WaitForAll();
            Frames(1);
            EXPECT_FLOAT_EQ(picture->_totalPixel, 900);
        }
        Stroke(*picture, {5, 15}, {35, 15}, 4);
        EXPECT_FLOAT_EQ(picture->_totalPixel, 900);
        EXPECT_FLOAT_EQ(picture->_countPixel, reference->_countPixel);
        EXPECT_EQ(ClearedCount(*picture), ClearedCount(*reference));
        Preloader::WaitForAll();
        GameObject::Destroy(object);
        Frames(1);
    }
}
