/*
 * Decides whether the Compose table is skipped and leaves setting and restoring the variable to
 * the member.
 */
#include "platform/backend/sdl/ComposeTableSkip.h"

#include <cstdlib>
#include <filesystem>

namespace {
constexpr const char* kVariable = "XCOMPOSEFILE";

[[maybe_unused]] bool PlayerChoseComposeTable() {
    // Set but empty still counts as a choice; a failed file check counts as no file.
    if (std::getenv(kVariable)) return true;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return false;
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(home) / ".XCompose", ec);
}
}  // namespace

ComposeTableSkip::ComposeTableSkip()
    : _variable(kVariable, "/dev/null", PlayerChoseComposeTable()) {}
