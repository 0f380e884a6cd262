/*
 * Cuts runs of sprites by the frame's masks, using four scratch textures of the device. The
 * constructor reduces the masks to one screen rectangle, Prepare narrows it to what the masked
 * sprites touch, and DrawRun composites the part of a run that falls within the masks' rectangle.
 * The two mask textures are filled once, at the first run that needs them, and shared by later
 * runs, so Prepare has to come before the first DrawRun. The other two are overwritten by each
 * composited run.
 */
#include "platform/render/detail/MaskCompositor.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/detail/Painter.h"
#include "platform/render/detail/RenderDevice.h"

namespace {
// Scratch slots of the device, with the letters of the formula in the header. The first two hold
// one run's result, the last two stay valid for the compositor's lifetime.
constexpr int kLayer = 0;    // A
constexpr int kKeep = 1;     // K
constexpr int kInside = 2;   // M
constexpr int kOutside = 3;  // 1 - M

// White where the source has any alpha, transparent elsewhere; rebuilt when the source changes.
struct Silhouette {
    // Weak, so that the cache does not keep a texture alive that the game has dropped.
    std::weak_ptr<Texture2D> source;
    std::uint64_t version = 0;
    std::unique_ptr<Texture2D> texture;
};

// The pointer belongs to the cache and holds until the source dies or changes version. `source` is
// dereferenced at once and must not be null.
const Texture2D* SilhouetteOf(const std::shared_ptr<Texture2D>& source) {
    static std::map<std::uint64_t, Silhouette> cache;
    std::erase_if(cache, [](const auto& item) { return item.second.source.expired(); });
    Silhouette& s = cache[source->id()];
    if (!s.texture || s.version != source->version()) {
        // One pass, row order kept: a fresh texture goes up whole at its first draw.
        s.texture = std::make_unique<Texture2D>(source->width(), source->height());
        const Color32* from = source->TopDownPixels();
        Color32* to = s.texture->MutableTopDownPixels();
        const std::size_t count = static_cast<std::size_t>(source->width()) * source->height();
        // Any alpha counts as full coverage: 1 becomes 255 just as 200 does, so soft sprite edges
        // mask hard.
        for (std::size_t i = 0; i < count; ++i)
            to[i] = from[i].a > 0 ? Color32{255, 255, 255, 255} : Color32{};
        s.source = source;
        s.version = source->version();
    }
    return s.texture.get();
}

SDL_Rect BoundsOf(const Vector2 (&corners)[4], const Affine2D& worldToScreen) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector2& c : corners) {
        Vector2 s = worldToScreen.Apply(c);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left,
            static_cast<int>(std::ceil(y1)) + 1 - top};
}

// Blending is off so that the fill replaces whatever an earlier run left in the target.
void FillArea(SDL_Renderer* renderer, const SDL_Rect& area, std::uint8_t value) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, value, value, value, 255);
    SDL_RenderFillRect(renderer, &area);
}

// Source and destination are the same rectangle, so targets and frame line up pixel for pixel. The
// modulation is reset because a texture keeps it between copies.
void CopyArea(SDL_Renderer* renderer, SDL_Texture* from, const SDL_Rect& area, SDL_BlendMode mode) {
    SDL_SetTextureBlendMode(from, mode);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_RenderCopy(renderer, from, &area, &area);
}
}  // namespace

// Device, painter and the array behind `masks` are referred to, not copied, and must outlive the
// compositor.
MaskCompositor::MaskCompositor(RenderDevice& device, Painter& painter,
                               const Affine2D& worldToScreen, std::span<SpriteMask* const> masks)
    : _device(device), _painter(painter), _worldToScreen(worldToScreen), _masks(masks) {
    for (const SpriteMask* mask : _masks) {
        Affine2D world = mask->transform().LocalToWorld();
        Vector2 low = mask->sprite.localMin(), high = mask->sprite.localMax();
        Vector2 corners[4] = {world.Apply(low), world.Apply({high.x, low.y}), world.Apply(high),
                              world.Apply({low.x, high.y})};
        SDL_Rect b = BoundsOf(corners, _worldToScreen);
        if (SDL_RectEmpty(&_maskBounds))
            _maskBounds = b;
        else
            SDL_UnionRect(&_maskBounds, &b, &_maskBounds);
    }
    SDL_Rect whole{0, 0, _device.width(), _device.height()};
    if (!SDL_IntersectRect(&_maskBounds, &whole, &_maskBounds)) _maskBounds = {0, 0, 0, 0};
    // Without a call to Prepare the mask targets cover the masks' whole rectangle.
    _neededArea = _maskBounds;
}

void MaskCompositor::DrawRenderer(Painter& painter, const SpriteRenderer& renderer,
                                  const Affine2D& worldToScreen) {
    painter.DrawSprite(renderer.sprite, worldToScreen * renderer.transform().LocalToWorld(),
                       renderer.color, renderer.flipX, renderer.flipY);
}

// Renderers without a sprite are skipped; a run of only such renderers gives an empty rectangle.
// The result is not yet cut to the screen.
SDL_Rect MaskCompositor::RunBounds(std::span<SpriteRenderer* const> run) const {
    SDL_Rect bounds{0, 0, 0, 0};
    for (const SpriteRenderer* r : run) {
        if (!r->sprite) continue;
        Vector2 corners[4];
        r->GetWorldCorners(corners);
        SDL_Rect b = BoundsOf(corners, _worldToScreen);
        if (SDL_RectEmpty(&bounds))
            bounds = b;
        else
            SDL_UnionRect(&bounds, &b, &bounds);
    }
    return bounds;
}

