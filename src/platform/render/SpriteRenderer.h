#pragma once
#include <span>

#include "platform/assets/Reflection.h"
#include "platform/render/ColorTarget.h"
#include "platform/render/Sprite.h"

// How a sprite meets the active sprite masks: drawn only where a mask covers it, only where none
// does, or regardless of them.
enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

inline std::span<const EnumEntry<SpriteMaskInteraction>> ReflectEnum(SpriteMaskInteraction) {
    static constexpr EnumEntry<SpriteMaskInteraction> entries[] = {
        {SpriteMaskInteraction::None, "None"},
        {SpriteMaskInteraction::VisibleInsideMask, "VisibleInsideMask"},
        {SpriteMaskInteraction::VisibleOutsideMask, "VisibleOutsideMask"},
    };
    return entries;
}

// Draws a sprite at its object's transform, tinted by color (alpha included). A disabled
// renderer is invisible. World renderers draw by sortingOrder, then in hierarchy order.
class SpriteRenderer final : public Component, public ColorTarget {
public:
    Sprite sprite;
    Color color = Color::white();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    static void Reflect(TypeBuilder<SpriteRenderer>& t);

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }

    // Corners of the drawn rectangle in world units, counter-clockwise from the pivot's lower
    // left; all at the object's position when there is no sprite.
    void GetWorldCorners(Vector2 (&corners)[4]) const;
};
