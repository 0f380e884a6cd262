/*
 * Judges from environment variables and device nodes, without making an OpenGL context, whether
 * OpenGL would run on the CPU.
 */
#include "platform/render/detail/WindowRenderer.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {
bool AnyFile(std::string_view folder, std::string_view prefix) {
    std::error_code ec;
    // A missing or unreadable folder sets `ec` and yields an empty range, hence false.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().filename().string().starts_with(prefix)) return true;
    return false;
}

bool EnvSet(const char* name, std::string_view value) {
    const char* v = std::getenv(name);
    return v && std::string_view(v) == value;
}
}  // namespace

bool WindowRenderer::OnlySoftwareGl() {
    if (EnvSet("LIBGL_ALWAYS_SOFTWARE", "1") || EnvSet("GALLIUM_DRIVER", "llvmpipe") ||
        EnvSet("GALLIUM_DRIVER", "softpipe"))
        return true;
    // One matching node is enough to count as a GPU.
    bool gpu = AnyFile("/dev/dri", "renderD") || AnyFile("/dev/dri", "card") ||
               std::filesystem::exists("/dev/nvidia0");
    return !gpu;
}

// An OpenGL context made before the first present delays it by tens of milliseconds.
bool WindowRenderer::SoftwareFirstFrameHelps() {
    return true;
}