// A sprite left out of `masked` could later read mask pixels that were never filled, because the
// targets are made once for this area.
void MaskCompositor::Prepare(std::span<SpriteRenderer* const> masked) {
    SDL_Rect runs = RunBounds(masked);
    if (!SDL_IntersectRect(&runs, &_maskBounds, &_neededArea)) _neededArea = {0, 0, 0, 0};
}

bool MaskCompositor::BuildMaskTargets() {
    if (_built) return _usable;
    // Set before the attempt, so a failed one is not repeated: later calls return `_usable`, still
    // false.
    _built = true;
    SDL_Renderer* renderer = _device.renderer();
    SDL_Texture* inside = _device.Scratch(kInside);
    SDL_Texture* outside = _device.Scratch(kOutside);
    if (!inside || !outside || !_device.Scratch(kLayer) || !_device.Scratch(kKeep)) return false;
    // White silhouettes on black give M; black ones on white give 1 - M. A fully covered pixel
    // reads 255 in the first and 0 in the second.
    for (int pass = 0; pass < 2; ++pass) {
        SDL_SetRenderTarget(renderer, pass == 0 ? inside : outside);
        FillArea(renderer, _neededArea, pass == 0 ? 0 : 255);
        _painter.SetSilhouette(pass == 1);
        for (const SpriteMask* mask : _masks) {
            // A mask still being decoded on a worker reveals nothing until it is ready.
            if (mask->sprite.texture()->DecodingInBackground()) continue;
            // The silhouette has the size of the sprite's texture, so the sprite's own rectangle
            // picks the right part of it.
            _painter.DrawSprite(mask->sprite, _worldToScreen * mask->transform().LocalToWorld(),
                                Color::white(), false, false, SilhouetteOf(mask->sprite.texture()));
        }
        _painter.SetSilhouette(false);
    }
    SDL_SetRenderTarget(renderer, nullptr);
    _usable = true;
    return true;
}

void MaskCompositor::DrawClipped(std::span<SpriteRenderer* const> run, const SDL_Rect& clip) {
    if (SDL_RectEmpty(&clip)) return;
    SDL_RenderSetClipRect(_device.renderer(), &clip);
    for (const SpriteRenderer* r : run) DrawRenderer(_painter, *r, _worldToScreen);
    SDL_RenderSetClipRect(_device.renderer(), nullptr);
}

void MaskCompositor::DrawRun(std::span<SpriteRenderer* const> run, SpriteMaskInteraction mode) {
    const bool inside = mode == SpriteMaskInteraction::VisibleInsideMask;
    SDL_Rect area = RunBounds(run);
    SDL_Rect whole{0, 0, _device.width(), _device.height()};
    if (!SDL_IntersectRect(&area, &whole, &area)) return;
    SDL_Rect cut;
    if (!SDL_IntersectRect(&area, &_maskBounds, &cut)) {
        // No mask reaches the run: inside-only sprites have nowhere to show, outside-only ones
        // show whole.
        if (!inside)
            for (const SpriteRenderer* r : run) DrawRenderer(_painter, *r, _worldToScreen);
        return;
    }
    // Without the scratch textures the run is shown unmasked rather than lost.
    if (!BuildMaskTargets()) {
        for (const SpriteRenderer* r : run) DrawRenderer(_painter, *r, _worldToScreen);
        return;
    }
    ++_runs;
    if (!inside) {
        // Around the masks' rectangle nothing is cut: drawn plainly, strip by strip.
        const int right = cut.x + cut.w, bottom = cut.y + cut.h;
        // The strips and `cut` tile the area without overlap, so translucent sprites are not
        // blended twice. For area {0, 0, 100, 80} and cut {20, 10, 30, 40} they are {0, 0, 100,
        // 10}, {0, 50, 100, 30}, {0, 10, 20, 40} and {50, 10, 50, 40}.
        DrawClipped(run, {area.x, area.y, area.w, cut.y - area.y});
        DrawClipped(run, {area.x, bottom, area.w, area.y + area.h - bottom});
        DrawClipped(run, {area.x, cut.y, cut.x - area.x, cut.h});
        DrawClipped(run, {right, cut.y, area.x + area.w - right, cut.h});
    }

    SDL_Renderer* renderer = _device.renderer();
    SDL_Texture* layer = _device.Scratch(kLayer);
    SDL_Texture* keep = _device.Scratch(kKeep);
    SDL_Texture* visible = _device.Scratch(inside ? kInside : kOutside);
    SDL_Texture* hidden = _device.Scratch(inside ? kOutside : kInside);

    SDL_SetRenderTarget(renderer, layer);
    FillArea(renderer, cut, 0);
    DrawClipped(run, cut);
    CopyArea(renderer, visible, cut, SDL_BLENDMODE_MOD);

    // With coverage 0.5 the silhouettes leave 0.5 of the white. Where the mask shows the run, K
    // stays 0.5; where it hides it, MOD gives 0 and ADD brings back 1, so the frame is untouched.
    SDL_SetRenderTarget(renderer, keep);
    FillArea(renderer, cut, 255);
    _painter.SetSilhouette(true);
    DrawClipped(run, cut);
    _painter.SetSilhouette(false);
    CopyArea(renderer, visible, cut, SDL_BLENDMODE_MOD);
    CopyArea(renderer, hidden, cut, SDL_BLENDMODE_ADD);

    SDL_SetRenderTarget(renderer, nullptr);
    // MOD has to come first: after the ADD it would darken the run's own colour too.
    CopyArea(renderer, keep, cut, SDL_BLENDMODE_MOD);
    CopyArea(renderer, layer, cut, SDL_BLENDMODE_ADD);
}
