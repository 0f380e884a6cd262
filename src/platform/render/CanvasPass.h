#pragma once

class Painter;

// Draws every active canvas after the world: images and texts in hierarchy order, each canvas
// by sortingOrder then hierarchy order.
class CanvasPass final {
public:
    CanvasPass() = delete;
    // Returns the number of graphics drawn.
    static int Draw(Painter& painter);
};
