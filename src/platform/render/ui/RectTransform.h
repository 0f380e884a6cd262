#pragma once
#include <array>
#include <optional>

#include "platform/assets/Reflection.h"

// Rectangle of a user-interface object inside its parent's rectangle, in canvas pixels with y
// up. The anchors are fractions of the parent's rectangle; the object's pivot sits at the
// anchors' reference point (lerp of the anchor corners by the pivot) plus the anchored position,
// which IS the object's Transform.localPosition (x, y), so position tweens move UI too. The size
// is the anchors' span of the parent plus sizeDelta. Rotation and scale of the Transform turn and
// scale the rectangle about its pivot (and its children with it).
// An object under a canvas without a RectTransform fills its parent (anchors 0..1, no
// sizeDelta) offset by its local position.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    static void Reflect(TypeBuilder<RectTransform>& t);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Width and height in canvas pixels, from the parent chain as it is now; sizeDelta when the
    // object is not under a canvas.
    Vector2 Size() const;
    // Window-pixel corners (top-left origin, y down), counter-clockwise from the lower left;
    // nothing when the object is not under a canvas.
    std::optional<std::array<Vector2, 4>> ScreenCorners() const;
    std::optional<Vector2> ScreenCenter() const;
};
