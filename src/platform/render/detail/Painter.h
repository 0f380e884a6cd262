#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextAnchor.h"
#include "platform/render/detail/DrawList.h"
#include "platform/render/detail/FrameSignature.h"
#include "platform/render/detail/TextCache.h"
#include "platform/render/ui/UILayout.h"

class RenderDevice;

// A block of text to lay out and draw. Layout space: 1 unit = 1 pixel of the rendered glyphs,
// y up; toScreen maps it to window pixels (so a scaled or turned object scales or turns its text
// without rendering the glyphs again).
struct TextRequest {
    std::string_view text;
    std::string_view font;
    int pixelSize = 0;
    Color color;
    TextAnchor anchor = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    Affine2D toScreen;
    UIRect box;           // a zero-size box anchors the text at a point
    float wrapWidth = 0;  // layout units; 0: no wrapping
};

// Drawing primitives over one RenderDevice, in window pixels (top-left origin, y down). Local
// rectangles are y up and mapped by an affine toScreen; turned, scaled and mirrored maps draw
// through SDL_RenderCopyEx, sheared ones through SDL_RenderGeometry.
class Painter final {
public:
    explicit Painter(RenderDevice& device);
    // Draws nothing: every call is summed up in signature instead (RenderSystem skips frames
    // that would show nothing new).
    Painter(RenderDevice& device, FrameSignature& signature);
    // Draws nothing: every call is kept in list with its hash and screen bounds instead (the
    // frame cache draws again only what changed).
    Painter(RenderDevice& device, DrawList& list);

    bool recording() const { return _record != nullptr || _list != nullptr; }
    // The frame draws in a way the signature or the list cannot follow.
    void MarkVolatile() {
        if (_record) _record->MarkVolatile();
        if (_list) _list->replayable = false;
    }

    // Everything drawn black, keeping each drawing's alpha (mask compositing).
    void SetSilhouette(bool on) { _silhouette = on; }

    // source: texture pixels with y from the bottom.
    void DrawTexture(const Texture2D& texture, PixelRect source, const Affine2D& toScreen,
                     const UIRect& local, Color tint);
    // A world sprite at its pivot: objectToScreen maps world units of the object to the window.
    void DrawSprite(const Sprite& sprite, const Affine2D& objectToScreen, Color tint,
                    bool flipX = false, bool flipY = false, const Texture2D* replacement = nullptr);
    void FillRect(const Affine2D& toScreen, const UIRect& local, Color color);
    // sections: offsets into indices where a part of the shape begins (a line's segments,
    // joins, caps); a list keeps each part in pieces of its own, so a growing line changes
    // only its last pieces.
    //
    void DrawTriangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                       std::span<const std::size_t> sections = {});
    // A shape drawn every frame (a stroke), its triangles in memo.vertices and memo.indices: a
    // piece whose triangles and vertices are the same as last frame's keeps its bounds and
    // hash instead of measuring and hashing them again.
    struct PieceMemo;
    void DrawTriangles(PieceMemo& memo, std::span<const std::size_t> sections);
    void DrawText(const TextRequest& request);

    // Draws one call of a list recorded in this frame; with clip, a piece of triangles draws
    // only those that reach into it.
    void Replay(const DrawList& list, const DrawCommand& command, const SDL_Rect* clip = nullptr);

    int draws() const { return _draws; }

    // A screen-space extent, in float pixels.
    struct Box {
        float x0, y0, x1, y1;
        void Add(Vector2 p) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    };

    // What one shape's pieces were in the last recorded frame, by section and order within it.
    struct PieceMemo {
        struct Piece {
            std::size_t from = 0, count = 0;  // in lastIndices
            int low = 0, high = 0;            // the vertex range, in lastVertices
            std::uint64_t hash = 0;
            SDL_Rect bounds{0, 0, 0, 0};
            bool translucent = false;
            bool onScreen = false;
        };
        // This frame's triangles, filled by the caller; kept as the last ones once drawn.
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<SDL_Vertex> lastVertices;
        std::vector<int> lastIndices;
        std::vector<Piece> pieces, lastPieces;
        std::vector<std::size_t> sectionStart, lastSectionStart;  // first piece of each section

        // Reused pieces since created (tests).
        std::size_t reused = 0;
    };

private:
    void DrawSdlTexture(SDL_Texture* texture, int textureWidth, int textureHeight,
                        const SDL_Rect& source, const Affine2D& toScreen, const UIRect& local,
                        Color tint);
    bool OffTarget(const Affine2D& toScreen, const UIRect& local) const;
    void SetTriangleBlend(std::span<const SDL_Vertex> vertices);
    TextCache::Layout LayOut(const TextRequest& request, TTF_Font* font);
    std::span<const int> TrianglesMeeting(const DrawList& list, const DrawCommand& command,
                                          const SDL_Rect& clip);
    // Pixels a mapped rectangle may touch (with a margin for SDL's rounding); false when none.
    bool ScreenBounds(const Affine2D& toScreen, const UIRect& local, SDL_Rect& out) const;
    bool PixelBounds(const Box& box, SDL_Rect& out) const;
    void ListCopy(DrawCommand command, int sourceWidth, int sourceHeight);
    void DrawTriangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                       std::span<const std::size_t> sections, PieceMemo* memo);
    void ListTriangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                       std::size_t from, std::size_t to, int base, PieceMemo* memo,
                       std::size_t section);

    RenderDevice& _device;
    FrameSignature* _record = nullptr;
    DrawList* _list = nullptr;
    std::vector<int> _kept;      // the triangles of a piece that meet a clip
    std::vector<int> _relative;  // a piece's indices from its first vertex (hashing)
    bool _silhouette = false;
    int _draws = 0;
};
