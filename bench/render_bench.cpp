// Frame cost on SDL's software renderer at 1080 x 1920 (the headless screenshot path): a busy
// scene (500 sprites, a 2,000-point line, a full UI canvas), the x-ray mask, and a large
// writable texture changed in a small region versus uploaded whole.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"

namespace {
std::shared_ptr<Texture2D> Disc(int size, Color32 color) {
    auto texture = std::make_shared<Texture2D>(size, size);
    std::vector<Color32> pixels(static_cast<std::size_t>(size) * size);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            if (dx * dx + dy * dy <= r * r) pixels[static_cast<std::size_t>(y) * size + x] = color;
        }
    texture->SetPixels32(pixels);
    return texture;
}

// Every benchmark here starts from this scene, which holds nothing but a camera. The engine is
// reset first, so objects left by an earlier benchmark are not drawn and timed with the new ones.
void StartScene() {
    Debug::SetEcho(false);
    Engine::ResetForTests();
    Screen::width = 1080;
    Screen::height = 1920;
    RenderSystem::Install();
    RenderSystem::InitHeadless();
    // Whole frames: the frame cache would draw nothing of a scene that does not change (the
    // busiest frame with the cache is level_setup_bench's BM_BusiestDrawingFrame).
    RenderSystem::SetFrameCache(false);
    // A fixed seed puts the sprites in the same places on each run, so that figures from different
    // runs can be compared.
    Random::InitState(7);
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>();
}

// Returns the renderer so that the caller can set more on it, as the x-ray benchmark does with the
// mask interaction.
SpriteRenderer* AddSprite(const Sprite& sprite, Vector2 at, float rotation, int order) {
    GameObject* object = GameObject::Create("Sprite");
    object->transform.localPosition = at;
    object->transform.localRotation = rotation;
    auto* r = object->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    return r;
}

// Both anchors sit at one point of the parent, so the rectangle does not stretch with it and
// sizeDelta is its full size.
RectTransform* AddRect(GameObject* parent, Vector2 anchor, Vector2 size, Vector2 at) {
    GameObject* object = GameObject::Create("UI", parent);
    auto* rt = object->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(at);
    return rt;
}

