#include "platform/backend/sdl/ComposeTableSkip.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
constexpr const char* kVariable = "XCOMPOSEFILE";

[[maybe_unused]] bool PlayerChoseComposeTable() {
    if (std::getenv(kVariable)) return true;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return false;
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(home) / ".XCompose", ec);
}
}  // namespace

ComposeTableSkip::ComposeTableSkip() {
#if defined(__linux__)
    if (PlayerChoseComposeTable()) return;
    _set = setenv(kVariable, "/dev/null", 0) == 0;
#endif
}

ComposeTableSkip::~ComposeTableSkip() {
    if (_set) unsetenv(kVariable);
}
