#include "platform/core/Debug.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>

namespace {
std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}
bool& Echo() {
    static bool echo = true;
    return echo;
}
}  // namespace

void Debug::Log(std::string_view line) {
    Journal().emplace_back(line);
    if (Echo()) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

void Debug::LogWarning(std::string_view line) {
    spdlog::warn("{}", line);
}

void Debug::LogError(std::string_view line) {
    spdlog::error("{}", line);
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
}

void Debug::SetEcho(bool echo) {
    Echo() = echo;
}