// Everything is built, and drawn once, before the caller starts timing; the scene is then left
// unchanged between frames.
void BuildBusyScene() {
    StartScene();
    Sprite small = Sprite::Create(Disc(64, {230, 80, 60, 255}));
    Sprite large = Sprite::Create(Disc(128, {60, 140, 230, 200}));
    for (int i = 0; i < 500; ++i) {
        // The two coordinates are drawn left to right, as a braced list guarantees, and the
        // rotation after them. Adding or reordering a Random call changes every later sprite and
        // so the scene being measured.
        Vector2 at{Random::Range(-5.f, 5.f), Random::Range(-9.f, 9.f)};
        // Every fourth sprite is rotated, 125 of the 500, so the frame mixes turned and upright
        // ones.
        float rotation = i % 4 == 0 ? Random::Range(0.f, 360.f) : 0.f;
        // 100 large and 400 small sprites spread over sorting orders 0 to 6. The two textures are
        // interleaved, and the line at order 3 has sprites in the orders both below and above it.
        AddSprite(i % 5 == 0 ? large : small, at, rotation, i % 7);
    }
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    std::vector<Vector3> points;
    for (int i = 0; i < 2000; ++i) {
        // Dividing by 1999 makes the last of the 2,000 points land on t = 1, so x runs from -5 to
        // 5 in full while the sine makes a little over six waves.
        float t = i / 1999.f;
        points.emplace_back(-5 + 10 * t, 3 * std::sin(t * 40), 0);
    }
    line->SetPositions(points);
    line->SetWidth(0.15f);
    line->sortingOrder = 3;

    // A full gameplay-like canvas: a top bar with a label, 12 buttons with labels, a bar.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // Anchored to the middle of the top edge and moved down by 80, half its height, so that the
    // whole bar is on the screen.
    RectTransform* bar = AddRect(canvas, {0.5f, 1}, {1080, 160}, {0, -80});
    bar->gameObject()->AddComponent<Image>()->color = {0.1f, 0.1f, 0.2f, 0.8f};
    auto* label = bar->gameObject()->AddComponent<Text>();
    label->text = "LEVEL 128";
    label->fontSize = 64;
    label->alignment = TextAnchor::MiddleCenter;
    Sprite buttonSprite = Sprite::Create(Disc(140, {52, 199, 89, 255}));
    for (int i = 0; i < 12; ++i) {
        // Three columns and four rows, from the remainder and the whole quotient: i = 7 is column
        // 1, row 2, at (0, 40). Steps of 360 and 170 against a size of 300 x 140 leave gaps of 60
        // and 30, so no two buttons overlap.
        RectTransform* rt = AddRect(canvas, {0.5f, 0.5f}, {300, 140},
                                    {-360.f + 360.f * (i % 3), -300.f + 170.f * (i / 3)});
        rt->gameObject()->AddComponent<Image>()->sprite = buttonSprite;
        rt->gameObject()->AddComponent<Button>();
        // The label is a child of the button's object with the same size, centred on it.
        auto* text = AddRect(rt->gameObject(), {0.5f, 0.5f}, {300, 140}, {})
                         ->gameObject()
                         ->AddComponent<Text>();
        text->text = "BUTTON " + std::to_string(i + 1);
        text->fontSize = 40;
        text->alignment = TextAnchor::MiddleCenter;
    }
    RectTransform* loading = AddRect(canvas, {0.5f, 0}, {600, 40}, {0, 120});
    auto* fill = loading->gameObject()->AddComponent<Image>();
    // A partly filled image, so that this image type is in the measured frame too.
    fill->type = ImageType::Filled;
    fill->fillAmount = 0.6f;
    // The engine runs one frame over the new objects before the first drawing; neither is timed.
    Engine::Frame(0.02);
    RenderSystem::RenderFrame();  // uploads textures and renders the texts once
}

// The loop only draws and never runs Engine::Frame, so scripts and layout done there are not in
// the figure. The counters describe the last frame drawn and are read before the reset.
void BM_RenderBusyFrame(benchmark::State& state) {
    BuildBusyScene();
    for (auto _ : state) RenderSystem::RenderFrame();
    const RenderSystem::FrameStats& s = RenderSystem::lastFrame();
    state.counters["sprites"] = s.sprites;
    state.counters["ui"] = s.uiGraphics;
    Engine::ResetForTests();
}
BENCHMARK(BM_RenderBusyFrame)->Unit(benchmark::kMillisecond);

// Clearing and presenting an empty 1080 x 1920 frame: the floor under every figure here.
void BM_RenderEmptyFrame(benchmark::State& state) {
    StartScene();
    for (auto _ : state) RenderSystem::RenderFrame();
    Engine::ResetForTests();
}
BENCHMARK(BM_RenderEmptyFrame)->Unit(benchmark::kMillisecond);

// The line alone: its 2,000 points are triangulated every frame.
void BM_RenderLineOnly(benchmark::State& state) {
    // The same points and width as the line in the busy scene, so its share of that frame can be
    // estimated once the empty frame's time is taken off.
    StartScene();
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    std::vector<Vector3> points;
    for (int i = 0; i < 2000; ++i) {
        float t = i / 1999.f;
        points.emplace_back(-5 + 10 * t, 3 * std::sin(t * 40), 0);
    }
    line->SetPositions(points);
    line->SetWidth(0.15f);
    for (auto _ : state) RenderSystem::RenderFrame();
    Engine::ResetForTests();
}
BENCHMARK(BM_RenderLineOnly)->Unit(benchmark::kMillisecond);

