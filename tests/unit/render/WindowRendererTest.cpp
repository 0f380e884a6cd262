/*
 * Checks how the window's renderer is picked and how it is swapped in after the first frame. The
 * choice is tested as a plain function over a table, with the environment, the setting and SDL's
 * hint passed as arguments, so it needs no window. The swap is tested on a real hidden window and
 * needs a display. There the order is attach, capture, finish, capture, detach, once per chosen
 * renderer.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Debug.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/detail/WindowRenderer.h"

namespace {
// One set of inputs to Choose with the driver and the reason it must give.
struct ChoiceCase {
    const char* name;
    const char* environment;  // RIDDLEBOX_RENDERER; null: unset
    const char* configured;   // the settings file's "renderer"
    bool sdlHint;
    bool softwareOnlyGl;
    const char* driver;  // "" is SDL's accelerated choice
    const char* reason;  // part of the log line's reason
};

// The order of precedence is a non-empty environment value, then a setting other than "auto", then
// SDL's hint, then whether OpenGL is software only. An environment value of "auto" still beats the
// setting, but hands the decision on to the last two.
const ChoiceCase kChoices[] = {
    {"AutoWithoutAGpuIsSoftware", nullptr, "auto", false, true, "software", "software rasterizer"},
    {"AutoWithAGpuIsAccelerated", "auto", "auto", false, false, "", "graphics device"},
    {"SdlsOwnHintWinsOverAuto", nullptr, "auto", true, true, "", "SDL_RENDER_DRIVER"},
    {"EnvironmentSoftwareWinsOverAGpu", "software", "auto", false, false, "software",
     "RIDDLEBOX_RENDERER=software"},
    {"EnvironmentAcceleratedWinsWithoutAGpu", "accelerated", "auto", false, true, "",
     "RIDDLEBOX_RENDERER=accelerated"},
    {"EnvironmentNamedDriverWinsOverEverything", "opengl", "software", true, true, "opengl",
     "RIDDLEBOX_RENDERER=opengl"},
    {"EmptyEnvironmentIsUnset", "", "", false, true, "software", "software rasterizer"},
    {"SettingSoftwareWinsOverAGpu", nullptr, "software", false, false, "software",
     "settings: renderer \"software\""},
    {"SettingAcceleratedWinsWithoutAGpu", nullptr, "accelerated", false, true, "",
     "settings: renderer \"accelerated\""},
    {"SettingNamedDriverWinsOverSdlsHint", nullptr, "opengles2", true, false, "opengles2",
     "settings: renderer \"opengles2\""},
    {"EnvironmentAutoOverridesTheSetting", "auto", "accelerated", false, true, "software",
     "software rasterizer"},
    {"EnvironmentOverridesTheSetting", "accelerated", "software", false, true, "",
     "RIDDLEBOX_RENDERER=accelerated"},
};

class WindowRendererChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(WindowRendererChoice, PicksTheDriverAndSaysWhy) {
    const ChoiceCase& c = GetParam();
    std::string reason;
    EXPECT_EQ(
        WindowRenderer::Choose(c.environment, c.configured, c.sdlHint, c.softwareOnlyGl, reason),
        c.driver);
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
}

// GoogleTest takes only letters, digits and underscores in these names, and each must be unique,
// so new rows need such a name.
INSTANTIATE_TEST_SUITE_P(Render, WindowRendererChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace

// A window whose chosen renderer needs an OpenGL context draws its first frame in software and
// makes the chosen renderer after it. Needs a display (xvfb-run will do); skipped without.
TEST(WindowRendererFirstFrame, IsDrawnInSoftwareAndTheChosenRendererFollows) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the system's GL drivers leak when SDL unloads them";
#endif
    const char* display = std::getenv("DISPLAY");
    // The video system is started only when DISPLAY is set, because || stops at the first true
    // part.
    if (!display || !*display || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no display";
    SDL_Window* window = SDL_CreateWindow("first frame", 0, 0, 108, 192, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    Debug::SetEcho(false);
    for (const char* chosen : {"software", "opengl"}) {
        SCOPED_TRACE(chosen);
        // Set before the calls below, which take their choice from it.
        setenv("RIDDLEBOX_RENDERER", chosen, 1);
        EXPECT_EQ(WindowRenderer::FirstFrameInSoftware(), std::string(chosen) != "software");
        ASSERT_TRUE(RenderSystem::AttachWindowDrawingFirstFrameInSoftware(window));
        // Holds for both choices, as the swap waits for FinishAttach.
        EXPECT_EQ(RenderSystem::RendererName(), "software");
        EXPECT_TRUE(RenderSystem::CaptureFrame());
        RenderSystem::FinishAttach();
        // "opengl" where it can be made; software again where it cannot (the log says so).
        const std::string after = RenderSystem::RendererName();
        if (std::string(chosen) == "opengl" && after != "opengl") {
            EXPECT_EQ(after, "software") << "a renderer that cannot be made falls back";
        }
        EXPECT_TRUE(RenderSystem::CaptureFrame());
        RenderSystem::FinishAttach();  // once only: nothing changes
        EXPECT_EQ(RenderSystem::RendererName(), after);
        // Frees the window for the next round, and for SDL_DestroyWindow after the last one.
        RenderSystem::Detach();
    }
    // The variable belongs to the whole process and would steer later tests too.
    unsetenv("RIDDLEBOX_RENDERER");
    Debug::SetEcho(true);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
