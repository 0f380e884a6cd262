#include "platform/render/detail/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/TextLayout.h"
#include "platform/render/detail/FontLibrary.h"
#include "platform/render/detail/RenderDevice.h"

namespace {
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f));
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
}  // namespace

Painter::Painter(RenderDevice& device) : _device(device) {}

Painter::Painter(RenderDevice& device, FrameSignature& signature)
    : _device(device), _record(&signature) {}

bool Painter::OffTarget(const Affine2D& toScreen, const UIRect& local) const {
    Vector2 corners[4] = {
        toScreen.Apply({local.xMin, local.yMin}), toScreen.Apply({local.xMax, local.yMin}),
        toScreen.Apply({local.xMax, local.yMax}), toScreen.Apply({local.xMin, local.yMax})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return x1 < 0 || y1 < 0 || x0 > _device.width() || y0 > _device.height();
}

void Painter::DrawSdlTexture(SDL_Texture* texture, int textureWidth, int textureHeight,
                             const SDL_Rect& source, const Affine2D& toScreen, const UIRect& local,
                             Color tint) {
    if (!texture || tint.a <= 0 || source.w <= 0 || source.h <= 0) return;
    if (OffTarget(toScreen, local)) return;
    Vector2 origin = toScreen.Apply({local.xMin, local.yMin});
    Vector2 u = toScreen.Apply({local.xMax, local.yMin}) - origin;  // along local x
    Vector2 v = toScreen.Apply({local.xMin, local.yMax}) - origin;  // along local y (up)
    float w = u.Magnitude(), h = v.Magnitude();
    if (w < 1e-3f || h < 1e-3f) return;

    std::uint8_t r = _silhouette ? 0 : Byte(tint.r), g = _silhouette ? 0 : Byte(tint.g),
                 b = _silhouette ? 0 : Byte(tint.b), a = Byte(tint.a);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++_draws;

    if (std::fabs(Dot(u, v)) > 1e-3f * w * h) {
        // Sheared (a turned parent with uneven scale): only triangles can carry it.
        float u0 = source.x / static_cast<float>(textureWidth);
        float u1 = (source.x + source.w) / static_cast<float>(textureWidth);
        float v0 = source.y / static_cast<float>(textureHeight);
        float v1 = (source.y + source.h) / static_cast<float>(textureHeight);
        SDL_Color color{255, 255, 255, 255};
        Vector2 p[4] = {origin, origin + u, origin + u + v, origin + v};
        SDL_Vertex vertices[4] = {{{p[0].x, p[0].y}, color, {u0, v1}},
                                  {{p[1].x, p[1].y}, color, {u1, v1}},
                                  {{p[2].x, p[2].y}, color, {u1, v0}},
                                  {{p[3].x, p[3].y}, color, {u0, v0}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(_device.renderer(), texture, vertices, 4, indices, 6);
        return;
    }
    float angle = std::atan2(u.y, u.x) * Mathf::Rad2Deg;  // clockwise on screen, y being down
    Vector2 centre = origin + (u + v) * 0.5f;
    // Local y normally points up the screen; otherwise the map mirrors.
    bool mirrored = u.x * v.y - u.y * v.x > 0;
    SDL_FRect target{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    SDL_RenderCopyExF(_device.renderer(), texture, &source, &target, angle, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void Painter::DrawTexture(const Texture2D& texture, PixelRect source, const Affine2D& toScreen,
                          const UIRect& local, Color tint) {
    if (tint.a <= 0) return;
    if (_record) {
        _record->Mix(1);
        _record->Mix(texture.id());
        _record->Mix(texture.version());
        _record->Mix(source);
        _record->Mix(toScreen);
        _record->Mix(local);
        _record->Mix(tint);
        _record->Mix(_silhouette);
        ++_draws;
        return;
    }
    SDL_Texture* sdl = _device.textures().Get(texture);
    SDL_Rect top{source.x, texture.height() - (source.y + source.height), source.width,
                 source.height};
    DrawSdlTexture(sdl, texture.width(), texture.height(), top, toScreen, local, tint);
}

void Painter::DrawSprite(const Sprite& sprite, const Affine2D& objectToScreen, Color tint,
                         bool flipX, bool flipY, const Texture2D* replacement) {
    if (!sprite || tint.a <= 0) return;
    UIRect local{sprite.localMin().x, sprite.localMin().y, sprite.localMax().x,
                 sprite.localMax().y};
    Affine2D map = objectToScreen;
    if (flipX || flipY)  // mirrored about the pivot
        map = objectToScreen * Affine2D{flipX ? -1.f : 1.f, 0, 0, flipY ? -1.f : 1.f, 0, 0};
    DrawTexture(replacement ? *replacement : *sprite.texture(), sprite.rect(), map, local, tint);
}

void Painter::FillRect(const Affine2D& toScreen, const UIRect& local, Color color) {
    if (color.a <= 0 || OffTarget(toScreen, local)) return;
    if (_record) {
        _record->Mix(2);
        _record->Mix(toScreen);
        _record->Mix(local);
        _record->Mix(color);
        _record->Mix(_silhouette);
        ++_draws;
        return;
    }
    SDL_Color c{_silhouette ? std::uint8_t(0) : Byte(color.r),
                _silhouette ? std::uint8_t(0) : Byte(color.g),
                _silhouette ? std::uint8_t(0) : Byte(color.b), Byte(color.a)};
    Vector2 p[4] = {
        toScreen.Apply({local.xMin, local.yMin}), toScreen.Apply({local.xMax, local.yMin}),
        toScreen.Apply({local.xMax, local.yMax}), toScreen.Apply({local.xMin, local.yMax})};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {{p[i].x, p[i].y}, c, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(_device.renderer(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_device.renderer(), nullptr, vertices, 4, indices, 6);
    ++_draws;
}

void Painter::DrawTriangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    if (_record) {
        _record->Mix(3);
        _record->Mix(vertices.data(), vertices.size_bytes());
        _record->Mix(indices.data(), indices.size_bytes());
        _record->Mix(_silhouette);
        ++_draws;
        return;
    }
    if (_silhouette) {
        std::vector<SDL_Vertex> black(vertices.begin(), vertices.end());
        for (SDL_Vertex& v : black) v.color.r = v.color.g = v.color.b = 0;
        SDL_RenderGeometry(_device.renderer(), nullptr, black.data(),
                           static_cast<int>(black.size()), indices.data(),
                           static_cast<int>(indices.size()));
    } else {
        SDL_RenderGeometry(_device.renderer(), nullptr, vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
    ++_draws;
}

void Painter::DrawText(const TextRequest& request) {
    if (request.text.empty() || request.color.a <= 0 || request.pixelSize < 1) return;
    if (_record) {
        _record->Mix(4);
        _record->Mix(request.text);
        _record->Mix(request.font);
        _record->Mix(request.pixelSize);
        _record->Mix(request.color);
        _record->Mix(request.anchor);
        _record->Mix(request.lineSpacing);
        _record->Mix(request.toScreen);
        _record->Mix(request.box);
        _record->Mix(request.wrapWidth);
        _record->Mix(_silhouette);
        ++_draws;
        return;
    }
    TTF_Font* font = FontLibrary::Get(request.font, request.pixelSize);
    if (!font) return;
    auto lines = TextLayout::Wrap(request.text, request.wrapWidth, [font](std::string_view s) {
        return static_cast<float>(FontLibrary::LineWidth(font, s));
    });
    const float lineSkip = TTF_FontLineSkip(font) * request.lineSpacing;
    const float blockHeight = (static_cast<float>(lines.size()) - 1) * lineSkip +
                              static_cast<float>(TTF_FontHeight(font));
    const UIRect& box = request.box;
    const float row = AnchorRow(request.anchor), column = AnchorColumn(request.anchor);
    const float top = box.yMin + box.height() * row + blockHeight * (1 - row);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const TextCache::Entry* entry = _device.texts().Get(font, lines[k].text, _device.frame());
        if (!entry) continue;
        float x = box.xMin + (box.width() - static_cast<float>(entry->width)) * column;
        float lineTop = top - static_cast<float>(k) * lineSkip;
        UIRect local{x, lineTop - static_cast<float>(entry->height),
                     x + static_cast<float>(entry->width), lineTop};
        DrawSdlTexture(entry->texture, entry->width, entry->height,
                       SDL_Rect{0, 0, entry->width, entry->height}, request.toScreen, local,
                       request.color);
    }
}
