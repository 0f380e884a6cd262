#pragma once
#include <span>

#include "platform/render/ColorTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/ui/Graphic.h"

enum class ImageType { Simple = 0, Filled = 1 };
enum class FillMethod { Horizontal = 0, Vertical = 1 };

inline std::span<const EnumEntry<ImageType>> ReflectEnum(ImageType) {
    static constexpr EnumEntry<ImageType> entries[] = {{ImageType::Simple, "Simple"},
                                                       {ImageType::Filled, "Filled"}};
    return entries;
}
inline std::span<const EnumEntry<FillMethod>> ReflectEnum(FillMethod) {
    static constexpr EnumEntry<FillMethod> entries[] = {{FillMethod::Horizontal, "Horizontal"},
                                                        {FillMethod::Vertical, "Vertical"}};
    return entries;
}

// A sprite stretched over the object's rectangle, tinted by color; without a sprite, a plain
// rectangle of that colour. Filled images show only the fillAmount fraction (0..1) of the
// picture, from the left (fillOrigin 0) or the right (1) for Horizontal, from the bottom (0) or
// the top (1) for Vertical; the visible part is cut, not squeezed.
class Image final : public Graphic, public FillTarget {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;  // "imageType" in documents
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool preserveAspect = false;  // fit the sprite inside the rectangle, centred

    static void Reflect(TypeBuilder<Image>& t);

    float GetFillAmount() const override { return fillAmount; }
    void SetFillAmount(float amount) override { fillAmount = Mathf::Clamp01(amount); }
    // Sizes the rectangle to the sprite's pixel size (anchors collapse to anchorMin).
    void SetNativeSize();
};
