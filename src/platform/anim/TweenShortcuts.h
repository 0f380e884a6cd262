#pragma once
#include "platform/anim/Tween.h"
#include "platform/core/Math.h"

class Transform;
class ColorTarget;
class FillTarget;

// Tweens from the target's current value (read when the tween begins) to an end value over a
// duration in seconds. Each holds its target weakly and ends, without its callback, when the
// target object (or the colour / fill component) dies. Defaults: OutQuad, game time.

Tween DOMove(Transform& target, Vector3 to, float duration);       // world position
Tween DOLocalMove(Transform& target, Vector3 to, float duration);  // local position
Tween DOScale(Transform& target, Vector3 to, float duration);      // local scale
Tween DOScale(Transform& target, float to, float duration);        // uniform, z included
Tween DOLocalRotate(Transform& target, float degrees, float duration);

// Shakes the local z rotation and comes back exactly to where it started; linear between the
// shake's segments whatever the ease (see ShakePath). Strength in degrees.
Tween DOShakeRotation(Transform& target, float duration, float strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);

// The target must be a component (sprite renderer, image, text): the tween holds that component
// weakly. DOFade tweens the alpha only and keeps whatever r, g, b the target has meanwhile.
Tween DOColor(ColorTarget& target, Color to, float duration);
Tween DOFade(ColorTarget& target, float alpha, float duration);
Tween DOFillAmount(FillTarget& target, float to, float duration);
