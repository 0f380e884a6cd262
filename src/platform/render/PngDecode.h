#pragma once
#include <filesystem>
#include <string>

#include "platform/render/Color32.h"

// Decodes a PNG straight into caller-owned RGBA storage: width * height pixels, rows top first.
// Palette, grey, 16-bit and alpha-less pictures are widened to 8-bit RGBA on the way, with no
// surface or converted copy in between. Any thread; false, with the reason in error, when the
// file cannot be read, is damaged, or is not width x height.
bool DecodePng(const std::filesystem::path& file, int width, int height, Color32* pixels,
               std::string& error);
