#pragma once
#include <filesystem>
#include <optional>
#include <string>

// The size of a PNG picture, read from its IHDR chunk alone (33 bytes), so that a texture knows
// its size without decoding any pixels.
struct PngHeader {
    int width = 0;
    int height = 0;

    // Larger sides are refused: a hostile header must not make the decoder ask for gigabytes.
    static constexpr int kLargestSide = 16384;

    // The header of file. nullopt with error empty: the file is not a PNG (another format may
    // still read it); nullopt with error set: it cannot be read or its header is damaged.
    static std::optional<PngHeader> Read(const std::filesystem::path& file, std::string& error);
};
