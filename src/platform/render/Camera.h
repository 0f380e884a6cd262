#pragma once
#include "platform/assets/Reflection.h"
#include "platform/core/Math.h"

// Orthographic camera: orthographicSize world units from the centre to the top edge of the
// window (or more, to keep minWidth across); the width follows the window's aspect. Screen points
// are window pixels, top-left origin, y down.
class Camera final : public Component {
public:
    float orthographicSize = 9.6f;
    // World units the view always spans across (0: no minimum). A window narrower than the
    // design's aspect then shows more height instead of cutting the sides off, matching how a
    // canvas keeps its whole reference rectangle.
    float minWidth = 0;
    Color backgroundColor{0.12f, 0.12f, 0.16f, 1};

    static void Reflect(TypeBuilder<Camera>& t);

    // The camera tagged "MainCamera", else the first camera found; null when there is none.
    static Camera* main();

    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
    // Pixels per world unit at the current window height.
    float PixelsPerUnit() const;
    // World-space rectangle the camera sees.
    Vector2 ViewMin() const;
    Vector2 ViewMax() const;
};
