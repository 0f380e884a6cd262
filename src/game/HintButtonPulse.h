#pragma once
#include "platform/assets/Reflection.h"
#include "platform/core/Component.h"

// On the hint button: while the drawing tutorial waits for its free hint, the button breathes,
// so a player who presses the picture first sees where to go.
class HintButtonPulse final : public Component {
public:
    float amplitude = 0.1f;  // extra scale at the top of a beat
    float period = 0.9f;     // seconds per beat
    bool pulsing = false;    // computed: the tutorial is waiting

    static void Reflect(TypeBuilder<HintButtonPulse>& t);
    void Update() override;
    void OnDisable() override;
};
