/*
 * Sets a light red tint at once, then tweens it back to white, the neutral tint, over 0.4 seconds.
 */
#include "erase/SnapBack.h"

#include "platform/anim/TweenShortcuts.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr Color kRefusedTint{1.f, 0.4f, 0.4f, 1.f};
constexpr float kFadeSeconds = 0.4f;
}  // namespace

void FlashSnapBack(SpriteRenderer& picture) {
    picture.color = kRefusedTint;
    DOColor(picture, Color::white(), kFadeSeconds).SetEase(Ease::InQuad);
}
