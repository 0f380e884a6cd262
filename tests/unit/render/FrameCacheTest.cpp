#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "RenderTestScene.h"
#include "app/GameStartup.h"
#include "app/LaunchOptions.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"
#include "platform/script/ScriptHooks.h"
#include "platform/script/ScriptParser.h"
#include "platform/script/ScriptPlayer.h"
#include "platform/store/DataFolder.h"
#include "unit/store/TempFolder.h"

namespace {
// Pixels of two frames further apart than tolerance in some channel.
int Differing(const RenderSystem::Capture& a, const RenderSystem::Capture& b, int tolerance) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
    int count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const Color32& p = a.pixels[i];
        const Color32& q = b.pixels[i];
        if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
            std::abs(p.b - q.b) > tolerance)
            ++count;
    }
    return count;
}

// Stripes one pixel wide: a copy sampled a pixel off shows.
Sprite Stripes(int width, int height) {
    auto texture = std::make_shared<Texture2D>(width, height);
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] =
                (x + y) % 3 == 0 ? Color32{250, 200, 40, 255} : Color32{30, 60, 200, 255};
    texture->SetPixels32(pixels);
    texture->Apply();
    return Sprite::Create(texture);
}

RenderSystem::Capture Redrawn() {
    RenderSystem::SetFrameCache(false);
    auto frame = RenderSystem::CaptureFrame();
    RenderSystem::SetFrameCache(true);
    EXPECT_TRUE(frame.has_value());
    return frame ? *frame : RenderSystem::Capture{};
}

class FrameCacheTest : public RenderTest {
protected:
    // A stroke circling three times over a picture and a pulsing marker (so the base below it
    // ends at the marker), under a scaled button, a bar and a label, with a straight stroke on
    // whole pixels beside it; every 30 frames the kept frame is compared with one drawn whole.
    void GrowAStrokeAndCompare() {
        AddSprite("Picture", Stripes(300, 300), {0, 0}, 1)->transform().localScale = {1.37f, 1.37f};
        SpriteRenderer* marker = AddSprite("Marker", SolidSprite(60, 60, kRed), {0.5f, 3.7f}, 2);
        auto* line = GameObject::Create("Stroke")->AddComponent<LineRenderer>();
        line->SetWidth(0.18f);
        line->numCornerVertices = 4;
        line->numCapVertices = 4;
        line->SetColor({0.18f, 0.17f, 0.23f, 1});
        line->sortingOrder = 6;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* bar = GameObject::Create("Bar", canvas);
        auto* rt = bar->AddComponent<RectTransform>();
        rt->sizeDelta = {900, 120};
        rt->SetAnchoredPosition({0, 300});
        bar->AddComponent<Image>()->color = {0.1f, 0.1f, 0.2f, 0.7f};
        auto* label = bar->AddComponent<Text>();
        label->text = "LEVEL 4";
        label->fontSize = 64;
        GameObject* button = GameObject::Create("Button", canvas);
        auto* brt = button->AddComponent<RectTransform>();
        brt->sizeDelta = {333, 111};  // the sprite is scaled to it
        brt->SetAnchoredPosition({100, -200});
        button->AddComponent<Image>()->sprite = Stripes(64, 64);

        // A straight stroke on whole pixels: its segments are rectangles SDL fills as such.
        auto* straight = GameObject::Create("Straight")->AddComponent<LineRenderer>();
        straight->SetWidth(0.2f);
        straight->sortingOrder = 6;

        std::vector<Vector3> points, row;
        std::size_t mostLayered = 0;
        for (int i = 0; i < 240; ++i) {
            float a = i * 0.09f;
            points.emplace_back(3.2f * std::cos(a), 3.2f * std::sin(a) + 0.5f, 0);
            line->SetPositions(points);
            row.emplace_back(-4.f + 0.03f * i, -2.f, 0);
            straight->SetPositions(row);
            float pulse = 1 + 0.2f * std::sin(i * 0.7f);
            marker->transform().localScale = {pulse, pulse};
            if (i == 80) line->SetColor({0.9f, 0.22f, 0.27f, 1});  // touched a wall
            ASSERT_TRUE(RenderSystem::RenderFrame());
            mostLayered = std::max(mostLayered, RenderSystem::layeredCalls());
            if (i > 2 && i != 80 && i % 30 != 0) {
                EXPECT_LT(RenderSystem::lastRedrawnPixels(), 1080 * 1920 / 4) << "frame " << i;
            }
            if (i % 30 == 29) {
                RenderSystem::Capture cached = Frame();  // before the whole one is drawn
                EXPECT_EQ(Differing(cached, Redrawn(), 0), 0) << "frame " << i;
            }
        }
        EXPECT_GT(mostLayered, 40u) << "the settled stroke is drawn from the layer";
    }
};

