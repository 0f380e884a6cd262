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
    // A shape drawn every frame (a stroke). vertices and indices stay unchanged and in place
    // until the frame is drawn: a list refers to them instead of copying, in pieces that
    // sections (offsets into indices where a part begins) keep apart, and the pieces lying in
    // the part memo knows unchanged keep their bounds and hash.
    struct PieceMemo;
    void DrawTriangles(PieceMemo& memo, std::span<const SDL_Vertex> vertices,
                       std::span<const int> indices, std::span<const std::size_t> sections);
    void DrawText(const TextRequest& request);

    // Draws one call of a list recorded in this frame; with clip, a piece of triangles draws
    // only those that reach into it.
    void Replay(const DrawCommand& command, const SDL_Rect* clip = nullptr);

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

    // One shape's pieces in the last listed frame.
    struct PieceMemo {
        struct Piece {
            std::size_t from = 0, count = 0;  // in indices
            int high = 0;                     // the last vertex it uses
            std::uint64_t hash = 0;
            SDL_Rect bounds{0, 0, 0, 0};
            bool translucent = false;
            bool onScreen = false;
        };
        std::vector<Piece> pieces, fresh;
        std::vector<std::size_t> sections;
        // Leading vertices and indices unchanged since the last listed frame: whoever changes
        // the arrays lowers them; listing the shape raises them to its whole arrays again.
        std::size_t unchangedVertices = 0, unchangedIndices = 0;
        void Changed(std::size_t fromVertex, std::size_t fromIndex) {
            unchangedVertices = std::min(unchangedVertices, fromVertex);
            unchangedIndices = std::min(unchangedIndices, fromIndex);
        }
    };

private:
    void DrawSdlTexture(SDL_Texture* texture, int textureWidth, int textureHeight,
                        const SDL_Rect& source, const Affine2D& toScreen, const UIRect& local,
                        Color tint);
    bool OffTarget(const Affine2D& toScreen, const UIRect& local) const;
    // Recording a signature: the call's sum joins it instead of a drawing; true when it did.
    bool Signed(const FrameSignature& hash);
    void SetTriangleBlend(std::span<const SDL_Vertex> vertices);
    TextCache::Layout LayOut(const TextRequest& request, TTF_Font* font);
    std::span<const int> TrianglesMeeting(const DrawCommand& command, const SDL_Rect& clip);
    // Pixels a mapped rectangle may touch (with a margin for SDL's rounding); false when none.
    bool ScreenBounds(const Affine2D& toScreen, const UIRect& local, SDL_Rect& out) const;
    bool PixelBounds(const Box& box, SDL_Rect& out) const;
    void ListCopy(DrawCommand command, int sourceWidth, int sourceHeight);
    void ListPieces(PieceMemo& memo, std::span<const SDL_Vertex> vertices,
                    std::span<const int> indices, std::span<const std::size_t> sections);
    PieceMemo::Piece MeasurePiece(std::span<const SDL_Vertex> vertices,
                                  std::span<const int> indices, std::size_t from, std::size_t to);
    void ListPiece(const PieceMemo::Piece& piece, std::span<const SDL_Vertex> vertices,
                   std::span<const int> indices);

    RenderDevice& _device;
    FrameSignature* _record = nullptr;
    DrawList* _list = nullptr;
    std::vector<int> _kept;      // the triangles of a piece that meet a clip
    std::vector<int> _relative;  // a piece's indices from its first vertex (hashing)
    bool _silhouette = false;
    int _draws = 0;
};
