/*
 * Derives the canvas scale and size from the current screen size on each call, storing neither. A
 * 1080 x 1080 window gives min(1, 0.5625), so the canvas is 1920 x 1920.
 */
#include "platform/render/ui/Canvas.h"

#include <algorithm>

#include "platform/render/Screen.h"

RIDDLEBOX_COMPONENT(Canvas);

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::ScaleFactor() const {
    float w = std::max(referenceResolution.x, 1.f);
    float h = std::max(referenceResolution.y, 1.f);
    float scale = std::min(Screen::width / w, Screen::height / h);
    // Size divides by this, so it must stay above zero even for an empty window.
    return scale > 0 ? scale : 1;
}

Vector2 Canvas::Size() const {
    float s = ScaleFactor();
    return {Screen::width / s, Screen::height / s};
}