// What is drawn over the stroke stays over it where the newest pieces are drawn again, a scaled
// copy cut by a changed area is not sampled differently, and the settled stroke kept in its
// layer shows exactly what drawing it would.
TEST_F(FrameCacheTest, AGrowingStrokeUnderTheInterfaceMatchesAWholeFrame) {
    GrowAStrokeAndCompare();
}

// The same in a software window, whose kept frame is the window's own surface (no alpha).
TEST_F(FrameCacheTest, AGrowingStrokeInASoftwareWindowMatchesAWholeFrame) {
    // SDL reads its hints from the environment when the window is made. A software window
    // needs no EGL, which the offscreen driver would otherwise load (and Mesa's EGL keeps
    // allocations past its unload, which the leak checker reports).
    struct Environment {
        Environment() {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_RENDER_DRIVER", "software", 1);
            setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so", 1);
        }
        ~Environment() {
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("SDL_RENDER_DRIVER");
            unsetenv("SDL_VIDEO_EGL_DRIVER");
        }
    } environment;
    if (!RenderSystem::InitHiddenWindow() || RenderSystem::RendererName() != "software")
        GTEST_SKIP() << "no offscreen window with the software renderer";
    GrowAStrokeAndCompare();
}

// Nothing new: nothing drawn. A moved sprite: its old and new places only.
TEST_F(FrameCacheTest, OnlyTheChangedPlacesAreDrawnAgain) {
    AddSprite("Back", SolidSprite(800, 800, kWhite), {0, 0}, 0);
    SpriteRenderer* dot = AddSprite("Dot", SolidSprite(40, 40, kRed), {-2, 0}, 1);
    ASSERT_TRUE(RenderSystem::RenderFrameIfChanged());
    EXPECT_FALSE(RenderSystem::RenderFrameIfChanged());
    dot->transform().localPosition = {2, 0};
    ASSERT_TRUE(RenderSystem::RenderFrameIfChanged());
    EXPECT_GT(RenderSystem::lastRedrawnPixels(), 2 * 40 * 40);
    EXPECT_LT(RenderSystem::lastRedrawnPixels(), 2 * 50 * 50);
    RenderSystem::Capture f = Frame();
    EXPECT_TRUE(PixelIs(f, 540 - 200, 960, kWhite, 0)) << "the old place is cleared";
    EXPECT_TRUE(PixelIs(f, 540 + 200, 960, kRed, 0));
    EXPECT_EQ(Differing(f, Redrawn(), 0), 0);
}

// A translucent line blends over what lies beneath, whatever was drawn before it (a fading
// stroke fades).
TEST_F(FrameCacheTest, ATranslucentLineBlends) {
    camera->backgroundColor = {1, 1, 1, 1};
    auto* line = GameObject::Create("Ghost")->AddComponent<LineRenderer>();
    line->SetPositions(std::vector<Vector3>{{-3, 0, 0}, {3, 0, 0}});
    line->SetWidth(0.5f);
    line->SetColor({0, 0, 0, 0.5f});
    for (bool cache : {true, false}) {
        RenderSystem::SetFrameCache(cache);
        RenderSystem::Capture f = Frame();
        EXPECT_TRUE(PixelIs(f, 540, 960, {128, 128, 128, 255}, 2)) << "cache " << cache;
    }
    RenderSystem::SetFrameCache(true);
}

