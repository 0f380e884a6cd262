#pragma once
#include "platform/assets/Reflection.h"
#include "platform/render/ColorTarget.h"

// Something a canvas draws: an image or a text. color is the authored tint (tweens and clips
// drive it); a button multiplies its own state tint on top when drawing, leaving color alone.
// raycastTarget: the graphic catches the pointer (blocks what lies beneath, makes
// Input::IsPointerOverUI true, and lets the nearest button or area above it react).
class Graphic : public Component, public ColorTarget {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }

    // Engine side: the button state tint and the colour drawn.
    void SetStateTint(Color tint) { _stateTint = tint; }
    Color DrawnColor() const {
        return {color.r * _stateTint.r, color.g * _stateTint.g, color.b * _stateTint.b,
                color.a * _stateTint.a};
    }

private:
    Color _stateTint = Color::white();
};
