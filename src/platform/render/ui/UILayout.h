#pragma once
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Transform.h"

class Canvas;
class GameObject;

// A rectangle in an object's local UI space (canvas pixels, y up, origin at the pivot).
struct UIRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    Vector2 center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    bool Contains(Vector2 p) const {
        return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
    }
};

// One laid-out UI object: its rectangle and the map from its local space to window pixels.
struct UINode {
    Affine2D toScreen;
    UIRect rect;
    float canvasScale = 1;  // window pixels per canvas pixel of the owning canvas

    std::array<Vector2, 4> ScreenCorners() const;
    // Whether a window point falls inside the (possibly turned) rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;
};

// Lays out the rectangles of canvases (see Canvas and RectTransform for the rules).
class UILayout final {
public:
    UILayout() = delete;

    static UINode CanvasNode(const Canvas& canvas);
    static UINode ChildNode(const UINode& parent, const GameObject& child);
    // The nearest canvas at or above the object, and the object's node under it.
    static Canvas* CanvasOf(const GameObject& object);
    static std::optional<UINode> Resolve(const GameObject& object);

    // Active, enabled top-level canvases of the loaded scenes in drawing order.
    static std::vector<Canvas*> ActiveCanvases();
    // Every active object under the canvas, parents before children, in hierarchy order.
    using Visitor = std::function<void(GameObject& object, const UINode& node)>;
    static void Visit(Canvas& canvas, const Visitor& visit);
};
