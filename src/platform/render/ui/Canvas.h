#pragma once
#include "platform/assets/Reflection.h"

// Root of a screen-space user interface, drawn over the world. Its children lay out in canvas
// pixels: the canvas is referenceResolution scaled by min(window width / reference width,
// window height / reference height), so the whole reference rectangle always fits the window
// and the canvas grows in the other direction (a 1080 x 2340 phone gets a 1080 x 2340 canvas
// at scale 1; a 540 x 960 window a 1080 x 1920 canvas at scale 0.5). Canvases draw by
// sortingOrder, then in hierarchy order; the canvas object's own transform is not used.
class Canvas final : public Component {
public:
    Vector2 referenceResolution{1080, 1920};
    int sortingOrder = 0;

    static void Reflect(TypeBuilder<Canvas>& t);

    // Window pixels per canvas pixel.
    float ScaleFactor() const;
    // Canvas size in canvas pixels.
    Vector2 Size() const;
};
