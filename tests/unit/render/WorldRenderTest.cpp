/*
 * Draws world objects (sprites, masks, lines, particles and text) and compares single pixels and
 * colour counts of the captured frame with positions worked out by hand. The view is 19.2 units
 * high and centred on the world origin, so a window of height h has h / 19.2 pixels per unit: 100
 * at 1920 and 20 at 384. World y points up and window y down. Each test sets the window size
 * before its first frame, since all expected pixels depend on it. Frame statistics describe the
 * latest frame, so they are read straight after it is drawn.
 */
#include <vector>

#include "../store/TempFolder.h"
#include "RenderTestScene.h"
#include "platform/assets/Resources.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/TextMesh.h"

namespace {
class WorldRenderTest : public RenderTest {};

struct PlacementCase {
    int width, height;  // window
    Vector2 at;         // world position
    float rotation;
    Vector2 scale;
    int x0, y0, x1, y1;  // expected window rectangle, half-open
};

// In the first case {1, 2} is 100 pixels right of and 200 above the centre (540, 960), so the
// sprite is centred on (640, 760) and covers 620..660 by 750..770. The quarter turn swaps width
// and height. The negative scale mirrors the sprite, which must still be drawn and not vanish as a
// back face.
TEST_F(WorldRenderTest, SpriteLandsOnTheExpectedPixels) {
    // A 40 x 20 px sprite is 0.4 x 0.2 units; 19.2 units fill the window height.
    const std::vector<PlacementCase> cases{
        {1080, 1920, {1, 2}, 0, {1, 1}, 620, 750, 660, 770},
        {540, 960, {1, 2}, 0, {1, 1}, 310, 375, 330, 385},
        {1080, 1920, {0, 0}, 90, {1, 1}, 530, 940, 550, 980},
        {1080, 1920, {-2, -1}, 0, {2, 0.5f}, 300, 1055, 380, 1065},
        {1080, 1920, {0, 0}, 0, {-1, 1}, 520, 950, 560, 970},
    };
    SpriteRenderer* sprite = AddSprite("Box", SolidSprite(40, 20, kRed), {0, 0});
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at (" << c.at.x << ", "
                                        << c.at.y << ") rotation " << c.rotation);
        UseScreen(c.width, c.height);
        sprite->transform().localPosition = c.at;
        sprite->transform().localRotation = c.rotation;
        sprite->transform().localScale = {c.scale.x, c.scale.y, 1};
        RenderSystem::Capture f = Frame();
        ASSERT_EQ(f.width, c.width);
        // The middle and two opposite corners must be red and points just outside black, which
        // pins the position. The count below then pins the size, with the outline's length as
        // tolerance.
        EXPECT_TRUE(PixelIs(f, (c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2, kRed));
        EXPECT_TRUE(PixelIs(f, c.x0 + 1, c.y0 + 1, kRed));
        EXPECT_TRUE(PixelIs(f, c.x1 - 2, c.y1 - 2, kRed));
        EXPECT_TRUE(PixelIs(f, c.x0 - 2, c.y0 + 1, kBlack));
        EXPECT_TRUE(PixelIs(f, c.x1 + 1, c.y1 - 2, kBlack));
        int area = (c.x1 - c.x0) * (c.y1 - c.y0);
        int outline = 2 * ((c.x1 - c.x0) + (c.y1 - c.y0));
        EXPECT_NEAR(CountAll(f, kRed, 40), area, outline);
    }
}

// At 20 pixels per unit each sprite is 20 pixels wide. The first covers x 98..118 and the second,
// 5 pixels further right, 103..123. The higher order is drawn on top, and equal orders, negative
// ones too, leave the later object on top.
TEST_F(WorldRenderTest, SortingOrderThenHierarchyDecidesOverlap) {
    struct Case {
        int firstOrder, secondOrder;
        Color32 expected;  // first is red, second (later in the hierarchy) is blue
    };
    const std::vector<Case> cases{
        {1, 0, kRed}, {0, 1, kBlue}, {0, 0, kBlue}, {-5, -5, kBlue}, {7, 3, kRed},
    };
    UseScreen(216, 384);
    SpriteRenderer* first = AddSprite("First", SolidSprite(100, 100, kRed), {0, 0});
    SpriteRenderer* second = AddSprite("Second", SolidSprite(100, 100, kBlue), {0.25f, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstOrder << " vs " << c.secondOrder);
        first->sortingOrder = c.firstOrder;
        second->sortingOrder = c.secondOrder;
        RenderSystem::Capture f = Frame();
        EXPECT_TRUE(PixelIs(f, 110, 192, c.expected));  // the overlap
        EXPECT_TRUE(PixelIs(f, 100, 192, kRed));        // first alone
        EXPECT_TRUE(PixelIs(f, 122, 192, kBlue));       // second alone
    }
}

TEST_F(WorldRenderTest, TintAlphaAndVisibility) {
    UseScreen(216, 384);
    SpriteRenderer* sprite = AddSprite("Box", SolidSprite(100, 100, kWhite), {0, 0});

    sprite->color = {1, 1, 1, 0};
    // Tolerance 0 over the whole window: a single pixel that is not pure black fails the check.
    EXPECT_EQ(CountAll(Frame(), kBlack, 0), 216 * 384) << "alpha 0 draws nothing";

    sprite->color = {1, 0, 0, 0.5f};
    // Half of red over the black background is 127.5, hence 128 with a little room for rounding.
    EXPECT_TRUE(PixelIs(Frame(), 108, 192, {128, 0, 0, 255}, 3));

    sprite->color = Color::white();
    sprite->SetEnabled(false);
    EXPECT_EQ(CountAll(Frame(), kBlack, 0), 216 * 384) << "a disabled renderer is invisible";

    sprite->SetEnabled(true);
    sprite->gameObject()->SetActive(false);
    EXPECT_EQ(CountAll(Frame(), kBlack, 0), 216 * 384) << "an inactive object is invisible";
}

TEST_F(WorldRenderTest, FlipMirrorsAboutThePivot) {
    UseScreen(216, 384);
    auto texture = std::make_shared<Texture2D>(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) texture->SetPixel(x, y, x < 10 ? kRed : kBlue);
    texture->Apply();
    // 0.2 units wide at 20 px per unit: 4 window pixels, red on the left.
    SpriteRenderer* sprite = AddSprite("Half", Sprite::Create(texture), {0, 0});
    // Ten times larger the sprite is 40 pixels wide, x 88..128, so 98 and 118 are the middles of
    // its two halves. The pivot is at the centre, so the flip swaps the colours without moving the
    // sprite.
    sprite->transform().localScale = {10, 10, 1};
    RenderSystem::Capture plain = Frame();
    EXPECT_TRUE(PixelIs(plain, 98, 192, kRed));
    EXPECT_TRUE(PixelIs(plain, 118, 192, kBlue));
    sprite->flipX = true;
    RenderSystem::Capture flipped = Frame();
    EXPECT_TRUE(PixelIs(flipped, 98, 192, kBlue));
    EXPECT_TRUE(PixelIs(flipped, 118, 192, kRed));
}

// Texture rows count from the bottom, so rows 0 to 4 are the lower half of the sprite. Window y
// grows downwards, which puts them at y 192..212.
TEST_F(WorldRenderTest, BottomRowOfATextureIsAtTheBottomOfTheSprite) {
    UseScreen(216, 384);
    auto texture = std::make_shared<Texture2D>(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) texture->SetPixel(x, y, y < 5 ? kGreen : kBlue);
    texture->Apply();
    SpriteRenderer* sprite = AddSprite("Rows", Sprite::Create(texture), {0, 0});
    sprite->transform().localScale = {20, 20, 1};  // 40 x 40 window pixels
    RenderSystem::Capture f = Frame();
    EXPECT_TRUE(PixelIs(f, 108, 202, kGreen));  // below the centre
    EXPECT_TRUE(PixelIs(f, 108, 182, kBlue));   // above it
}

// The x-ray glass: a cover sprite cut away by the mask shows what lies beneath it.
class MaskTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The window has to be set here, as all the mask tests use pixel positions at this scale.
        UseScreen(216, 384);  // 20 px per unit
        // 8 x 8 units: 160 window pixels around the centre (108, 192).
        beneath = AddSprite("Beneath", SolidSprite(100, 100, kGreen), {0, 0}, 0);
        beneath->transform().localScale = {8, 8, 1};
        cover = AddSprite("Cover", SolidSprite(100, 100, kWhite), {0, 0}, 1);
        cover->transform().localScale = {8, 8, 1};
        // The cover is the only sprite here that reacts to the mask; the one beneath keeps its
        // default and is drawn whole.
        cover->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
        // 1 x 1 unit; only its left half has alpha.
        auto shape = std::make_shared<Texture2D>(100, 100);
        // Only columns 0 to 49 are written, and the tests count on the others being transparent.
        // An alpha of 10 out of 255 is enough to count as part of the mask, so the mask cuts by a
        // low threshold and not in proportion to alpha.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 50; ++x) shape->SetPixel(x, y, Color32{255, 255, 255, 10});
        shape->Apply();
        GameObject* glass = GameObject::Create("Glass");
        mask = glass->AddComponent<SpriteMask>();
        mask->sprite = Sprite::Create(shape);
    }
    SpriteRenderer* beneath = nullptr;
    SpriteRenderer* cover = nullptr;
    SpriteMask* mask = nullptr;
};

