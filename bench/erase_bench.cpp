// Rubbing a large picture: a 1024 x 1024 RGBA8 picture (an opaque white disc of radius 480 px
// on a transparent background) on a real picture object, a 40 px brush on a Lissajous path for
// 600 frames, restored after frames 100, 200, 300, 400 and 500. Per frame: the clearing step,
// the upload of what it changed, and each restore. Then the same loop once more with a whole
// 1080 x 1920 frame drawn between steps (frame cache off), as in the game, where drawing evicts
// the picture from the cache: clear_drawn_median_ms. On the software renderer, and on the
// platform's default (OpenGL) renderer in a hidden window where a display exists.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "erase/Eraser.h"
#include "erase/ObjectEraser.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// Picture side, brush radius and path length, the first two in pixels. A pass takes kFrames - 1 =
// 599 steps, because position 0 is only the stroke's starting point.
constexpr int kSize = 1024;
constexpr int kRadius = 40;
constexpr int kFrames = 600;

// The disc spans 32 to 992 on both axes, so the picture keeps a transparent margin on every side.
bool InDisc(int x, int y) {
    const double dx = x - 512.0, dy = y - 512.0;
    return dx * dx + dy * dy <= 480.0 * 480.0;
}

// x repeats every 200 steps and y every 150, so the path closes only after 600, the length of a
// whole pass. Both coordinates stay within 112 to 912, which keeps the 40 px brush inside the
// picture, though it can pass over the transparent corners. The casts drop the fraction: k = 50
// gives x = 912.
PixelPoint BrushAt(int k) {
    const double pi = std::numbers::pi;
    return {static_cast<int>(512 + 400 * std::sin(2 * pi * k / 200)),
            static_cast<int>(512 + 400 * std::sin(2 * pi * k / 150 + 0.5))};
}

// Shared by the timed pass and the reference loop, so both restore at the same steps; otherwise
// their pixel counts could not be compared.
bool RestoresAfter(int k) {
    return k % 100 == 0 && k >= 100 && k <= 500;
}

// The same loop in doubles on a plain mask: what the workload clears by exact arithmetic.
long long ReferenceClearedPixels() {
    std::vector<char> alive(static_cast<std::size_t>(kSize) * kSize);
    auto reset = [&] {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                alive[static_cast<std::size_t>(y) * kSize + x] = InDisc(x, y);
    };
    reset();
    long long total = 0;
    // Matches the UpdateLastPos call that opens a timed pass: the first capsule runs from position
    // 0 to position 1.
    PixelPoint last = BrushAt(0);
    for (int k = 1; k < kFrames; ++k) {
        PixelPoint p = BrushAt(k);
        // Bounding box of the capsule, clamped to the picture. It is half-open: with both ends at
        // x = 912 it covers columns 872 to 951.
        const int sx = std::clamp(std::min(p.x, last.x) - kRadius, 0, kSize);
        const int ex = std::clamp(std::max(p.x, last.x) + kRadius, 0, kSize);
        const int sy = std::clamp(std::min(p.y, last.y) - kRadius, 0, kSize);
        const int ey = std::clamp(std::max(p.y, last.y) + kRadius, 0, kSize);
        const double dx = p.x - last.x, dy = p.y - last.y;
        for (int j = sy; j < ey; ++j)
            for (int i = sx; i < ex; ++i) {
                double lx = last.x, ly = last.y;
                // Two equal positions would make the division 0 / 0; the capsule is then a plain
                // disc around that point.
                if (dx != 0 || dy != 0) {
                    // Projects the pixel onto the segment, and the clamp rounds off the ends. For
                    // a move from (0, 0) to (10, 0), pixel (15, 3) gives t = 1.5, clamped to 1.
                    // The nearest point is (10, 0) and the squared distance 25 + 9 = 34, within
                    // 1600, so the pixel is cleared.
                    double t = ((i - last.x) * dx + (j - last.y) * dy) / (dx * dx + dy * dy);
                    t = std::clamp(t, 0.0, 1.0);
                    lx += dx * t;
                    ly += dy * t;
                }
                char& a = alive[static_cast<std::size_t>(j) * kSize + i];
                // A pixel counts only while still alive, so overlapping capsules count it once
                // until the next reset.
                if (a && (i - lx) * (i - lx) + (j - ly) * (j - ly) <= kRadius * kRadius) {
                    a = 0;
                    ++total;
                }
            }
        last = p;
        // Only the mask is restored. `last` stays, so the next capsule continues from the current
        // brush position.
        if (RestoresAfter(k)) reset();
    }
    return total;
}

// Sorts its own copy, leaving the samples in order of time. An even count yields the upper of the
// two middle values, and no samples yield 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
double P95(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // Integer arithmetic picks the rank: 1797 samples give index 1707, and 5 give index 4, the
    // largest.
    return v.empty() ? 0 : v[std::min(v.size() - 1, v.size() * 95 / 100)];
}

// The world point in the middle of pixel p of the picture at the origin.
Vector2 World(PixelPoint p) {
    // At 100 pixels per unit the picture is 10.24 units wide and starts at -5.12, so pixel 0 maps
    // to -5.115 and pixel 512 to 0.005.
    return {-kSize / 200.f + (p.x + 0.5f) / 100.f, -kSize / 200.f + (p.y + 0.5f) / 100.f};
}

