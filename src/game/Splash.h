#pragma once
#include "platform/assets/Reflection.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"

// The start-up scene's sequence: version label, loading bar, a chance for the remote values to
// arrive, an optional opening interstitial, then the gameplay scene.
class Splash final : public Component {
public:
    Ref<Text> textVersion;
    Ref<Image> imageFill;

    static void Reflect(TypeBuilder<Splash>& t);
    void Start() override;
    void LoadScene();

private:
    Routine StartUp();
    Routine PreloadLevel();
};
