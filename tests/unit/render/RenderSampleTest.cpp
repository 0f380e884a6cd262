#include <cstdlib>
#include <filesystem>

#include "../store/TempFolder.h"
#include "RenderTestScene.h"
#include "platform/assets/ObjectBuilder.h"
#include "platform/assets/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneGraph.h"

namespace {
class RenderSampleTest : public RenderTest {};

// The sample scene carries every kind of renderer; its sprites are built from SVG with the
// game's assets. RIDDLEBOX_SCREENSHOT_DIR=folder keeps its picture for a look.
TEST_F(RenderSampleTest, EveryKindOfRendererDraws) {
    if (Resources::FindFile("Sprites/SampleCover.png").empty())
        GTEST_SKIP() << "the sample sprites are not built (asset build)";
    auto doc = Resources::LoadJson("scenes/RenderSample.json");
    ASSERT_TRUE(doc);
    Engine::ResetForTests();  // the sample brings its own camera
    std::vector<std::unique_ptr<GameObject>> roots;
    ASSERT_TRUE(ObjectBuilder::BuildRoots(doc->at("objects"), "scenes/RenderSample.json", roots));
    for (auto& root : roots) SceneGraph::AttachBuilt(std::move(root), nullptr);
    for (int i = 0; i < 30; ++i) {
        Engine::Frame(0.02);
        InputFeed::EndFrame();
    }

    TempFolder folder;
    const char* keep = std::getenv("RIDDLEBOX_SCREENSHOT_DIR");
    std::filesystem::path file =
        (keep ? std::filesystem::path(keep) : folder.Path()) / "RenderSample.png";
    ASSERT_TRUE(RenderSystem::Screenshot(file.string()));
    const RenderSystem::FrameStats& stats = RenderSystem::lastFrame();
    EXPECT_EQ(stats.sprites, 4);
    EXPECT_EQ(stats.lines, 1);
    EXPECT_EQ(stats.texts, 1);
    EXPECT_GT(stats.particles, 10);
    EXPECT_EQ(stats.maskedRuns, 1);
    EXPECT_EQ(stats.uiGraphics, 8);  // the input field's empty text draws nothing

    RenderSystem::Capture f = Frame();
    // The glass centre (1.1, 2.0) sees through the wall to the star at (1.2, 1.9).
    EXPECT_TRUE(PixelIs(f, 540 + 110, 960 - 200, {0xff, 0xd2, 0x3f, 255}, 12));
    // Beside the glass the wall covers the star's other side.
    EXPECT_FALSE(Near(f.At(540 + 120, 960 - 190 + 80), {0xff, 0xd2, 0x3f, 255}, 40));
}
}  // namespace
