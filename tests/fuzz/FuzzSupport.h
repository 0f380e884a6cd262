#pragma once
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Debug.h"

// What every fuzz target does once: no console echo, no diagnostics printed (they are still
// produced and journalled, so their code runs).
inline bool QuietForFuzzing() {
    Debug::SetEcho(false);
    spdlog::set_level(spdlog::level::off);
    return true;
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The journals keep every line for `expect log`: a fuzz run of millions of inputs must not.
inline void ForgetLines() {
    Debug::ClearLines();
}
