/*
 * Works out where UI objects lie, storing no results. A canvas gives the root node, and each
 * child's node follows from its parent's rectangle and transform. Visit goes down the whole tree
 * this way, while Resolve climbs from one object to its canvas and repeats the steps for that
 * chain alone. Both go through ChildNode, so a change to the layout rules there reaches drawing
 * order walks and single lookups alike.
 */
#include "platform/render/ui/UILayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Screen.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/RectTransform.h"

namespace {
void VisitChildren(GameObject& object, const UINode& node, const UILayout::Visitor& visit) {
    for (auto& child : object.children()) {
        // Skipping a child skips its whole subtree. activeSelf is enough here because inactive
        // ancestors below the canvas were already passed over.
        if (!child->activeSelf() || child->IsDestroyed()) continue;
        UINode childNode = UILayout::ChildNode(node, *child);
        visit(*child, childNode);
        VisitChildren(*child, childNode, visit);
    }
}

void CollectCanvases(GameObject& object, std::vector<Canvas*>& out) {
    if (!object.activeSelf() || object.IsDestroyed()) return;
    if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
        out.push_back(canvas);
        return;  // a canvas inside a canvas lays out as a plain child
    }
    for (auto& child : object.children()) CollectCanvases(*child, out);
}
}  // namespace

std::array<Vector2, 4> UINode::ScreenCorners() const {
    return {toScreen.Apply({rect.xMin, rect.yMin}), toScreen.Apply({rect.xMax, rect.yMin}),
            toScreen.Apply({rect.xMax, rect.yMax}), toScreen.Apply({rect.xMin, rect.yMax})};
}

bool UINode::ContainsScreenPoint(Vector2 screen) const {
    // A scale of 0 on an axis makes the determinant 0: the map has no inverse and the rectangle no
    // area, so it contains no point.
    if (std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c) < 1e-12f) return false;
    Vector2 local = toScreen.Inverse().Apply(screen);
    return rect.Contains(local);
}

UINode UILayout::CanvasNode(const Canvas& canvas) {
    float s = canvas.ScaleFactor();
    Vector2 size = canvas.Size();
    UINode node;
    node.canvasScale = s;
    node.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x * 0.5f, size.y * 0.5f};
    // Canvas pixels (origin at the centre, y up) to window pixels (origin top-left, y down).
    node.toScreen = Affine2D{s, 0, 0, -s, Screen::width * 0.5f, Screen::height * 0.5f};
    return node;
}

UINode UILayout::ChildNode(const UINode& parent, const GameObject& child) {
    Vector2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
    if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
        sizeDelta = rt->sizeDelta;
    }
    const UIRect& p = parent.rect;
    Vector2 low{p.xMin + anchorMin.x * p.width(), p.yMin + anchorMin.y * p.height()};
    Vector2 high{p.xMin + anchorMax.x * p.width(), p.yMin + anchorMax.y * p.height()};
    // For a parent 400 wide running from -200 to 200, anchors 0.25 and 0.75 give low -100 and high
    // 100; a sizeDelta of 20 makes the width 220. Equal anchors span nothing, which leaves
    // sizeDelta as the size.
    Vector2 size = high - low + sizeDelta;
    const Transform& t = child.transform;
    Vector2 reference{Mathf::Lerp(low.x, high.x, pivot.x), Mathf::Lerp(low.y, high.y, pivot.y)};
    Vector2 pivotAt = reference + Vector2{t.localPosition.x, t.localPosition.y};

    UINode node;
    node.canvasScale = parent.canvasScale;
    // The local origin is put at the pivot, so rotation and scale leave the pivot in place. Width
    // 220 with pivot 0.25 runs from -55 to 165.
    node.rect = {-pivot.x * size.x, -pivot.y * size.y, (1 - pivot.x) * size.x,
                 (1 - pivot.y) * size.y};
    // Read from the right: child space to parent space, then to the window. Scale goes into this
    // map and not into rect, so children are anchored to the unscaled size.
    node.toScreen =
        parent.toScreen * Affine2D::TRS(pivotAt, t.localRotation, {t.localScale.x, t.localScale.y});
    return node;
}

Canvas* UILayout::CanvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

std::optional<UINode> UILayout::Resolve(const GameObject& object) {
    Canvas* canvas = CanvasOf(object);
    if (!canvas) return std::nullopt;
    std::vector<const GameObject*> chain;
    // The canvas object is left out, as CanvasNode supplies its node; for the canvas object itself
    // the chain is empty. Activity is not checked, so an inactive object gets a node too.
    for (const GameObject* o = &object; o != canvas->gameObject(); o = o->parent())
        chain.push_back(o);
    UINode node = CanvasNode(*canvas);
    // The chain was gathered from the object upwards, but each node needs its parent's, so it is
    // read backwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) node = ChildNode(node, **it);
    return node;
}

std::vector<Canvas*> UILayout::ActiveCanvases() {
    std::vector<Canvas*> canvases;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& root : scene->roots())
            if (root->live()) CollectCanvases(*root, canvases);
    // The stable sort keeps canvases of equal sortingOrder in scene and hierarchy order.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

void UILayout::Visit(Canvas& canvas, const Visitor& visit) {
    GameObject& root = *canvas.gameObject();
    UINode node = CanvasNode(canvas);
    visit(root, node);
    VisitChildren(root, node, visit);
}