// An x-ray level: a 600 x 500 cover cut by a moving glass over a hidden picture.
void BM_RenderXrayFrame(benchmark::State& state) {
    StartScene();
    auto cover = std::make_shared<Texture2D>(600, 500);
    cover->SetPixels32(std::vector<Color32>(600 * 500, Color32{180, 90, 50, 255}));
    // The hidden disc has order 0 and the cover order 5, so the disc shows only where the glass
    // cuts the cover away.
    AddSprite(Sprite::Create(Disc(200, {255, 210, 60, 255})), {1, 1}, 0, 0);
    AddSprite(Sprite::Create(cover), {0, 1}, 0, 5)->maskInteraction =
        SpriteMaskInteraction::VisibleOutsideMask;
    GameObject* glass = GameObject::Create("Glass");
    glass->AddComponent<SpriteMask>()->sprite = Sprite::Create(Disc(260, {255, 255, 255, 255}));
    float t = 0;
    for (auto _ : state) {
        // The glass circles the cover's centre (0, 1) at a distance of 1, one turn in about 126
        // frames. At 100 pixels a unit its radius is 1.3 and the cover is 6 x 5 units, so the
        // glass stays wholly on the cover.
        glass->transform.localPosition = {std::sin(t), 1 + std::cos(t)};
        t += 0.05f;
        RenderSystem::RenderFrame();
    }
    state.counters["maskedRuns"] = RenderSystem::lastFrame().maskedRuns;
    Engine::ResetForTests();
}
BENCHMARK(BM_RenderXrayFrame)->Unit(benchmark::kMillisecond);

// A frame showing a 1024 x 1024 writable texture after a change of range(0) x range(0) pixels
// (1024: the whole texture rewritten and uploaded).
void BM_WritableTextureFrame(benchmark::State& state) {
    StartScene();
    const int region = static_cast<int>(state.range(0));
    auto texture = std::make_shared<Texture2D>(1024, 1024);
    texture->SetPixels32(std::vector<Color32>(1024 * 1024, Color32{200, 200, 200, 255}));
    texture->Apply();
    AddSprite(Sprite::Create(texture), {0, 0}, 0, 0);
    // Drawn once beforehand, so that the texture's first full upload is not timed.
    RenderSystem::RenderFrame();
    std::vector<Color32> patch(static_cast<std::size_t>(region) * region);
    // A new shade for each frame, so the patch always differs from the one it replaces. The 8-bit
    // value wraps from 255 to 0, which still differs from its neighbour.
    std::uint8_t shade = 0;
    for (auto _ : state) {
        std::fill(patch.begin(), patch.end(), Color32{shade, 0, 0, 255});
        ++shade;
        texture->SetPixels32(0, 0, region, region, patch);
        texture->Apply();
        RenderSystem::RenderFrame();
    }
    // The extra 1 stands for the frame drawn before the loop: after 9 timed frames the texture's
    // row total is divided by 10.
    state.counters["rowsPerFrame"] =
        benchmark::Counter(static_cast<double>(texture->uploadStats().rows) /
                           static_cast<double>(state.iterations() + 1));
    Engine::ResetForTests();
}
BENCHMARK(BM_WritableTextureFrame)
    ->ArgName("region")
    ->Arg(100)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond);

// The upload alone (SetPixels32 + Apply), without drawing.
void BM_WritableTextureApply(benchmark::State& state) {
    StartScene();
    const int region = static_cast<int>(state.range(0));
    auto texture = std::make_shared<Texture2D>(1024, 1024);
    AddSprite(Sprite::Create(texture), {0, 0}, 0, 0);
    // Puts the texture on the renderer before timing starts, so that each Apply in the loop
    // updates one that is already there.
    RenderSystem::RenderFrame();
    std::vector<Color32> patch(static_cast<std::size_t>(region) * region);
    std::uint8_t shade = 0;
    for (auto _ : state) {
        std::fill(patch.begin(), patch.end(), Color32{shade, 0, 0, 255});
        ++shade;
        texture->SetPixels32(0, 0, region, region, patch);
        texture->Apply();
    }
    Engine::ResetForTests();
}
BENCHMARK(BM_WritableTextureApply)
    ->ArgName("region")
    ->Arg(100)
    ->Arg(1024)
    ->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
