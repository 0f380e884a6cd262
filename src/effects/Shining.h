#pragma once
#include <memory>

#include "effects/ShineMaterial.h"
#include "platform/assets/Reflection.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ui/Image.h"

// Sweeps a shine band across the image or sprite on its object in shiningTime seconds, rests
// for a second, and sweeps again, for as long as the object stays active.
class Shining final : public Component {
public:
    float width = 0.2f;  // of the picture's width
    float shiningTime = 1.0f;
    Ref<Image> image;
    Ref<SpriteRenderer> sprite;

    static void Reflect(TypeBuilder<Shining>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The materials of the running sweeps (null when there is none); tests read their floats.
    const ShineMaterial* imageMaterial() const { return _imageMaterial.get(); }
    const ShineMaterial* spriteMaterial() const { return _spriteMaterial.get(); }

private:
    Routine Sweep(bool onImage);
    void Restore();

    std::unique_ptr<ShineMaterial> _imageMaterial;
    std::unique_ptr<ShineMaterial> _spriteMaterial;
};
