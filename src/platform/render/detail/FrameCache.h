#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/render/Color32.h"
#include "platform/render/detail/DrawList.h"

class RenderDevice;

// The frame kept from one drawing to the next. A new frame is compared with it call by call
// (hash and screen bounds) and drawn again only inside the rectangles where some call appeared,
// went or changed; everything else stays as it was drawn. So a frame that changes a pulsing
// sprite costs that sprite, and a growing stroke costs its newest pieces and the pen.
//
// Headless, the kept frame is the offscreen surface itself, and so is the window surface SDL's
// software renderer draws into (only the changed areas are sent to the screen). Other window
// renderers keep it in a render target of the output size, copied to the window to be shown
// (their back buffer is not kept across presents).
//
// Below the changes lies a base: the frame's first calls that stayed the same over the last two
// frames (the background and the level picture, typically), drawn whole into a target of their
// own. A changed area starts as an opaque copy of the base and only the later calls are drawn
// over it, so a scaled picture is never redrawn cut (SDL samples a cut scaled copy from another
// origin) and the calls beneath the changes cost nothing.
//
// Above the base, a run of opaque pieces of triangles that stayed the same for some frames (the
// older part of a growing stroke, laps of it under the pen) is kept in a layer: drawn in order
// over transparent pixels into a target of its own, it grows as more pieces settle, and a changed
// area blends it in one copy instead of drawing the run's triangles again. Opaque triangles
// leave a pixel either untouched or wholly theirs, so the blend gives the same pixels.
class FrameCache final {
public:
    // Nothing kept: the next frame is drawn whole.
    void Forget() {
        _kept.clear();
        _valid = false;
        _baseHashes.clear();
        _baseCount = 0;
        _layer.hashes.clear();
    }
    bool holds() const { return _valid; }

    // Where the new frame differs from the kept one, in drawing-space pixels: empty when it
    // would show the same, the whole frame when nothing comparable is kept.
    const std::vector<SDL_Rect>& Changes(const DrawList& list, Color32 background, int width,
                                         int height);
    // Draws list inside rects over the kept frame and keeps list as what it shows. False when
    // the renderer has no render target for a window (the caller draws the frame itself).
    bool Draw(RenderDevice& device, const DrawList& list, const std::vector<SDL_Rect>& rects,
              Color32 background);
    // Copies the kept frame to the window's back buffer (nothing to do where the drawing is
    // kept in place).
    void Show(RenderDevice& device);
    // Puts the frame on screen: headless, flushed; a window drawn in place updates only the
    // areas the last Draw changed, unless whole.
    void Present(RenderDevice& device, bool whole);

    // Pixels drawn again by the last Draw (tests, benchmarks).
    std::int64_t lastArea() const { return _lastArea; }
    // Calls the layer shows.
    std::size_t layered() const { return _layer.hashes.size(); }

private:
    void Add(SDL_Rect rect);
    void ContainUnsafeCopies(const DrawList& list);
    // Which first calls the base holds this frame; decides whether it must be drawn anew.
    void ChooseBase(const DrawList& list, std::size_t stablePrefix);
    bool DrawBase(RenderDevice& device, const DrawList& list, Color32 background);
    // Finds the layer's calls in the new list, or the run a new layer starts with, and which
    // settled calls join it.
    void PlaceLayer(const DrawList& list);
    bool DrawLayer(RenderDevice& device, const DrawList& list);

    struct Kept {
        std::uint64_t hash;
        SDL_Rect bounds;
        std::uint32_t age;  // frames in a row it was drawn the same
    };
    struct Layer {
        std::vector<std::uint64_t> hashes;  // the calls it shows, in order
        std::size_t from = 0;               // where they are in this frame's list
        SDL_Rect bounds{0, 0, 0, 0};
        std::size_t grow = 0;  // this frame: calls that join it
        bool fresh = false;    // this frame: a new layer, cleared first
    };
    Layer _layer;
    std::vector<std::uint32_t> _age;  // of this frame's calls
    std::vector<Kept> _kept;
    bool _valid = false;
    Color32 _background;
    int _width = 0, _height = 0;
    std::int64_t _lastArea = 0;
    std::vector<std::uint64_t> _baseHashes;  // the calls the base target shows
    std::size_t _baseCount = 0;              // this frame: calls drawn by copying the base
    bool _redrawBase = false;
    // Reused between frames.
    std::vector<SDL_Rect> _rects;
    std::vector<SDL_Rect> _shown;
    std::vector<std::uint32_t> _order;
    std::vector<std::uint32_t> _cursor;
    std::vector<bool> _matched;
};