ObjectEraser* MakeDiscPicture() {
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    std::vector<Color32> pixels(static_cast<std::size_t>(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (InDisc(x, y))
                pixels[static_cast<std::size_t>(y) * kSize + x] = {255, 255, 255, 255};
    texture->SetPixels32(pixels);
    texture->Apply();
    GameObject* object = GameObject::Create("Disc");
    // Kept inactive until the sprite and the collider size are set, so the eraser is not activated
    // on a half-built object.
    object->SetActive(false);
    object->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(texture);
    // 10.24 units a side, the same 100 pixels per unit that World assumes.
    object->AddComponent<BoxCollider2D>()->size = {kSize / 100.f, kSize / 100.f};
    auto* picture = object->AddComponent<ObjectEraser>();
    object->SetActive(true);
    Engine::Frame(0.02);
    picture->UpdateLastPos(World({0, 0}));  // a stroke's first touch makes the picture's copy
    RenderSystem::RenderFrame();            // which now lives on the renderer
    // Ends the warm-up, so the cost of the first touch stays out of the timed steps.
    picture->BackDefault();
    return picture;
}

void RunWorkload(benchmark::State& state, bool hardware) {
    Debug::SetEcho(false);
    Engine::ResetForTests();
    Screen::width = 1080;
    Screen::height = 1920;
    RenderSystem::Install();
    bool ready = hardware ? RenderSystem::InitHiddenWindow() : RenderSystem::InitHeadless();
    if (!ready) {
        state.SkipWithError("no display for a hardware renderer");
        return;
    }
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>();
    ObjectEraser* picture = MakeDiscPicture();

    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    struct Timings {
        std::vector<double> clear, upload, restore;
    };
    // One pass of the workload; returns the pixels it cleared.
    auto pass = [&](Timings& t, bool drawn) {
        long long cleared = 0;
        picture->UpdateLastPos(World(BrushAt(0)));
        for (int k = 1; k < kFrames; ++k) {
            // Drawn before the clock starts: its own cost is not measured, only its effect on the
            // steps that follow.
            if (drawn) RenderSystem::RenderFrame();
            // Read afresh at each step, so whatever a restore does to the counter stays out of the
            // sum. A float holds whole numbers exactly up to 16,777,216, well above the picture's
            // 1,048,576 pixels.
            const float before = picture->_countPixel;
            Clock::time_point t0 = Clock::now();
            picture->ClearCapsule(World(BrushAt(k)), kRadius);
            Clock::time_point t1 = Clock::now();
            picture->UploadChanges();
            Clock::time_point t2 = Clock::now();
            t.clear.push_back(ms(t1 - t0));
            t.upload.push_back(ms(t2 - t1));
            cleared += static_cast<long long>(picture->_countPixel - before);
            if (RestoresAfter(k)) {
                Clock::time_point r0 = Clock::now();
                picture->BackDefault();
                t.restore.push_back(ms(Clock::now() - r0));
            }
        }
        // Untimed: it undoes the steps since the restore after frame 500, so the next pass starts
        // from a whole picture.
        picture->BackDefault();
        picture->Checkdone();
        return cleared;
    };
    Timings plain, drawn;
    long long cleared = 0;
    // Timings pile up over the iterations, while `cleared` keeps the last pass only, to compare
    // with a single reference pass.
    for (auto _ : state) cleared = pass(plain, false);
    RenderSystem::SetFrameCache(false);
    // Runs once and outside the state loop, so the benchmark's own reported time covers the plain
    // passes alone.
    const long long clearedDrawn = pass(drawn, true);
    RenderSystem::SetFrameCache(true);
    const std::vector<double>&clear = plain.clear, &upload = plain.upload, &restore = plain.restore;
    const long long reference = ReferenceClearedPixels();
    state.counters["clear_median_ms"] = Median(clear);
    state.counters["clear_p95_ms"] = P95(clear);
    state.counters["upload_median_ms"] = Median(upload);
    state.counters["upload_p95_ms"] = P95(upload);
    state.counters["restore_median_ms"] = Median(restore);
    state.counters["clear_drawn_median_ms"] = Median(drawn.clear);
    state.counters["clear_drawn_p95_ms"] = P95(drawn.clear);
    state.counters["upload_drawn_median_ms"] = Median(drawn.upload);
    state.counters["restore_drawn_median_ms"] = Median(drawn.restore);
    state.counters["cleared_pixels"] = static_cast<double>(cleared);
    state.counters["reference_pixels"] = static_cast<double>(reference);
    state.SetLabel(RenderSystem::RendererName());
    // The difference from the reference is printed for the reader; it does not fail the benchmark.
    std::printf(
        "%s: clear median %.4f ms p95 %.4f ms, upload median %.4f ms p95 %.4f ms, restore "
        "median %.3f ms; cleared %lld pixels, double reference %lld, difference %lld\n",
        RenderSystem::RendererName().c_str(), Median(clear), P95(clear), Median(upload),
        P95(upload), Median(restore), cleared, reference, cleared - reference);
    std::printf(
        "%s, a whole frame drawn between steps: clear median %.4f ms p95 %.4f ms, upload median "
        "%.4f ms, restore median %.3f ms; cleared %lld pixels\n",
        RenderSystem::RendererName().c_str(), Median(drawn.clear), P95(drawn.clear),
        Median(drawn.upload), Median(drawn.restore), clearedDrawn);
    // Comes after the last use of RendererName, and leaves the next benchmark free to start a
    // different renderer.
    RenderSystem::Shutdown();
    Engine::ResetForTests();
}

void BM_EraseWorkloadSoftware(benchmark::State& state) {
    RunWorkload(state, false);
}
// Three iterations give 3 x 599 = 1797 clear and upload samples but only 15 restores.
BENCHMARK(BM_EraseWorkloadSoftware)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_EraseWorkloadOpenGL(benchmark::State& state) {
    RunWorkload(state, true);
}
BENCHMARK(BM_EraseWorkloadOpenGL)->Iterations(3)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
