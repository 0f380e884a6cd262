#pragma once
#include "platform/assets/Reflection.h"
#include "platform/render/ui/Text.h"

// A frame-rate readout, "FPS: " every half second, for developers: it shows while the
// preference "ShowFps" is 1, which Toggle (bound to a hidden control) flips.
class ShowFps final : public Component {
public:
    static constexpr const char* kPreference = "ShowFps";
    Ref<Text> textFPS;

    static void Reflect(TypeBuilder<ShowFps>& t);

    void Start() override;
    void Toggle();

private:
    Routine FrameRateLoop();
    void ApplyVisibility();
};
