/*
 * Turns sprites, fills, triangles and text into SDL calls, or into a description of them. The
 * constructor chooses the mode: plain painters draw, those with a signature only mix in what would
 * decide the pixels, and those with a list append commands with bounds and a hash. Replay later
 * draws such commands through the same drawing methods, so it belongs on a plain painter.
 * Textures, sprites and text lines end in DrawSdlTexture, or in ListCopy when listing; triangles
 * are cut into pieces that a PieceMemo carries from one call to the next. The silhouette flag
 * turns colours black while keeping alpha, which the mask compositor relies on.
 */
#include "platform/render/detail/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/TextLayout.h"
#include "platform/render/detail/FontLibrary.h"
#include "platform/render/detail/RenderDevice.h"

namespace {
// Clamps, then rounds to nearest: 0.5 becomes 127.5 and so 128, and 1.7 becomes 255.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f));
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// All four corners are needed, since under a turn any of them may be the outermost.
Painter::Box Extent(const Affine2D& toScreen, const UIRect& local) {
    Vector2 first = toScreen.Apply({local.xMin, local.yMin});
    Painter::Box box{first.x, first.y, first.x, first.y};
    box.Add(toScreen.Apply({local.xMax, local.yMin}));
    box.Add(toScreen.Apply({local.xMax, local.yMax}));
    box.Add(toScreen.Apply({local.xMin, local.yMax}));
    return box;
}

// Triangles a list keeps together at most; small pieces keep a growing line's changes small.
constexpr std::size_t kPieceTriangles = 32;

// SDL's software renderer draws two consecutive triangles that make an upright rectangle as
// one rectangle; a list must not split such a pair, or the pixels would differ.
// a, b: where the two triangles start in indices.
bool MayPairAsRectangle(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                        std::size_t a, std::size_t b) {
    // Collects the distinct x and y values of the six corners and gives up at a third of either.
    // (0,0) (4,0) (4,2) with (0,0) (4,2) (0,2) has x in {0, 4} and y in {0, 2} and passes; one
    // corner moved to x = 5 fails. The test can also pass for pairs that make no rectangle, which
    // merely keeps more triangles together. Values are compared exactly.
    float xs[2], ys[2];
    int nx = 0, ny = 0;
    for (std::size_t j = 0; j < 6; ++j) {
        std::size_t k = j < 3 ? a + j : b + j - 3;
        const SDL_FPoint& p = vertices[static_cast<std::size_t>(indices[k])].position;
        auto add = [](float* values, int& n, float v) {
            for (int i = 0; i < n; ++i)
                if (values[i] == v) return true;
            if (n == 2) return false;
            values[n++] = v;
            return true;
        };
        if (!add(xs, nx, p.x) || !add(ys, ny, p.y)) return false;
    }
    return true;
}
}  // namespace

Painter::Painter(RenderDevice& device) : _device(device) {}