TEST_F(MaskTest, OutsideMaskCutsTheCoverWhereTheMaskHasAlpha) {
    RenderSystem::Capture f = Frame();
    // Mask spans window x 98..118, y 182..202; its opaque half is x 98..108.
    EXPECT_TRUE(PixelIs(f, 102, 192, kGreen)) << "cut: what lies beneath shows";
    EXPECT_TRUE(PixelIs(f, 114, 192, kWhite)) << "transparent half of the mask cuts nothing";
    EXPECT_TRUE(PixelIs(f, 60, 192, kWhite)) << "outside the mask";
    // The cut is 10 x 20 pixels. Counting in a box around the mask also catches a cut of the wrong
    // size, which the single pixels could miss.
    EXPECT_NEAR(Count(f, 90, 175, 126, 210, kGreen), 10 * 20, 2 * (10 + 20));

    // Two units are 40 pixels, so the cut moves to x 138..148 and its old place is covered again.
    mask->transform().localPosition = {2, 0};  // the glass moves
    RenderSystem::Capture moved = Frame();
    EXPECT_TRUE(PixelIs(moved, 102, 192, kWhite));
    EXPECT_TRUE(PixelIs(moved, 142, 192, kGreen));
}

TEST_F(MaskTest, InsideMaskShowsOnlyWhereTheMaskIs) {
    cover->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    // Red tells the cover from the green beneath it. The cover now shows in the cut area alone,
    // the reverse of the test above.
    cover->color = {1, 0, 0, 1};
    RenderSystem::Capture f = Frame();
    EXPECT_TRUE(PixelIs(f, 102, 192, kRed));
    EXPECT_TRUE(PixelIs(f, 114, 192, kGreen));
    EXPECT_TRUE(PixelIs(f, 60, 192, kGreen));
}

