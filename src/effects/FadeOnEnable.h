#pragma once
#include "platform/assets/Reflection.h"
#include "platform/core/Component.h"

// Fades the object's graphic from opaque to clear each time the object is shown, so an overlay
// that covers a change (the next level being set up) lifts instead of cutting away.
class FadeOnEnable final : public Component {
public:
    float duration = 0.45f;  // seconds of game time

    static void Reflect(TypeBuilder<FadeOnEnable>& t);
    void OnEnable() override;
};