// A stroke's pieces are carried over from the last frame only while they would draw the same:
// whatever moves, recolours or widens the stroke, or changes what lies beneath its settled part,
// draws it anew, in part, and the kept frame still equals one drawn whole.
TEST_F(FrameCacheTest, AStrokeChangedWithoutGrowingIsDrawnAnew) {
    struct Case {
        const char* change;
        void (*apply)(Camera&, LineRenderer&, SpriteRenderer& spot);
    };
    const Case cases[] = {
        {"camera nudged",
         [](Camera& c, LineRenderer&, SpriteRenderer&) {
             c.transform().localPosition += Vector3{0.05f, 0.03f, 0};
         }},
        {"recoloured",
         [](Camera&, LineRenderer& l, SpriteRenderer&) {
             l.SetColor({0.9f, 0.22f, 0.27f, 1});
         }},
        {"widened", [](Camera&, LineRenderer& l, SpriteRenderer&) { l.SetWidth(0.24f); }},
        {"object moved",
         [](Camera&, LineRenderer& l, SpriteRenderer&) {
             l.transform().localPosition = {0.04f, 0, 0};
         }},
        {"a middle point moved",
         [](Camera&, LineRenderer& l, SpriteRenderer&) {
             l.SetPosition(10, l.GetPosition(10) + Vector3{0, 0.1f, 0});
         }},
        {"a sprite beneath goes",
         [](Camera&, LineRenderer&, SpriteRenderer& spot) { spot.SetEnabled(false); }},
        {"a sprite beneath comes",
         [](Camera&, LineRenderer&, SpriteRenderer& spot) {
             AddSprite("Another", SolidSprite(50, 50, kGreen), {0.3f, 0.2f}, 0, spot.gameObject());
         }},
    };
    for (const Case& c : cases) {
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        AddSprite("Picture", Stripes(300, 300), {0, 0}, 0);
        SpriteRenderer* spot = AddSprite("Spot", SolidSprite(40, 40, kRed), {1, 1}, 0);
        auto* line = GameObject::Create("Stroke")->AddComponent<LineRenderer>();
        line->useWorldSpace = false;
        line->SetWidth(0.18f);
        line->numCornerVertices = 4;
        line->numCapVertices = 4;
        line->SetColor({0.2f, 0.6f, 0.9f, 1});
        std::vector<Vector3> points;
        for (int i = 0; i < 90; ++i) {
            float a = i * 0.11f;
            points.emplace_back(0.4f * a * std::cos(a), 0.4f * a * std::sin(a), 0);
            line->SetPositions(points);
            ASSERT_TRUE(RenderSystem::RenderFrame());
        }
        EXPECT_GT(RenderSystem::layeredCalls(), 0u) << c.change;
        c.apply(*camera, *line, *spot);
        ASSERT_TRUE(RenderSystem::RenderFrame());
        EXPECT_GT(RenderSystem::lastRedrawnPixels(), 0) << c.change;
        EXPECT_LT(RenderSystem::lastRedrawnPixels(), 1080 * 1920) << c.change;
        RenderSystem::Capture cached = Frame();  // before the whole one is drawn
        EXPECT_EQ(Differing(cached, Redrawn(), 0), 0) << c.change;
    }
}

// Counts the frames the cache drew only in part.
class PartialFrames final : public EngineSystem {
public:
    void EndFrame() override {
        std::int64_t area = RenderSystem::lastRedrawnPixels();
        if (area > 0 && area < static_cast<std::int64_t>(Screen::width) * Screen::height) ++count;
    }
    int count = 0;
};

// A real level played to its win: at moments along the way the kept frame, drawn again only
// where it changed frame after frame, equals the frame drawn whole.
class PlayedLevel : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override {
        Engine::ResetForTests();
        DataFolder::Set({});
        RenderSystem::SetFrameCache(true);
        RenderSystem::Shutdown();
        Debug::SetEcho(true);
    }
    TempFolder folder;
};

TEST_P(PlayedLevel, TheCachedFrameMatchesAWholeOneUntilTheWin) {
    std::string script = "at 0.5 autoplay\n";
    for (double t : {0.3, 0.9, 1.2, 1.6, 2.2, 3.0, 4.0, 6.0})
        script += "at " + std::to_string(t) + " screenshot compare\n";
    script += "at 9 expect field GamePlayManager.gameState Win\n";
    TempFolder::Write(folder.Path() / "play.script", script);
    std::filesystem::create_directories(folder.Path() / "data");
    LaunchOptions o;
    o.headless = true;
    o.dataDir = (folder.Path() / "data").string();
    o.scene = "GamePlay";
    o.level = GetParam();
    o.seed = 1;
    o.scriptFile = (folder.Path() / "play.script").string();
    ScriptParseResult parsed = ScriptParser::ParseFile(o.scriptFile);
    ASSERT_FALSE(parsed.error);
    Debug::SetEcho(false);
    ASSERT_EQ(PrepareRun(o), 0);
    ASSERT_TRUE(RenderSystem::HasDevice() || RenderSystem::InitHeadless());
    RenderSystem::SetRenderEveryFrame(true);  // every frame drawn over the last, as in a window
    int compared = 0;
    ScriptHooks::Get().screenshot = [&](const std::string&) {
        RenderSystem::Capture cached = *RenderSystem::CaptureFrame();
        EXPECT_EQ(Differing(cached, Redrawn(), 0), 0) << "at comparison " << compared;
        ++compared;
        return true;
    };
    PartialFrames partial;
    Engine::AddSystem(&partial);
    ScriptPlayer player(std::move(parsed.actions), o.scriptFile, o.maxSeconds,
                        HeadlessRunner::kFrameSeconds);
    HeadlessRunner runner(player);
    EXPECT_EQ(runner.Run(), 0);
    Engine::RemoveSystem(&partial);
    EXPECT_EQ(compared, 8);
    EXPECT_GT(partial.count, 50) << "frames drawn in part, between the comparisons";
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayedLevel, ::testing::Values(1, 4, 10),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
}  // namespace