// Half white over green gives (128, 255, 128). Inside the mask the green must stay pure, so the
// cover has to be left out there entirely and not merely blended less.
TEST_F(MaskTest, TranslucentCoverBlendsOutsideTheMaskOnly) {
    cover->color = {1, 1, 1, 0.5f};
    RenderSystem::Capture f = Frame();
    EXPECT_TRUE(PixelIs(f, 102, 192, kGreen));
    EXPECT_TRUE(PixelIs(f, 60, 192, {128, 255, 128, 255}, 4));
}

// A disabled mask counts as an empty one: outside it is everywhere and inside it is nowhere.
TEST_F(MaskTest, WithoutAnActiveMask) {
    mask->SetEnabled(false);
    EXPECT_TRUE(PixelIs(Frame(), 102, 192, kWhite)) << "outside-mask sprites show whole";
    cover->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    EXPECT_TRUE(PixelIs(Frame(), 102, 192, kGreen)) << "inside-mask sprites have nowhere to show";
}

TEST_F(MaskTest, OnlyTheMaskedRunIsCut) {
    // 0.2 units wide at x -0.4, this sprite covers window x 98..102 and overlaps the cut, while
    // 105 lies in the cut but beside the sprite.
    SpriteRenderer* frame = AddSprite("GlassFrame", SolidSprite(20, 200, kBlue), {-0.4f, 0}, 2);
    RenderSystem::Capture f = Frame();
    EXPECT_TRUE(PixelIs(f, 100, 192, kBlue)) << "an unmasked sprite on top is not cut";
    EXPECT_TRUE(PixelIs(f, 105, 192, kGreen));
    // Now the blue sprite lies between the green one and the cover. It shows through the cut, so
    // the mask has taken away the cover and nothing else.
    frame->sortingOrder = 0;
    beneath->sortingOrder = -1;
    EXPECT_TRUE(PixelIs(Frame(), 100, 192, kBlue)) << "nor one beneath, seen through the cut";
    // Just the cover uses the mask, so the frame has one masked run however the other sprites are
    // ordered around it.
    EXPECT_EQ(RenderSystem::lastFrame().maskedRuns, 1);
}

