/*
 * Draws one scene twice, first with the software renderer and then through a hidden window, and
 * compares the two pictures pixel by pixel. The scene stays in place between the captures; only
 * the renderer is switched. A tolerant count over the whole picture finds misplaced shapes, and
 * three single pixels check the masked spot, which is too small for that count to notice.
 */
#include <vector>

#include "RenderTestScene.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"

namespace {
class RendererParityTest : public RenderTest {};

// The same frame on SDL's software renderer and on the platform's default renderer (OpenGL,
// for instance) must agree, masks included. Needs a display (xvfb-run will do); skipped without.
TEST_F(RendererParityTest, HardwareAndSoftwareDrawTheSameFrame) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the system's GL drivers leak when SDL unloads them";
#endif
    // At this size one world unit is 20 pixels, so the 6-unit squares cover x 48 to 168 and y 132
    // to 252.
    UseScreen(216, 384);
    AddSprite("Beneath", SolidSprite(100, 100, kGreen), {0, 0})->transform().localScale = {6, 6, 1};
    SpriteRenderer* cover = AddSprite("Cover", SolidSprite(100, 100, kWhite), {0, 0}, 1);
    cover->transform().localScale = {6, 6, 1};
    // White at 0.8 over green gives 0.8 * 255 = 204 in red and blue, the colour expected beside
    // the glass.
    cover->color = {1, 1, 1, 0.8f};
    cover->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    auto disc = std::make_shared<Texture2D>(60, 60);
    // Pixels outside the radius of 30 stay transparent, so the mask is round: 0.6 units, or 12
    // pixels, across.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if ((x - 30) * (x - 30) + (y - 30) * (y - 30) < 900) disc->SetPixel(x, y, kWhite);
    GameObject* glass = GameObject::Create("Glass");
    glass->transform.localPosition = {1, 1};
    glass->AddComponent<SpriteMask>()->sprite = Sprite::Create(disc);
    SpriteRenderer* inside = AddSprite("Inside", SolidSprite(40, 20, kRed), {1, 1}, 2);
    inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions(std::vector<Vector3>{{-4, -5, 0}, {4, -4, 0}});
    line->SetWidth(0.5f);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* bar = GameObject::Create("Bar", canvas);
    auto* rt = bar->AddComponent<RectTransform>();
    rt->sizeDelta = {600, 80};
    rt->SetAnchoredPosition({0, 700});
    bar->AddComponent<Image>()->color = {0, 0, 1, 1};

    // Must come before InitHiddenWindow, which replaces the renderer that Frame draws with.
    RenderSystem::Capture software = Frame();
    if (!RenderSystem::InitHiddenWindow() || RenderSystem::RendererName() == "software")
        GTEST_SKIP() << "no display with a hardware renderer";
    RenderSystem::Capture hardware = Frame();
    ASSERT_EQ(hardware.width, software.width);
    ASSERT_EQ(hardware.height, software.height);
    // The limit is 82944 / 100 = 829 pixels. The whole disc has only about 113, so a mask that
    // failed on one renderer could pass this count.
    int differing = 0;
    for (int y = 0; y < software.height; ++y)
        for (int x = 0; x < software.width; ++x)
            if (!Near(software.At(x, y), hardware.At(x, y), 24)) ++differing;
    // Edges may fall a pixel apart; whole shapes may not.
    EXPECT_LT(differing, software.width * software.height / 100)
        << "on " << RenderSystem::RendererName();
    RecordProperty("renderer", RenderSystem::RendererName());
    // The glass is centred on (128, 172) with a radius of 6, and the red strip spans y 170 to 174.
    // So y 177 is still in the glass but below the strip, and (118, 182) is about 14 pixels away,
    // outside it.
    EXPECT_TRUE(PixelIs(hardware, 128, 172, kRed, 24)) << "inside the glass";
    EXPECT_TRUE(PixelIs(hardware, 128, 177, kGreen, 24)) << "the cover cut by the glass";
    EXPECT_TRUE(PixelIs(hardware, 118, 182, {204, 255, 204, 255}, 24)) << "beside the glass";
}
}  // namespace
