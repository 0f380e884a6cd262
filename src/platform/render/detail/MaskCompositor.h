#pragma once
#include <SDL.h>

#include <span>

#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

class Painter;
class RenderDevice;
class SpriteMask;

// Draws masked sprites with the standard blend modes only, so the software renderer and the
// hardware ones give the same picture (custom blend modes are refused by the software renderer).
// With M the mask coverage (1 where any active mask's sprite has alpha > 0), E = M for
// VisibleInsideMask and 1 - M for VisibleOutsideMask, a run of consecutive masked sprites with
// colour P (premultiplied) and coverage a must land as  frame * (1 - a*E) + P*E.  In render
// targets, over the run's screen rectangle only:
//   A = P over opaque black, then MOD by E                 -> P*E
//   K = the run in black over white (1 - a), MOD by E, ADD 1 - E  -> 1 - a*E
//   frame MOD K, then ADD A.
// E and 1 - E are drawn once per frame from white silhouettes of the mask sprites. Only the
// part of a run inside the masks' screen rectangle is composited; outside-mask runs are drawn
// plainly around it, so an x-ray level pays for the glass, not for the whole cover.
class MaskCompositor final {
public:
    MaskCompositor(RenderDevice& device, Painter& painter, const Affine2D& worldToScreen,
                   std::span<SpriteMask* const> masks);

    // Every masked sprite of the frame, before the first run: the mask targets are then made
    // only where some run will read them.
    void Prepare(std::span<SpriteRenderer* const> masked);
    void DrawRun(std::span<SpriteRenderer* const> run, SpriteMaskInteraction mode);
    int runs() const { return _runs; }

    // Draws one sprite renderer as the world pass does.
    static void DrawRenderer(Painter& painter, const SpriteRenderer& renderer,
                             const Affine2D& worldToScreen);

private:
    bool BuildMaskTargets();
    void DrawClipped(std::span<SpriteRenderer* const> run, const SDL_Rect& clip);
    SDL_Rect RunBounds(std::span<SpriteRenderer* const> run) const;

    RenderDevice& _device;
    Painter& _painter;
    Affine2D _worldToScreen;
    std::span<SpriteMask* const> _masks;
    bool _built = false;
    bool _usable = false;
    SDL_Rect _maskBounds{0, 0, 0, 0};
    SDL_Rect _neededArea{0, 0, 0, 0};
    int _runs = 0;
};
