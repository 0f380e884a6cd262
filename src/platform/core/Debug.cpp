/*
 * Records console lines and diagnostics in two separate lists and forwards them to stdout and
 * spdlog. The lists and switches are function-local statics, created at first use, so they are
 * ready even for calls made during static initialisation. Searches match whole lines, and both
 * lists grow until ClearLines empties them.
 */
#include "platform/core/Debug.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}
std::vector<std::string>& Diagnostics() {
    static std::vector<std::string> lines;
    return lines;
}
// Diagnostics go to stderr so that stdout carries only the game's own console lines.
const bool kStderrLogger = [] {
    // The constant exists to run this swap during static initialisation; spdlog's own default
    // logger writes to stdout.
    spdlog::set_default_logger(spdlog::stderr_color_mt("riddlebox"));
    return true;
}();
bool& DebugOn() {
    static bool on = [] {
        // Read once, at the first call; being set is enough, whatever the value.
        const bool wanted = std::getenv("RIDDLEBOX_DEBUG") != nullptr;
        if (wanted) spdlog::set_level(spdlog::level::debug);
        return wanted;
    }();
    return on;
}
bool& Echo() {
    static bool echo = true;
    return echo;
}
}  // namespace

void Debug::Log(std::string_view line) {
    Journal().emplace_back(line);
    if (Echo()) {
        // Written by length, since a string_view need not end in a null character.
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

void Debug::LogWarning(std::string_view line) {
    Diagnostics().emplace_back(line);
    // Passed as an argument, so braces in the line are not taken for format fields.
    spdlog::warn("{}", line);
}

void Debug::LogError(std::string_view line) {
    Diagnostics().emplace_back(line);
    spdlog::error("{}", line);
}

void Debug::LogDebug(std::string_view line) {
    if (!DebugOn()) return;
    Diagnostics().emplace_back(line);
    spdlog::debug("{}", line);
}

bool Debug::DebugLinesOn() {
    return DebugOn();
}

void Debug::SetDebugLines(bool on) {
    // The first DebugOn call may set spdlog's level from the environment, so the level is set
    // after it; otherwise switching off could leave it at debug.
    DebugOn() = on;
    spdlog::set_level(on ? spdlog::level::debug : spdlog::level::info);
}

const std::vector<std::string>& Debug::DiagnosticLines() {
    return Diagnostics();
}

bool Debug::HasLineOrDiagnostic(std::string_view line) {
    const auto& lines = Diagnostics();
    return HasLine(line) || std::find(lines.begin(), lines.end(), line) != lines.end();
}

const std::vector<std::string>& Debug::Lines() {
    return Journal();
}

bool Debug::HasLine(std::string_view line) {
    const auto& lines = Journal();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void Debug::ClearLines() {
    Journal().clear();
    Diagnostics().clear();
}

void Debug::SetEcho(bool echo) {
    Echo() = echo;
}
