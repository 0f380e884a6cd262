#pragma once
#include "platform/core/Math.h"

// Anything whose tint a tween or an animation clip can drive (sprite renderers, images, texts).
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

// Anything with a 0..1 fill amount (horizontally filled images, loading bars).
class FillTarget {
public:
    virtual ~FillTarget() = default;
    virtual float GetFillAmount() const = 0;
    virtual void SetFillAmount(float amount) = 0;
};
