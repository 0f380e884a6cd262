#pragma once
#include <span>
#include <string>

#include "platform/render/TextAnchor.h"
#include "platform/render/ui/Graphic.h"

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };

inline std::span<const EnumEntry<HorizontalWrapMode>> ReflectEnum(HorizontalWrapMode) {
    static constexpr EnumEntry<HorizontalWrapMode> entries[] = {
        {HorizontalWrapMode::Wrap, "Wrap"}, {HorizontalWrapMode::Overflow, "Overflow"}};
    return entries;
}

// Text laid out in the object's rectangle: fontSize in canvas pixels, wrapped at word breaks to
// the rectangle's width (unless Overflow), placed by alignment; lines may run out of the
// rectangle vertically. The font is an asset file. Texts do not catch the pointer unless
// raycastTarget is set.
class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    std::string font = "Fonts/DejaVuSans.ttf";
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1;

    static void Reflect(TypeBuilder<Text>& t);
};
