#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/Texture2D.h"
#include "platform/render/ui/UILayout.h"

// One drawing call of a frame, kept so the frame cache can tell what changed since the last
// frame and draw again only there.
struct DrawCommand {
    enum class Kind : std::uint8_t { Texture, Fill, Triangles, TextLine };
    Kind kind = Kind::Fill;
    // Drawn the same when cut by a clip rectangle. SDL's software renderer samples a scaled,
    // unturned copy from a different origin once it is clipped, so such a copy is redrawn only
    // whole.
    bool clipSafe = true;
    std::uint64_t hash = 0;       // everything that decides its pixels
    SDL_Rect bounds{0, 0, 0, 0};  // drawing-space pixels it may touch

    const Texture2D* texture = nullptr;  // Texture
    SDL_Texture* line = nullptr;         // TextLine: a rendered line of text
    int lineWidth = 0, lineHeight = 0;
    PixelRect source;
    Affine2D toScreen;
    UIRect local;
    Color tint;
    // Triangles: a piece of a shape whose arrays stay in place until the frame is drawn.
    const SDL_Vertex* vertices = nullptr;
    int vertexCount = 0;
    const int* indices = nullptr;  // the piece's own, into vertices
    int indexCount = 0;
    bool translucent = false;  // some vertex alpha below 255
};

// The drawing calls of one frame in order.
struct DrawList {
    std::vector<DrawCommand> commands;
    // Drawn straight onto the renderer in a way a list cannot replay (masked sprites).
    bool replayable = true;

    void Clear() {
        commands.clear();
        replayable = true;
    }
};
