#pragma once
#include <SDL_ttf.h>

#include <string>
#include <string_view>

// Fonts by asset file ("Fonts/DejaVuSans.ttf") and pixel size, opened once from bytes kept in
// memory. A font missing from the asset folders falls back to the system's copy of the same file
// (fonts-dejavu-core); a font found nowhere is reported once and draws no text.
class FontLibrary final {
public:
    FontLibrary() = delete;

    static constexpr std::string_view kDefaultFont = "Fonts/DejaVuSans.ttf";

    // Null when the font cannot be had.
    static TTF_Font* Get(std::string_view font, int pixelSize);
    // Width of one line in pixels at that size; 0 without the font.
    static int LineWidth(TTF_Font* font, std::string_view text);
    static void Shutdown();
};
