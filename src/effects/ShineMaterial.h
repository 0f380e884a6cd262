#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

// The shine band drawn into a writable copy of a sprite: the float "_Width" is the band's width
// as a fraction of the picture, "_TimeController" (0..1) its place along the sweep from beyond
// the left edge to beyond the right. Only the columns the band leaves or enters are rewritten,
// so each step uploads a strip, on the software and the hardware renderer alike.
class ShineMaterial final {
public:
    // A sprite without pixels gives an invalid material that ignores every call.
    explicit ShineMaterial(const Sprite& source);

    bool IsValid() const { return _texture != nullptr; }
    // The sprite to show in place of the source while the shine runs.
    const Sprite& sprite() const { return _sprite; }
    const Sprite& source() const { return _source; }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // How far the band leans: its top runs ahead of its bottom by this fraction of the width.
    static constexpr float kSlant = 0.3f;
    // Brightening at the band's centre (0: none, 1: white).
    static constexpr float kStrength = 0.55f;

private:
    void Redraw();

    Sprite _source;
    Sprite _sprite;
    std::shared_ptr<Texture2D> _texture;
    std::vector<Color32> _pixels;  // the source's, bottom row first
    int _w = 0, _h = 0;
    float _width = 0.2f;
    float _time = 0;
    int _drawnX0 = 0, _drawnX1 = 0;  // columns that currently differ from the source
};