void Painter::SetTriangleBlend(std::span<const SDL_Vertex> vertices) {
    // Translucent triangles blend, whatever was drawn before them (the frame starts unblended,
    // to clear it). Opaque ones are written straight: the same pixels, and SDL's software
    // renderer blends a triangle through a temporary surface of its own.
    bool translucent = std::any_of(vertices.begin(), vertices.end(),
                                   [](const SDL_Vertex& v) { return v.color.a < 255; });
    // Untextured geometry takes its blending from the renderer's draw blend mode, so this has to
    // be set before SDL_RenderGeometry.
    SDL_SetRenderDrawBlendMode(_device.renderer(),
                               translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

// The signature, like the list of the next constructor, stays the caller's and must outlive the
// painter.
Painter::Painter(RenderDevice& device, FrameSignature& signature)
    : _device(device), _record(&signature) {}

Painter::Painter(RenderDevice& device, DrawList& list) : _device(device), _list(&list) {}

// On false `out` is left as it was, and the shape can be skipped.
bool Painter::ScreenBounds(const Affine2D& toScreen, const UIRect& local, SDL_Rect& out) const {
    if (OffTarget(toScreen, local)) return false;
    return PixelBounds(Extent(toScreen, local), out);
}

bool Painter::PixelBounds(const Box& box, SDL_Rect& out) const {
    // Two pixels of margin: SDL truncates rectangles and turned copies grow by a pixel.
    int left = std::max(0, static_cast<int>(std::floor(box.x0)) - 2);
    // Cut to the target: on one 100 wide, x from 98.4 to 103.2 gives left 98 - 2 = 96 and right
    // min(100, 104 + 2) = 100, so a width of 4.
    int top = std::max(0, static_cast<int>(std::floor(box.y0)) - 2);
    int right = std::min(_device.width(), static_cast<int>(std::ceil(box.x1)) + 2);
    int bottom = std::min(_device.height(), static_cast<int>(std::ceil(box.y1)) + 2);
    if (right <= left || bottom <= top) return false;
    out = {left, top, right - left, bottom - top};
    return true;
}

// For list mode only, as `_list` is used unchecked. The command comes by value because its bounds
// and `clipSafe` are filled in here. Copies with an edge shorter than a thousandth of a pixel, or
// wholly off the target, are not listed.
void Painter::ListCopy(DrawCommand command, int sourceWidth, int sourceHeight) {
    const Affine2D& toScreen = command.toScreen;
    const UIRect& local = command.local;
    Vector2 origin = toScreen.Apply({local.xMin, local.yMin});
    Vector2 u = toScreen.Apply({local.xMax, local.yMin}) - origin;
    Vector2 v = toScreen.Apply({local.xMin, local.yMax}) - origin;
    float w = u.Magnitude(), h = v.Magnitude();
    if (w < 1e-3f || h < 1e-3f || sourceWidth <= 0 || sourceHeight <= 0) return;
    if (!ScreenBounds(toScreen, local, command.bounds)) return;
    // As DrawSdlTexture decides: sheared copies are triangles, turned or mirrored ones go
    // through SDL's rotation; only a plain copy that SDL scales is unsafe to clip.
    bool sheared = std::fabs(Dot(u, v)) > 1e-3f * w * h;
    double angle = std::atan2(u.y, u.x) * Mathf::Rad2Deg;
    // The sign of the cross product tells the handedness, y being down. u = (10, 0) with v = (0,
    // -5) gives -50, upright; v = (0, 5) gives 50, mirrored.
    bool mirrored = u.x * v.y - u.y * v.x > 0;
    // atan2 stays within half a turn either way, so of the whole turns this test accepts, only an
    // angle of exactly 0 can occur.
    if (!sheared && !mirrored && static_cast<int>(angle / 360) == angle / 360) {
        float sx = 1, sy = 1;
        SDL_RenderGetScale(_device.renderer(), &sx, &sy);
        // Compared in output pixels: a copy 64 wide at render scale 1.5 covers 96, so it is safe
        // with a source 96 wide and not with one of 64.
        command.clipSafe =
            static_cast<int>(w * sx) == sourceWidth && static_cast<int>(h * sy) == sourceHeight;
    }
    _list->commands.push_back(command);
    ++_draws;
}

// `from` and `to` are positions in `indices` with `to` excluded; the range must not be empty, as
// its first index is read straight away.
Painter::PieceMemo::Piece Painter::MeasurePiece(std::span<const SDL_Vertex> vertices,
                                                std::span<const int> indices, std::size_t from,
                                                std::size_t to) {
    PieceMemo::Piece piece{from, to - from};
    int low = indices[from], high = low;
    for (std::size_t k = from; k < to; ++k) {
        low = std::min(low, indices[k]);
        high = std::max(high, indices[k]);
    }
    // Set before the early return below, because ListPieces checks it for off-screen pieces too
    // when it decides what to reuse.
    piece.high = high;
    // Over the piece's vertex range: a line's pieces use every vertex of their range.
    const SDL_FPoint& first = vertices[static_cast<std::size_t>(low)].position;
    Box box{first.x, first.y, first.x, first.y};
    for (int k = low; k <= high; ++k) {
        const SDL_Vertex& v = vertices[static_cast<std::size_t>(k)];
        box.Add({v.position.x, v.position.y});
        piece.translucent = piece.translucent || v.color.a < 255;
    }
    // Wholly off the frame: draws nothing.
    piece.onScreen = PixelBounds(box, piece.bounds);
    // An off-screen piece keeps its default hash; ListPiece drops it before the hash is read.
    if (!piece.onScreen) return piece;
    // The same piece keeps its hash wherever it sits in the shape (indices relative to its
    // first vertex).
    _relative.resize(piece.count);
    // For example {40, 41, 42, 40, 42, 43} becomes {0, 1, 2, 0, 2, 3}.
    for (std::size_t k = 0; k < piece.count; ++k) _relative[k] = indices[from + k] - low;
    FrameSignature hash;
    hash.Mix(3);
    hash.MixBulk(_relative.data(), piece.count * sizeof(int));
    hash.MixBulk(&vertices[static_cast<std::size_t>(low)],
                 static_cast<std::size_t>(high - low + 1) * sizeof(SDL_Vertex));
    piece.hash = hash.value();
    return piece;
}

// The command points into the caller's arrays instead of copying them, so they must stay in place
// and unchanged until the list has been replayed.
void Painter::ListPiece(const PieceMemo::Piece& piece, std::span<const SDL_Vertex> vertices,
                        std::span<const int> indices) {
    if (!piece.onScreen) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Triangles;
    command.bounds = piece.bounds;
    command.translucent = piece.translucent;
    command.hash = piece.hash;
    // The whole vertex array goes along, since the piece's indices still count from its start;
    // only the index pointer is moved to the piece.
    command.vertices = vertices.data();
    command.vertexCount = static_cast<int>(vertices.size());
    command.indices = indices.data() + piece.from;
    command.indexCount = static_cast<int>(piece.count);
    _list->commands.push_back(command);
}

// Cuts the shape into pieces, first taking over those at the front that cannot have changed, then
// measuring the rest. `memo` says how many leading vertices and indices are the same as in the
// last call; the caller has to lower those counts when it changes the arrays, as they are set to
// the full sizes at the end.
void Painter::ListPieces(PieceMemo& memo, std::span<const SDL_Vertex> vertices,
                         std::span<const int> indices, std::span<const std::size_t> sections) {
    // The pieces that lie wholly in the unchanged part, with the triangle after them that
    // decided where they end, come out as they did last time.
    std::size_t limit = std::min(memo.unchangedIndices, indices.size());
    // Section starts force cuts, so a moved, added or removed one ends the reusable part at the
    // smaller of the two positions. Old starts {0, 96, 200} against new {0, 120, 200} bring the
    // limit down to 96.
    for (std::size_t j = 0; j < std::max(sections.size(), memo.sections.size()); ++j) {
        bool now = j < sections.size(), then = j < memo.sections.size();
        if (now && then && sections[j] == memo.sections[j]) continue;
        limit = std::min({limit, now ? sections[j] : limit, then ? memo.sections[j] : limit});
    }
    memo.fresh.clear();
    std::size_t start = 0;  // the triangle the next piece begins with
    for (const PieceMemo::Piece& piece : memo.pieces) {
        // The 3 stands for the indices of the following triangle. With a limit of 300, a piece
        // from 192 with 96 indices needs 291 and is reused; with a limit of 290 it is measured
        // again. While `unchangedIndices` is the old index count, the old last piece fails here,
        // so it can take in appended triangles.
        if (piece.from + piece.count + 3 > limit ||
            static_cast<std::size_t>(piece.high) >= memo.unchangedVertices)
            break;
        memo.fresh.push_back(piece);
        ListPiece(piece, vertices, indices);
        start = (piece.from + piece.count) / 3;
    }
    std::size_t next = 0;  // the next section start
    const std::size_t triangles = indices.size() / 3;
    // `t` is the triangle the piece would end before, so a piece holds at least one triangle, and
    // the end of the indices closes the last one.
    for (std::size_t t = start + 1; t <= triangles; ++t) {
        bool end = t == triangles;
        if (!end) {
            while (next < sections.size() && sections[next] < 3 * t) ++next;
            bool sectionStart = next < sections.size() && sections[next] == 3 * t;
            // A possible rectangle across the cut postpones it by a triangle at a time. A piece
            // can therefore exceed 32 triangles, and a section start can pass without a cut.
            end = (sectionStart || t - start >= kPieceTriangles) &&
                  !MayPairAsRectangle(vertices, indices, 3 * (t - 1), 3 * t);
        }
        if (!end) continue;
        memo.fresh.push_back(MeasurePiece(vertices, indices, 3 * start, 3 * t));
        ListPiece(memo.fresh.back(), vertices, indices);
        start = t;
    }
    // Swapping keeps both buffers allocated for the next call.
    memo.pieces.swap(memo.fresh);
    memo.sections.assign(sections.begin(), sections.end());
    memo.unchangedVertices = vertices.size();
    memo.unchangedIndices = indices.size();
}

// True tells the caller that the draw is dealt with and nothing is left to list or paint. The
// silhouette flag is mixed in because it changes the colours on screen.
bool Painter::Signed(const FrameSignature& hash) {
    if (!_record) return false;
    _record->Mix(hash.value());
    _record->Mix(_silhouette);
    ++_draws;
    return true;
}

// Strict comparisons: a shape that just touches the border still counts as on the target.
bool Painter::OffTarget(const Affine2D& toScreen, const UIRect& local) const {
    Box box = Extent(toScreen, local);
    return box.x1 < 0 || box.y1 < 0 || box.x0 > _device.width() || box.y0 > _device.height();
}

// `source` is in the texture's pixels counted from the top. `local` is placed by its (xMin, yMin)
// corner and the two edge vectors from there, which also give the drawn size.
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

    // Black in silhouette mode with the alpha kept: drawn over white, the shape leaves one minus
    // its coverage.
    std::uint8_t r = _silhouette ? 0 : Byte(tint.r), g = _silhouette ? 0 : Byte(tint.g),
                 b = _silhouette ? 0 : Byte(tint.b), a = Byte(tint.a);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++_draws;

    // The dot product is w * h times the cosine of the corner's angle, so the limit is a cosine of
    // 0.001, about 0.06 degrees off square, whatever the size.
    if (std::fabs(Dot(u, v)) > 1e-3f * w * h) {
        // Sheared (a turned parent with uneven scale): only triangles can carry it.
        float u0 = source.x / static_cast<float>(textureWidth);
        float u1 = (source.x + source.w) / static_cast<float>(textureWidth);
        float v0 = source.y / static_cast<float>(textureHeight);
        float v1 = (source.y + source.h) / static_cast<float>(textureHeight);
        SDL_Color color{255, 255, 255, 255};
        Vector2 p[4] = {origin, origin + u, origin + u + v, origin + v};
        // Texture rows run downwards and local y upwards, so the two corners at yMin take v1, the
        // lower edge of the source.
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
    // SDL turns the copy about the middle of the target when given no centre, so the rectangle is
    // laid unturned around the shape's own middle: centre (50, 40) with w = 20 and h = 10 gives
    // {40, 35, 20, 10}.
    SDL_FRect target{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    SDL_RenderCopyExF(_device.renderer(), texture, &source, &target, angle, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

// `source` counts its rows from the bottom of the texture, unlike the rectangle SDL wants.
void Painter::DrawTexture(const Texture2D& texture, PixelRect source, const Affine2D& toScreen,
                          const UIRect& local, Color tint) {
    if (tint.a <= 0) return;
    // A picture still being decoded on a worker shows from the first frame after its decode.
    if (texture.DecodingInBackground()) return;
    if (_record || _list) {
        // One sum of what decides the pixels serves both the frame signature and the draw list.
        FrameSignature hash;
        hash.Mix(1);
        hash.Mix(texture.id());
        // The pixels themselves are not hashed; the version stands for them, so a change of
        // content shows up as a new hash.
        hash.Mix(texture.version());
        hash.Mix(source);
        hash.Mix(toScreen);
        hash.Mix(local);
        hash.Mix(tint);
        if (Signed(hash)) return;
        DrawCommand command;
        command.kind = DrawCommand::Kind::Texture;
        // Only a pointer is kept: the texture has to live until the command is replayed.
        command.texture = &texture;
        command.source = source;
        command.toScreen = toScreen;
        command.local = local;
        command.tint = tint;
        command.hash = hash.value();
        ListCopy(command, source.width, source.height);
        return;
    }
    SDL_Texture* sdl = _device.textures().Get(texture);
    // Turns the rows over: in a texture 256 high, a source at y = 200 with height 40 starts 256 -
    // 240 = 16 rows from the top.
    SDL_Rect top{source.x, texture.height() - (source.y + source.height), source.width,
                 source.height};
    DrawSdlTexture(sdl, texture.width(), texture.height(), top, toScreen, local, tint);
}

// Draws nothing for an empty sprite. A `replacement` is read through the sprite's own rectangle,
// so it has to share the layout of the sprite's texture.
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
    if (_record || _list) {
        FrameSignature hash;
        hash.Mix(2);
        hash.Mix(toScreen);
        hash.Mix(local);
        hash.Mix(color);
        if (Signed(hash)) return;
        DrawCommand command;
        command.kind = DrawCommand::Kind::Fill;
        command.toScreen = toScreen;
        command.local = local;
        command.tint = color;
        command.hash = hash.value();
        // A fill outside the target is neither listed nor counted.
        if (!ScreenBounds(toScreen, local, command.bounds)) return;
        _list->commands.push_back(command);
        ++_draws;
        return;
    }
    SDL_Color c{_silhouette ? std::uint8_t(0) : Byte(color.r),
                _silhouette ? std::uint8_t(0) : Byte(color.g),
                _silhouette ? std::uint8_t(0) : Byte(color.b), Byte(color.a)};
    Vector2 p[4] = {
        toScreen.Apply({local.xMin, local.yMin}), toScreen.Apply({local.xMax, local.yMin}),
        toScreen.Apply({local.xMax, local.yMax}), toScreen.Apply({local.xMin, local.yMax})};
    // An opaque fill blends to its own colour: SDL's software renderer then fills plainly instead
    // of blending pixel by pixel (the splash's full-screen background, for one).
    SDL_SetRenderDrawBlendMode(_device.renderer(),
                               c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    ++_draws;
    // Exact equality lets through unturned, mirrored and half-turned rectangles. After a quarter
    // turn the first two corners differ in y, and the triangles below take over.
    if (c.a == 255 && p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y &&
        p[3].x == p[0].x) {
        // Opaque and unturned: a rectangle fill of the pixels whose centres the two triangles
        // cover, which the software renderer fills row by row instead of testing each pixel
        // (a blended one it would blend with other rounding than the triangles').
        auto edge = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
        // In a mirrored or half-turned rectangle p[0] may be the larger corner, hence min and max.
        const int x0 = edge(std::min(p[0].x, p[2].x)), x1 = edge(std::max(p[0].x, p[2].x));
        const int y0 = edge(std::min(p[0].y, p[2].y)), y1 = edge(std::max(p[0].y, p[2].y));
        // Too thin to cover a pixel centre.
        if (x1 <= x0 || y1 <= y0) return;
        SDL_SetRenderDrawColor(_device.renderer(), c.r, c.g, c.b, c.a);
        const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderFillRect(_device.renderer(), &rect);
        return;
    }
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {{p[i].x, p[i].y}, c, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_device.renderer(), nullptr, vertices, 4, indices, 6);
}

// The vertices are already in screen pixels; no transform is applied. `memo` is used only when
// listing.
void Painter::DrawTriangles(PieceMemo& memo, std::span<const SDL_Vertex> vertices,
                            std::span<const int> indices, std::span<const std::size_t> sections) {
    if (vertices.empty() || indices.empty()) {
        if (_list) {
            // Forgets the old pieces, so that a shape filled again later is measured from its
            // start.
            memo.pieces.clear();
            memo.sections.clear();
        }
        return;
    }
    ++_draws;
    if (_list) {
        ListPieces(memo, vertices, indices, sections);
        return;
    }
    if (_record) {
        _record->Mix(3);
        // Mixes the raw arrays, so a change in any vertex or index changes the frame's signature.
        _record->Mix(vertices.data(), vertices.size_bytes());
        _record->Mix(indices.data(), indices.size_bytes());
        _record->Mix(_silhouette);
        return;
    }
    SetTriangleBlend(vertices);
    if (_silhouette) {
        // Without a texture the colour sits in the vertices, so silhouettes need a blackened copy;
        // the caller's array stays as it is.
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
}

void Painter::DrawText(const TextRequest& request) {
    if (request.text.empty() || request.color.a <= 0 || request.pixelSize < 1) return;
    // Recording needs no font or layout, as the request alone is mixed in. The text counts as one
    // draw here, but as one per line when drawn or listed.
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
    // Colour and transform are left out of the key because the layout is in local units: text that
    // moves or fades finds its layout again. The font pointer stands for both font and size.
    FrameSignature key;
    key.Mix(request.text);
    key.Mix(font);
    key.Mix(request.anchor);
    key.Mix(request.lineSpacing);
    key.Mix(request.box);
    key.Mix(request.wrapWidth);
    TextCache& texts = _device.texts();
    const TextCache::Layout* layout = texts.FindLayout(key.value(), _device.frame());
    if (!layout) layout = &texts.KeepLayout(key.value(), LayOut(request, font));
    for (const TextCache::LaidLine& line : layout->lines) {
        const TextCache::Entry* entry = texts.Get(font, line.text, _device.frame());
        if (!entry) continue;
        // Local y points up, so a line reaches from its top down by its height.
        UIRect local{line.x, line.top - static_cast<float>(entry->height),
                     line.x + static_cast<float>(entry->width), line.top};
        if (!_list) {
            DrawSdlTexture(entry->texture, entry->width, entry->height,
                           SDL_Rect{0, 0, entry->width, entry->height}, request.toScreen, local,
                           request.color);
            continue;
        }
        DrawCommand command;
        command.kind = DrawCommand::Kind::TextLine;
        // The line's texture stays the cache's; the command is good only while that entry exists.
        command.line = entry->texture;
        command.lineWidth = entry->width;
        command.lineHeight = entry->height;
        command.toScreen = request.toScreen;
        command.local = local;
        command.tint = request.color;
        FrameSignature hash;
        hash.Mix(4);
        // The text is hashed rather than its texture, so the hash stays the same if the line is
        // rendered again into a new one.
        hash.Mix(std::string_view(line.text));
        hash.Mix(request.font);
        hash.Mix(request.pixelSize);
        hash.Mix(request.toScreen);
        hash.Mix(local);
        hash.Mix(request.color);
        command.hash = hash.value();
        ListCopy(command, entry->width, entry->height);
    }
}

// Wraps the text with the font's own line widths, then places the lines in the request's box, in
// local units with y up. The result is what DrawText keeps in the layout cache.
TextCache::Layout Painter::LayOut(const TextRequest& request, TTF_Font* font) {
    auto lines = TextLayout::Wrap(request.text, request.wrapWidth, [font](std::string_view s) {
        return static_cast<float>(FontLibrary::LineWidth(font, s));
    });
    const float lineSkip = TTF_FontLineSkip(font) * request.lineSpacing;
    // Line steps lie only between lines: three lines with a step of 20 and a font height of 24
    // make 2 * 20 + 24 = 64.
    const float blockHeight = (static_cast<float>(lines.size()) - 1) * lineSkip +
                              static_cast<float>(TTF_FontHeight(font));
    const UIRect& box = request.box;
    const float row = AnchorRow(request.anchor), column = AnchorColumn(request.anchor);
    // In a box from 0 to 100 with a block 40 high, row 1 puts the top at 100, row 0 at 40 and row
    // 0.5 at 50 + 20 = 70, so that the block spans 30 to 70.
    const float top = box.yMin + box.height() * row + blockHeight * (1 - row);
    TextCache::Layout layout;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const TextCache::Entry* entry = _device.texts().Get(font, lines[k].text, _device.frame());
        // A line without an entry is left out, but `k` still counts it, so the lines below keep
        // their places.
        if (!entry) continue;
        float x = box.xMin + (box.width() - static_cast<float>(entry->width)) * column;
        layout.lines.push_back({lines[k].text, x, top - static_cast<float>(k) * lineSkip});
    }
    return layout;
}

// Returns the command's own indices or a view of `_kept`, which the next call overwrites, so the
// result has to be used at once.
std::span<const int> Painter::TrianglesMeeting(const DrawCommand& command, const SDL_Rect& clip) {
    // Whole runs of triangles that may pair as rectangles are kept or dropped together, and a
    // drop that would bring two such triangles side by side keeps the piece whole: SDL then
    // pairs exactly the triangles it pairs in the whole frame.
    std::span<const SDL_Vertex> vertices(command.vertices,
                                         static_cast<std::size_t>(command.vertexCount));
    std::span<const int> indices(command.indices, static_cast<std::size_t>(command.indexCount));
    _kept.clear();
    std::size_t lastKept = SIZE_MAX;  // the last kept triangle's start in indices
    bool gap = false;
    for (std::size_t u = 0; u < indices.size();) {
        std::size_t end = u + 3;
        // Extends the run while its last triangle and the next may pair; the run is then tested
        // against the clip as one.
        while (end < indices.size() && MayPairAsRectangle(vertices, indices, end - 3, end))
            end += 3;
        const SDL_FPoint& first = vertices[static_cast<std::size_t>(indices[u])].position;
        Box box{first.x, first.y, first.x, first.y};
        for (std::size_t k = u; k < end; ++k) {
            const SDL_FPoint& p = vertices[static_cast<std::size_t>(indices[k])].position;
            box.Add({p.x, p.y});
        }
        SDL_Rect bounds;
        bool meets = PixelBounds(box, bounds) && SDL_HasIntersection(&bounds, &clip);
        if (meets) {
            // Dropping the runs between would make `lastKept` and `u` neighbours. If those two
            // could pair, SDL might draw a rectangle that the whole frame does not have.
            if (gap && lastKept != SIZE_MAX && MayPairAsRectangle(vertices, indices, lastKept, u))
                return indices;
            _kept.insert(_kept.end(), indices.begin() + static_cast<std::ptrdiff_t>(u),
                         indices.begin() + static_cast<std::ptrdiff_t>(end));
            lastKept = end - 3;
            gap = false;
        } else {
            gap = true;
        }
        u = end;
    }
    return _kept;
}

// `clip` only thins out triangles and is not set as the renderer's clip rectangle; the other kinds
// are drawn in full here.
void Painter::Replay(const DrawCommand& command, const SDL_Rect* clip) {
    switch (command.kind) {
        case DrawCommand::Kind::Texture:
            DrawTexture(*command.texture, command.source, command.toScreen, command.local,
                        command.tint);
            break;
        case DrawCommand::Kind::Fill:
            FillRect(command.toScreen, command.local, command.tint);
            break;
        case DrawCommand::Kind::Triangles:
            // The flag describes the whole piece, so a clipped replay blends as a full one does,
            // even if the translucent triangles were dropped.
            SDL_SetRenderDrawBlendMode(
                _device.renderer(), command.translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            {
                std::span<const int> indices =
                    clip ? TrianglesMeeting(command, *clip)
                         : std::span(command.indices, static_cast<std::size_t>(command.indexCount));
                // With a clip, no triangle may be left to draw; the command still counts as a
                // draw.
                if (!indices.empty())
                    SDL_RenderGeometry(_device.renderer(), nullptr, command.vertices,
                                       command.vertexCount, indices.data(),
                                       static_cast<int>(indices.size()));
                ++_draws;
                break;
            }
        case DrawCommand::Kind::TextLine:
            DrawSdlTexture(command.line, command.lineWidth, command.lineHeight,
                           SDL_Rect{0, 0, command.lineWidth, command.lineHeight}, command.toScreen,
                           command.local, command.tint);
            break;
    }
}
