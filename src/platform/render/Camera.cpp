/*
 * Chooses the camera that frames are drawn through and converts between window pixels and world
 * units. Every conversion takes its scale from PixelsPerUnit, so screen-to-world and
 * world-to-screen undo each other while window and camera stay put. The chosen camera is
 * remembered and looked up again once it is gone or inactive.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Screen.h"

RIDDLEBOX_COMPONENT(Camera);

void Camera::Reflect(TypeBuilder<Camera>& t) {
    RIDDLEBOX_FIELDS(t, orthographicSize, backgroundColor, minWidth);
}

namespace {
Ref<Camera>& Cached() {
    static Ref<Camera> cached;
    return cached;
}
}  // namespace

Camera* Camera::main() {
    Camera* cached = Cached().Get();
    if (cached && cached->isActiveAndEnabled()) return cached;
    Camera* fallback = nullptr;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& root : scene->roots())
            for (Camera* c : root->GetComponentsInChildren<Camera>()) {
                if (!c->enabled()) continue;
                if (c->gameObject()->tag == "MainCamera") {
                    Cached() = c;
                    return c;
                }
                if (!fallback) fallback = c;
            }
    Cached() = fallback;
    return fallback;
}

float Camera::PixelsPerUnit() const {
    // At size 9.6 a 1920 pixel high window gives 1920 / 19.2 = 100. With minWidth 10.8 and a width
    // of 900, the smaller 83.3 wins and about 23 units show vertically.
    const float byHeight = Screen::height / (2.f * orthographicSize);
    if (minWidth <= 0) return byHeight;
    return std::min(byHeight, Screen::width / minWidth);
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    Vector3 c = transform().position();
    float ppu = PixelsPerUnit();
    return {c.x + (screen.x - Screen::width * 0.5f) / ppu,
            c.y - (screen.y - Screen::height * 0.5f) / ppu, 0};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 c = transform().position();
    float ppu = PixelsPerUnit();
    return {Screen::width * 0.5f + (world.x - c.x) * ppu,
            Screen::height * 0.5f - (world.y - c.y) * ppu};
}

Vector2 Camera::ViewMin() const {
    // Screen y grows downwards, so the lowest world corner is the bottom-left pixel.
    return ScreenToWorldPoint({0, static_cast<float>(Screen::height)});
}

Vector2 Camera::ViewMax() const {
    return ScreenToWorldPoint({static_cast<float>(Screen::width), 0});
}
