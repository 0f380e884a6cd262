#include <gtest/gtest.h>

#include <string>

#include "platform/render/detail/WindowRenderer.h"

namespace {
struct ChoiceCase {
    const char* name;
    const char* setting;  // RIDDLEBOX_RENDERER
    bool sdlHint;
    bool softwareOnlyGl;
    const char* driver;  // "" is SDL's accelerated choice
};

const ChoiceCase kChoices[] = {
    {"AutoWithoutAGpuIsSoftware", nullptr, false, true, "software"},
    {"AutoWithAGpuIsAccelerated", "auto", false, false, ""},
    {"SdlsOwnHintWinsOverAuto", nullptr, true, true, ""},
    {"SettingSoftwareWinsOverAGpu", "software", false, false, "software"},
    {"SettingAcceleratedWinsWithoutAGpu", "accelerated", false, true, ""},
    {"SettingANamedDriverWinsOverEverything", "opengl", true, true, "opengl"},
    {"EmptySettingIsAuto", "", false, true, "software"},
};

class WindowRendererChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(WindowRendererChoice, PicksTheDriver) {
    const ChoiceCase& c = GetParam();
    std::string reason;
    EXPECT_EQ(WindowRenderer::Choose(c.setting, c.sdlHint, c.softwareOnlyGl, reason), c.driver);
    EXPECT_FALSE(reason.empty());
}

INSTANTIATE_TEST_SUITE_P(Render, WindowRendererChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
