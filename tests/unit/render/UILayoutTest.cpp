/*
 * Checks where UI rectangles land in the window and what is drawn in them, from bare layout sums
 * to pixels of captured frames. Layout works in canvas units with y upwards, while the expected
 * values are window pixels with y downwards, so an upward offset lowers the expected y. The scale
 * from one to the other is the smaller of width / 1080 and height / 1920. Tests build a tree under
 * the fixture's canvas, then either ask a rectangle for its corners or render a frame and count
 * colours.
 */
#include <vector>

#include "RenderTestScene.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UILayout.h"

namespace {
class UILayoutTest : public RenderTest {
protected:
    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the base one has to be called by hand.
        RenderTest::SetUp();
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    // Makes an object with a RectTransform under the parent. The size is added to the span between
    // the anchors: where they meet it is the size itself, and where they stretch a negative value
    // is an inset, so -100 on a 1080 wide canvas leaves 980.
    static RectTransform* AddRect(const std::string& name, GameObject* parent, Vector2 anchorMin,
                                  Vector2 anchorMax, Vector2 pivot, Vector2 size,
                                  Vector2 position) {
        GameObject* object = GameObject::Create(name, parent);
        auto* rt = object->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(position);
        return rt;
    }
    static Image* AddImage(RectTransform* rt, Color color) {
        auto* image = rt->gameObject()->AddComponent<Image>();
        image->color = color;
        return image;
    }
    Canvas* canvas = nullptr;
};

// One layout and the window rectangle it must give: (x0, y0) is the upper left corner and (x1, y1)
// the lower right, in pixels from the top of the window.
struct RectCase {
    const char* what;
    int width, height;  // window
    Vector2 anchorMin, anchorMax, pivot, size, position;
    float x0, y0, x1, y1;  // window rectangle
};

// In the centred case the pivot lands at (540 + 100, 960 - 50) = (640, 910), and half of 200 x 100
// to each side gives 540 to 740 and 860 to 960. In the wide window the scale is 1080 / 1920 =
// 0.5625, so half the width is 100 x 0.5625 = 56.25. The tall phone keeps scale 1 and gains 420
// units of canvas height, which moves the bottom edge to 2340.
TEST_F(UILayoutTest, RectanglesFollowAnchorsPivotSizeAndWindow) {
    const Vector2 mid{.5f, .5f}, topLeft{0, 1}, bottomLeft{0, 0}, bottomMid{.5f, 0};
    // clang-format off
    const std::vector<RectCase> cases{
        // what                            window      anchorMin   anchorMax       pivot      size         position   window rectangle
        {"centred",                        1080, 1920, mid,        mid,            mid,       {200, 100},  {100, 50}, 540, 860, 740, 960},
        {"top-left corner",                1080, 1920, topLeft,    topLeft,        topLeft,   {100, 50},   {20, -30}, 20, 30, 120, 80},
        {"stretched, inset",               1080, 1920, bottomLeft, {1, 1},         mid,       {-100, -100}, {0, 0},   50, 50, 1030, 1870},
        {"bottom bar",                     1080, 1920, bottomLeft, {1, 0},         bottomMid, {0, 150},    {0, 0},    0, 1770, 1080, 1920},
        {"half-size window",               540,  960,  mid,        mid,            mid,       {200, 100},  {100, 50}, 270, 430, 370, 480},
        {"wide window: height decides",    1920, 1080, mid,        mid,            mid,       {200, 100},  {0, 0},    960 - 56.25f, 540 - 28.125f, 960 + 56.25f, 540 + 28.125f},
        {"tall phone: the canvas grows",   1080, 2340, topLeft,    topLeft,        topLeft,   {100, 50},   {20, -30}, 20, 30, 120, 80},
        {"tall phone, bottom",             1080, 2340, bottomMid,  bottomMid,      bottomMid, {100, 50},   {0, 0},    490, 2290, 590, 2340},
    };
    // clang-format on
    RectTransform* rt = AddRect("Box", canvas->gameObject(), {}, {}, {}, {}, {});
    // One rectangle goes through the whole table, so each case must set every field, and a layout
    // kept from an earlier window would fail here.
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.what);
        UseScreen(c.width, c.height);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.size;
        rt->SetAnchoredPosition(c.position);
        auto corners = rt->ScreenCorners();
        ASSERT_TRUE(corners);
        EXPECT_NEAR((*corners)[3].x, c.x0, 0.01f);  // upper left
        EXPECT_NEAR((*corners)[3].y, c.y0, 0.01f);
        EXPECT_NEAR((*corners)[1].x, c.x1, 0.01f);  // lower right
        EXPECT_NEAR((*corners)[1].y, c.y1, 0.01f);
    }
}

