#pragma once
#include <algorithm>

#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

// What the glasses and the drag item share: the pointer in world units, the bounds that keep
// them on the play area, and the per-frame smoothing towards the finger.
namespace PointerFollow {

constexpr float kMinX = -6, kMaxX = 6, kMinY = -5.5f, kMaxY = 9.6f;

inline Vector2 ClampToPlayArea(Vector2 p) {
    return {std::clamp(p.x, kMinX, kMaxX), std::clamp(p.y, kMinY, kMaxY)};
}

// The stored camera, or the main one again (stored) once it is gone.
inline Camera* TakeCamera(Ref<Camera>& stored) {
    if (!stored) stored = Camera::main();
    return stored.Get();
}

inline Vector2 PointerWorld(Camera* camera) {
    if (!camera) return {};
    Vector3 world = camera->ScreenToWorldPoint(Input::mousePosition());
    return {world.x, world.y};
}

// One frame of following: from `last` towards `target` by `smooth` (clamped to 0..1).
inline Vector2 Step(Vector2 last, Vector2 target, float smooth) {
    return Vector2::Lerp(last, target, Mathf::Clamp01(smooth));
}

}  // namespace PointerFollow
