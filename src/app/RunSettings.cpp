#include "app/RunSettings.h"

#include <algorithm>

#include "platform/sdk/SettingsReader.h"

namespace {
// "auto", "software", "accelerated" or an SDL render driver name: lowercase letters, digits and
// '_' ("opengles2", "direct3d11"). An unknown driver is the renderer's to report when the window
// opens.
bool IsRendererChoice(const std::string& choice) {
    return !choice.empty() && choice.size() <= 32 &&
           std::all_of(choice.begin(), choice.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
           });
}
}  // namespace

void RunSettings::Read(SettingsReader& top) {
    top.String("clock", clock);
    top.String("renderer", renderer, IsRendererChoice,
               "expected \"auto\", \"software\", \"accelerated\" or an SDL render driver name "
               "such as \"opengl\"");
}