TEST_F(UILayoutTest, ChildrenLayInTheirParentAndTurnAndScaleWithIt) {
    RectTransform* panel =
        AddRect("Panel", canvas->gameObject(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {400, 200}, {});
    RectTransform* corner =
        AddRect("Corner", panel->gameObject(), {1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0});
    GameObject* plain = GameObject::Create("Plain", panel->gameObject());  // fills its parent
    EXPECT_EQ(corner->Size(), Vector2(50, 50));
    auto node = UILayout::Resolve(*plain);
    ASSERT_TRUE(node);
    // An object without a RectTransform takes its parent's full rectangle, here 400 wide.
    EXPECT_EQ(node->rect.width(), 400);
    // The corner's centre is half its own size in from the panel's upper right corner: 200 - 25 =
    // 175 to the right and 100 - 25 = 75 up.
    EXPECT_NEAR(corner->ScreenCenter()->x, 540 + 175, 0.01f);
    EXPECT_NEAR(corner->ScreenCenter()->y, 960 - 75, 0.01f);

    panel->transform().localScale = {0.5f, 0.5f, 1};
    // Scaling works about the panel's pivot in its middle, so the offset of 175 halves to 87.5.
    EXPECT_NEAR(corner->ScreenCenter()->x, 540 + 87.5f, 0.01f);
    panel->transform().localScale = Vector3::one();
    panel->transform().localRotation = 90;  // counter-clockwise
    // A quarter turn counter-clockwise takes the offset (175, 75) to (-75, 175): left of the
    // centre and higher up.
    EXPECT_NEAR(corner->ScreenCenter()->x, 540 - 75, 0.01f);
    EXPECT_NEAR(corner->ScreenCenter()->y, 960 - 175, 0.01f);

    GameObject* loose = GameObject::Create("Loose");
    EXPECT_FALSE(UILayout::Resolve(*loose)) << "not under a canvas";
}

TEST_F(UILayoutTest, UIScalesWithTheWindow) {
    RectTransform* rt =
        AddRect("Badge", canvas->gameObject(), {0, 1}, {0, 1}, {0, 1}, {200, 100}, {40, -40});
    AddImage(rt, {1, 0, 0, 1});
    struct Case {
        int width, height;
        int x0, y0, x1, y1;
    };
    // Scales 1, 0.5 and 0.25 of the same badge, which sits 40 units in from the top left corner.
    for (const Case& c : std::vector<Case>{{1080, 1920, 40, 40, 240, 140},
                                           {540, 960, 20, 20, 120, 70},
                                           {270, 480, 10, 10, 60, 35}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        UseScreen(c.width, c.height);
        RenderSystem::Capture f = Frame();
        // The samples keep a pixel away from the edges, where rounding or blending may decide the
        // colour.
        EXPECT_TRUE(PixelIs(f, c.x0 + 1, c.y0 + 1, kRed));
        EXPECT_TRUE(PixelIs(f, c.x1 - 2, c.y1 - 2, kRed));
        EXPECT_TRUE(PixelIs(f, c.x1 + 1, c.y1 + 1, kBlack));
        // The area may be off by about two pixels along the whole outline: 20000 give or take 600
        // in the full-size window.
        EXPECT_NEAR(CountAll(f, kRed), (c.x1 - c.x0) * (c.y1 - c.y0),
                    2 * (c.x1 - c.x0 + c.y1 - c.y0));
    }
}

TEST_F(UILayoutTest, FillAmountShowsThatPartOfTheBar) {
    UseScreen(540, 960);  // scale 0.5: the 400 x 40 bar is 200 x 20 window pixels
    RectTransform* rt =
        AddRect("Bar", canvas->gameObject(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {400, 40}, {});
    Image* bar = AddImage(rt, Color::white());
    auto gradient = std::make_shared<Texture2D>(100, 10);
    // Left half red and right half blue, so the colour counts tell which part of the picture is
    // shown, not just how much of it.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 100; ++x) gradient->SetPixel(x, y, x < 50 ? kRed : kBlue);
    gradient->Apply();
    bar->sprite = Sprite::Create(gradient);
    bar->type = ImageType::Filled;
    struct Case {
        float amount;
        int origin;
        int red, blue;  // window pixels of each colour
    };
    // Each colour fills 100 x 20 = 2000 pixels of the full bar. A quarter shows 50 red columns,
    // 1000 pixels: the picture is cut off, since squeezing it would show 500 of each colour.
    // Origin 1 fills from the right, so the same quarter is blue.
    for (const Case& c : std::vector<Case>{{1, 0, 2000, 2000},
                                           {0.25f, 0, 1000, 0},
                                           {0.75f, 0, 2000, 1000},
                                           {0.25f, 1, 0, 1000},
                                           {0, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "fill " << c.amount << " from " << c.origin);
        bar->SetFillAmount(c.amount);
        bar->fillOrigin = c.origin;
        RenderSystem::Capture f = Frame();
        // 60 pixels is three columns of the 20 pixel high bar.
        EXPECT_NEAR(CountAll(f, kRed), c.red, 60);
        EXPECT_NEAR(CountAll(f, kBlue), c.blue, 60);
        if (c.amount == 0.25f && c.origin == 0) {
            // The bar spans x 170 to 370 and a quarter of it ends at 220, so 172 is inside and 223
            // is past the fill.
            EXPECT_TRUE(PixelIs(f, 172, 480, kRed)) << "the left quarter";
            EXPECT_TRUE(PixelIs(f, 223, 480, kBlack));
        }
    }
    bar->SetFillAmount(3);
    EXPECT_EQ(bar->fillAmount, 1) << "clamped";
}

TEST_F(UILayoutTest, SetNativeSizeTakesTheSpritePixelSize) {
    // Starts stretched over the whole canvas. SetNativeSize has to bring the anchors together, or
    // the parent's size would be added to the sprite's.
    RectTransform* rt =
        AddRect("Icon", canvas->gameObject(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {});
    Image* icon = AddImage(rt, Color::white());
    icon->sprite = SolidSprite(64, 32, kGreen);
    icon->SetNativeSize();
    EXPECT_EQ(rt->anchorMax, rt->anchorMin);
    EXPECT_EQ(rt->Size(), Vector2(64, 32));
}

TEST_F(UILayoutTest, TextIsDrawnInItsRectangleByAlignment) {
    RectTransform* rt =
        AddRect("Label", canvas->gameObject(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {600, 100}, {});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text = "LEVEL 12";
    text->fontSize = 60;
    text->color = {0, 1, 0, 1};
    // Finds the leftmost and rightmost columns with green ink and returns the number of such
    // pixels, checking on the way that each lies inside the label, x 240 to 840 and y 910 to 1010.
    // With no ink, left is the frame width and right is -1, so the edge checks of the callers
    // fail.
    auto inkColumns = [&](int& left, int& right) {
        RenderSystem::Capture f = Frame();
        left = f.width;
        right = -1;
        int total = 0;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (Near(f.At(x, y), kGreen, 80)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    ++total;
                    EXPECT_TRUE(y >= 910 && y < 1010 && x >= 240 && x < 840)
                        << "ink outside the rectangle at " << x << ", " << y;
                }
        return total;
    };
    int left = 0, right = 0;
    text->alignment = TextAnchor::MiddleLeft;
    EXPECT_GT(inkColumns(left, right), 200);
    EXPECT_LT(left, 250);
    text->alignment = TextAnchor::MiddleRight;
    inkColumns(left, right);
    EXPECT_GT(right, 830);
    text->alignment = TextAnchor::MiddleCenter;
    inkColumns(left, right);
    // The middle of the ink, not of the text's advance, is measured, so a few pixels of slack
    // allow for the space around the glyphs.
    EXPECT_NEAR((left + right) / 2.0, 540, 6);
}

// Stacks a blue sprite, a red canvas and a green canvas over the middle of the window and reads
// the pixel there to see which is on top.
TEST_F(UILayoutTest, CanvasesDrawOverTheWorldInTheirOrder) {
    UseScreen(216, 384);
    AddSprite("World", SolidSprite(500, 500, kBlue), {0, 0}, 100);
    RectTransform* rt = AddRect("Cover", canvas->gameObject(), {0, 0}, {1, 1}, {.5f, .5f}, {}, {});
    AddImage(rt, {1, 0, 0, 1});
    Canvas* top = GameObject::Create("Top")->AddComponent<Canvas>();
    top->sortingOrder = 1;
    RectTransform* over = AddRect("Over", top->gameObject(), {0, 0}, {1, 1}, {.5f, .5f}, {}, {});
    AddImage(over, {0, 1, 0, 1});
    EXPECT_TRUE(PixelIs(Frame(), 108, 192, kGreen));
    // With order -1 the green canvas goes below the red one.
    top->sortingOrder = -1;
    EXPECT_TRUE(PixelIs(Frame(), 108, 192, kRed));
    canvas->gameObject()->SetActive(false);
    // With the red canvas off, green still covers the blue sprite: even a negative order stays
    // above the world.
    EXPECT_TRUE(PixelIs(Frame(), 108, 192, kGreen));
}
}  // namespace
