/*
 * Copies a sprite's pixels into a texture of its own and paints a slanted bright band over that
 * copy. The constructor does the copying, SetFloat stores a value and calls Redraw, and Redraw
 * computes the affected columns from the unchanged _pixels, so brightening never builds up. The
 * column range drawn last is kept so that the next Redraw knows what to erase.
 */
#include "effects/ShineMaterial.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"

ShineMaterial::ShineMaterial(const Sprite& source) : _source(source) {
    // Both early returns leave _texture null, which is what IsValid tests.
    if (!source.IsValid()) return;
    const PixelRect rect = source.rect();
    if (rect.width <= 0 || rect.height <= 0) return;
    _w = rect.width;
    _h = rect.height;
    _pixels.resize(static_cast<std::size_t>(_w) * _h);
    const Texture2D& from = *source.texture();
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x)
            _pixels[static_cast<std::size_t>(y) * _w + x] = from.GetPixel(rect.x + x, rect.y + y);
    _texture = std::make_shared<Texture2D>(_w, _h);
    _texture->SetPixels32(_pixels);
    _texture->Apply();
    _sprite =
        Sprite::Create(_texture, PixelRect{0, 0, _w, _h}, source.pivot(), source.pixelsPerUnit());
}

void ShineMaterial::SetFloat(std::string_view name, float value) {
    if (!IsValid()) return;
    if (name == "_Width") {
        _width = std::max(0.f, value);
    } else if (name == "_TimeController") {
        _time = value;
    } else {
        Debug::LogWarning("shine material has no float '" + std::string(name) + "'");
        return;
    }
    Redraw();
}

float ShineMaterial::GetFloat(std::string_view name) const {
    if (name == "_Width") return _width;
    if (name == "_TimeController") return _time;
    return 0;
}

void ShineMaterial::Redraw() {
    // The band's centre at mid-height runs from fully left of the picture to fully right.
    const float reach = _width / 2 + kSlant / 2;
    // With width 0.2 the reach is 0.25, so the centre runs from -0.25 at time 0 through 0.5 at
    // half time to 1.25 at time 1.
    const float centre = -reach + std::clamp(_time, 0.f, 1.f) * (1 + 2 * reach);
    const float half = _width / 2;
    auto column = [&](float u) { return static_cast<int>(std::floor(u * static_cast<float>(_w))); };
    // The range is half-open, with spare columns at both ends against rounding. For a picture 100
    // wide at half time and width 0.2 it covers roughly columns 24 to 76.
    int x0 = std::clamp(column(centre - reach) - 1, 0, _w);
    int x1 = std::clamp(column(centre + reach) + 2, 0, _w);
    if (half <= 0) x0 = x1 = 0;
    // Rewrite where the band is now and where it was (to give those columns back).
    int from = x0, to = x1;
    if (_drawnX1 > _drawnX0) {
        // An empty range takes no part in the minimum and maximum, since its position would
        // stretch the strip for nothing.
        from = x1 > x0 ? std::min(x0, _drawnX0) : _drawnX0;
        to = x1 > x0 ? std::max(x1, _drawnX1) : _drawnX1;
    }
    _drawnX0 = x0;
    _drawnX1 = x1;
    if (to <= from) return;
    const int span = to - from;
    std::vector<Color32> block(static_cast<std::size_t>(span) * _h);
    for (int y = 0; y < _h; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(_h);
        // Rows start at the bottom, so the top row's centre lies about 0.15 to the right of the
        // middle and the bottom row's as far to the left.
        const float rowCentre = centre + kSlant * (v - 0.5f);
        for (int x = from; x < to; ++x) {
            Color32 p = _pixels[static_cast<std::size_t>(y) * _w + x];
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(_w);
            const float d = half > 0 ? std::abs(u - rowCentre) / half : 1;
            // d is 0 in the middle of the band and 1 at its edge, where the brightening fades out.
            // Fully transparent pixels stay as copied, so the band keeps to the picture's shape.
            if (d < 1 && p.a > 0) {
                const float k = kStrength * (1 - d);
                auto lift = [k](std::uint8_t c) {
                    // Moves the channel a fraction k of the way to 255, so it cannot overflow: 100
                    // at k = 0.55 gives 185.
                    return static_cast<std::uint8_t>(std::lround(c + (255 - c) * k));
                };
                p = {lift(p.r), lift(p.g), lift(p.b), p.a};
            }
            block[static_cast<std::size_t>(y) * span + (x - from)] = p;
        }
    }
    _texture->SetPixels32(from, 0, span, _h, block);
    _texture->Apply();
}