TEST_F(WorldRenderTest, LineRendererDrawsAStripOfItsWidth) {
    UseScreen(216, 384);  // 20 px per unit
    GameObject* object = GameObject::Create("Line");
    auto* line = object->AddComponent<LineRenderer>();
    // In window pixels the line runs from (68, 192) to (148, 192) and then up to (148, 132).
    line->SetPositions(std::vector<Vector3>{{-2, 0, 0}, {2, 0, 0}, {2, 3, 0}});
    line->SetWidth(1);  // 20 window pixels
    line->SetColor({1, 1, 0, 1});
    const Color32 yellow{255, 255, 0, 255};
    RenderSystem::Capture f = Frame();
    EXPECT_TRUE(PixelIs(f, 80, 192, yellow));
    // Half the width lies on each side of the line, so the horizontal leg covers y 182..202: 201
    // is inside and 204 outside.
    EXPECT_TRUE(PixelIs(f, 80, 201, yellow));
    EXPECT_TRUE(PixelIs(f, 80, 204, kBlack));
    EXPECT_TRUE(PixelIs(f, 148, 150, yellow)) << "the vertical leg";
    EXPECT_TRUE(PixelIs(f, 155, 185, yellow)) << "the mitred corner is filled";
    EXPECT_NEAR(CountAll(f, yellow), 80 * 20 + 60 * 20 + 10 * 10, 200);
    EXPECT_EQ(RenderSystem::lastFrame().lines, 1);

    line->SetPositionCount(2);
    // A strip without length has no direction to be widened across, so this has to draw nothing at
    // all.
    line->SetPosition(1, {-2, 0, 0});  // two equal points: nothing to draw
    EXPECT_EQ(CountAll(Frame(), yellow), 0);
}

// The particle's texture is a resource name without extension, looked up along the search path.
// The test therefore writes a PNG into a temporary folder and points the search path there.
TEST_F(WorldRenderTest, ParticlesDrawWithTheirTextureAndColour) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Sprites");
    ASSERT_TRUE(SolidTexture(10, 10, kWhite)->SavePng(folder.Path() / "Sprites/TestSpark.png"));
    // The search path is shared by the whole process and is put back on the last line. Checks in
    // between should stay EXPECT, because a failing ASSERT would return early and leave later
    // tests with the temporary folder.
    auto searchPath = Resources::SearchPath();
    Resources::SetSearchPath({folder.Path()});
    UseScreen(216, 384);
    GameObject* object = GameObject::Create("Sparks");
    object->transform.localPosition = {1, 1};
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->texture = "Sprites/TestSpark";
    particles->startSize = 1;  // 20 x 20 window pixels
    particles->startColor = {0, 0, 1, 1};
    particles->Emit(1);
    RenderSystem::Capture f = Frame();
    // {1, 1} is 20 pixels right of and 20 above the centre (108, 192).
    EXPECT_TRUE(PixelIs(f, 128, 172, kBlue));
    EXPECT_NEAR(CountAll(f, kBlue), 400, 80);
    EXPECT_EQ(RenderSystem::lastFrame().particles, 1);

    // The particle already exists when the name changes, so the texture is looked up by its
    // current name when drawing.
    particles->texture = "Sprites/NoSuchSpark";  // missing: one warning, nothing drawn
    EXPECT_EQ(CountAll(Frame(), kBlue), 0);
    Resources::SetSearchPath(searchPath);
}

TEST_F(WorldRenderTest, WorldTextDrawsAroundItsAnchor) {
    UseScreen(216, 384);
    GameObject* object = GameObject::Create("Label");
    object->transform.localPosition = {0, 2};
    auto* text = object->AddComponent<TextMesh>();
    text->text = "WWW";
    text->fontSize = 100;  // one unit tall: 20 window pixels
    text->color = {0, 1, 0, 1};
    RenderSystem::Capture f = Frame();
    // The text is anchored at (108, 152), two units above the centre. The box reaches 30 pixels to
    // either side and 20 up and down, and comparing its count with the whole frame's shows that no
    // ink lies elsewhere.
    int near = Count(f, 78, 132, 138, 172, kGreen, 60);
    EXPECT_GT(near, 60) << "ink around (108, 152)";
    EXPECT_EQ(near, CountAll(f, kGreen, 60)) << "and nowhere else";
    text->anchor = TextAnchor::MiddleLeft;
    // The anchor is at x 108, so columns 0 to 105 must be empty; the last two before it are left
    // as play for the glyph edges.
    EXPECT_EQ(Count(Frame(), 0, 0, 106, 384, kGreen, 60), 0) << "left-anchored text starts at x";
}
}  // namespace
