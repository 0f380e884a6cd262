#pragma once
#include <cmath>
#include <cstdint>

#include "platform/core/Math.h"

// One 8-bit RGBA pixel, bytes in r, g, b, a order (the layout of writable textures).
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;

    static std::uint8_t ToByte(float v) {
        return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f));
    }
    static Color32 From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};
static_assert(sizeof(Color32) == 4, "Color32 must be tightly packed: textures upload it as bytes");
