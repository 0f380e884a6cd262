#pragma once
#include "platform/core/Transform.h"

class Camera;
class Painter;
class RenderDevice;

// Draws the world renderers of the loaded scenes through a camera: sprite renderers, line
// renderers, world texts and particle systems, by sortingOrder and then hierarchy order. Runs of
// consecutive masked sprites go through the MaskCompositor.
class WorldPass final {
public:
    struct Stats {
        int sprites = 0;
        int lines = 0;
        int texts = 0;
        int particles = 0;
        int maskedRuns = 0;
    };

    static Affine2D WorldToScreen(const Camera& camera);
    static Stats Draw(RenderDevice& device, Painter& painter, const Camera& camera);
    // Drops the particle sprites it keeps loaded.
    static void ForgetSprites();
};
