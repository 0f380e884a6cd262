/*
 * Exposes a UI rectangle's position and its laid-out size and screen points. The position is
 * stored in the Transform, while the size and screen points are resolved through UILayout on each
 * call, so nothing here is cached.
 */
#include "platform/render/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/render/ui/UILayout.h"

RIDDLEBOX_COMPONENT(RectTransform);

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    RIDDLEBOX_FIELDS(t, anchorMin, anchorMax, pivot, sizeDelta);
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& p = transform().localPosition;
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Vector3& p = transform().localPosition;
    // Only x and y are written; z keeps its value.
    p.x = position.x;
    p.y = position.y;
}

Vector2 RectTransform::Size() const {
    auto node = UILayout::Resolve(*gameObject());
    if (!node) return sizeDelta;
    return {node->rect.width(), node->rect.height()};
}

std::optional<std::array<Vector2, 4>> RectTransform::ScreenCorners() const {
    auto node = UILayout::Resolve(*gameObject());
    // No node means no screen position, hence no value.
    if (!node) return std::nullopt;
    return node->ScreenCorners();
}

std::optional<Vector2> RectTransform::ScreenCenter() const {
    auto node = UILayout::Resolve(*gameObject());
    if (!node) return std::nullopt;
    return node->toScreen.Apply(node->rect.center());
}
