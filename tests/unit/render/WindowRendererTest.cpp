/*
 * Runs a table of inputs through the choice of a render driver and checks both the driver and the
 * reason given for it. The environment is looked at first, then the setting, then SDL's own hint,
 * and last whether OpenGL is software only. A null or empty value counts as not set.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/detail/WindowRenderer.h"

namespace {
// One combination of inputs with its expected outcome. "accelerated" is expected to come back as
// the empty driver name, while "software" and named drivers come back unchanged.
struct ChoiceCase {
    const char* name;
    const char* environment;  // RIDDLEBOX_RENDERER; null: unset
    const char* configured;   // the settings file's "renderer"
    bool sdlHint;
    bool softwareOnlyGl;
    const char* driver;  // "" is SDL's accelerated choice
    const char* reason;  // part of the log line's reason
};

// "auto" in the environment is a real choice: it skips the setting and goes on to the hint and the
// device, so "accelerated" in the settings loses to it.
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
    // Choose fills in the reason, so this check has to follow the call. It looks for a part only,
    // leaving the rest of the wording free.
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
}

// GoogleTest wants test names that are unique and made of letters, digits and underscores, so the
// names in the table must keep to that.
INSTANTIATE_TEST_SUITE_P(Render, WindowRendererChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
