#include <functional>
#include <string>
#include <vector>

#include "RenderTestScene.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/TextMesh.h"

namespace {
// A window frame is drawn only when it would show something new. Every kind of change a player
// can see must count as new, and a frame with none must not.
struct Scene {
    SpriteRenderer* sprite = nullptr;
    std::shared_ptr<Texture2D> writable;
    LineRenderer* line = nullptr;
    TextMesh* text = nullptr;
    Camera* camera = nullptr;
};

struct ChangeCase {
    const char* name;
    std::function<void(Scene&)> change;
};

const ChangeCase kChanges[] = {
    {"SpriteMoved",
     [](Scene& s) {
         s.sprite->transform().localPosition = {0.01f, 0};
     }},
    {"SpriteTinted",
     [](Scene& s) {
         s.sprite->color = {1, 1, 1, 0.5f};
     }},
    {"SpriteHidden", [](Scene& s) { s.sprite->SetEnabled(false); }},
    {"PixelsAppliedToATexture",
     [](Scene& s) {
         s.writable->SetPixel(3, 3, Color32{1, 2, 3, 255});
         s.writable->Apply();
     }},
    {"LineGrewAPoint",
     [](Scene& s) {
         s.line->SetPositionCount(3);
         s.line->SetPosition(2, {2, 2});
     }},
    {"TextRewritten", [](Scene& s) { s.text->text = "LEVEL 2"; }},
    {"BackgroundRecoloured",
     [](Scene& s) {
         s.camera->backgroundColor = {0, 0, 1, 1};
     }},
    {"ScreenResized", [](Scene&) { Screen::width = 1000; }},
    {"WholeSceneInvalidated", [](Scene&) { RenderSystem::Invalidate(); }},
};

class FrameSkip : public RenderTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    Scene Build() {
        Scene s;
        s.camera = camera;
        s.sprite = AddSprite("Picture", SolidSprite(64, 64, kRed), {0, 0});
        s.writable = SolidTexture(16, 16, kGreen);
        AddSprite("Writable", Sprite::Create(s.writable), {2, 0});
        GameObject* stroke = GameObject::Create("Stroke");
        s.line = stroke->AddComponent<LineRenderer>();
        const Vector3 points[] = {{-2, -2, 0}, {0, 1, 0}};
        s.line->SetPositions(points);
        s.line->SetWidth(0.2f);
        GameObject* label = GameObject::Create("Label");
        s.text = label->AddComponent<TextMesh>();
        s.text->text = "LEVEL 1";
        return s;
    }
};

TEST_P(FrameSkip, AChangeIsDrawnOnceAndAStillFrameNever) {
    Scene scene = Build();
    EXPECT_TRUE(RenderSystem::RenderFrameIfChanged());
    const std::uint64_t skipped = RenderSystem::framesSkipped();
    EXPECT_FALSE(RenderSystem::RenderFrameIfChanged());
    EXPECT_EQ(RenderSystem::framesSkipped(), skipped + 1);
    GetParam().change(scene);
    EXPECT_TRUE(RenderSystem::RenderFrameIfChanged());
    EXPECT_FALSE(RenderSystem::RenderFrameIfChanged());
}

INSTANTIATE_TEST_SUITE_P(Render, FrameSkip, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// Masked sprites are composited on the renderer itself, out of the signature's sight.
TEST_F(RenderTest, FramesWithMaskedSpritesAreAlwaysDrawn) {
    AddSprite("Cover", SolidSprite(64, 64, kBlue), {0, 0})->maskInteraction =
        SpriteMaskInteraction::VisibleOutsideMask;
    GameObject* glass = GameObject::Create("Glass");
    glass->AddComponent<SpriteMask>()->sprite = SolidSprite(32, 32, kWhite);
    EXPECT_TRUE(RenderSystem::RenderFrameIfChanged());
    EXPECT_TRUE(RenderSystem::RenderFrameIfChanged());
}

// Another frame drawn meanwhile (a screenshot) leaves what a window shows unknown.
// Drawn whole, a captured frame leaves the window's picture unknown; the kept frame of the cache
// is what the capture showed.
TEST_F(RenderTest, ACapturedFrameIsFollowedByADrawnOneUnlessTheFrameIsKept) {
    AddSprite("Picture", SolidSprite(64, 64, kRed), {0, 0});
    RenderSystem::SetFrameCache(false);
    EXPECT_TRUE(RenderSystem::RenderFrameIfChanged());
    Frame();
    EXPECT_TRUE(RenderSystem::RenderFrameIfChanged());
    RenderSystem::SetFrameCache(true);
    EXPECT_TRUE(RenderSystem::RenderFrameIfChanged());
    Frame();
    EXPECT_FALSE(RenderSystem::RenderFrameIfChanged());
}
}  // namespace
