#pragma once
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Color32.h"

struct SDL_Surface;

// A rectangle of pixels; y counts from the bottom edge, like world coordinates.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// An RGBA texture whose master pixels live in memory. Pixel (x, y) has x to the right and y up
// from the bottom row, and pixel arrays list the bottom row first. Changes are drawn after
// Apply(), which uploads only the rectangle that really changed since the last Apply; textures
// are never read back from the renderer.
class Texture2D final : public std::enable_shared_from_this<Texture2D> {
public:
    // Transparent black, writable; kept in a streaming texture on the renderer.
    Texture2D(int width, int height);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // A PNG (or any format SDL_image reads); null, with the reason in error, when it cannot be
    // read. A PNG's size comes from its header and its pixels are decoded on first use (drawn,
    // read or written), so a picture nobody draws or reads (headless runs) costs no decoding.
    // A PNG whose data turns out damaged then is reported once and stays transparent.
    // Decode() may run the decode earlier, on any thread (a worker preloading a level).
    static std::shared_ptr<Texture2D> Load(const std::filesystem::path& file, std::string& error);

    // Writes the master pixels as a PNG; false, with one error line, on failure.
    bool SavePng(const std::filesystem::path& file) const;

    int width() const { return _width; }
    int height() const { return _height; }
    // Unique for the run, never reused.
    std::uint64_t id() const { return _id; }
    // Changes whenever Apply had something to upload.
    std::uint64_t version() const { return _version; }

    // Clamped to the edges.
    Color32 GetPixel(int x, int y) const;
    // Outside the texture: ignored.
    void SetPixel(int x, int y, Color32 color);
    void SetPixel(int x, int y, Color color) { SetPixel(x, y, Color32::From(color)); }

    std::vector<Color32> GetPixels32() const;
    std::vector<Color> GetPixels() const;
    // The whole texture, bottom row first; a list of the wrong length changes nothing (one error
    // line). Rows whose pixels stay the same are not marked for upload.
    bool SetPixels32(std::span<const Color32> pixels);
    bool SetPixels32(int x, int y, int blockWidth, int blockHeight,
                     std::span<const Color32> pixels);
    bool SetPixels(std::span<const Color> pixels);

    // Uploads what changed since the last Apply to every renderer holding this texture.
    void Apply();

    // What Apply uploaded over the texture's life, counted per renderer.
    struct UploadStats {
        std::uint64_t uploads = 0;
        std::uint64_t rows = 0;
        std::uint64_t pixels = 0;
    };
    const UploadStats& uploadStats() const { return _stats; }

    // A writable copy of a rectangle of source (decoded first if it waits in its file).
    static std::shared_ptr<Texture2D> CopyOf(const Texture2D& source, PixelRect rect);

    // Engine side -----------------------------------------------------------------------------
    // Rows top first (the renderer's order), width pixels each, tightly packed.
    const Color32* TopDownPixels() const { return Pixels(); }
    // The same rows for writers that know what they change: they mark it (MarkChanged) for the
    // next Apply, or send it themselves (ApplySpans). Main thread.
    Color32* MutableTopDownPixels() { return Pixels(); }
    // Pixels [x0, x1) of top-down row `row` changed.
    void MarkChanged(int row, int x0, int x1) { MarkDirty(x0, row, x1, row + 1); }
    // Pixels [x0, x1) of a top-down row.
    struct RowSpan {
        int row = 0, x0 = 0, x1 = 0;
    };
    // Uploads exactly these spans (rows ascending, spans of a row apart) to every renderer
    // holding the texture, in one go each; what Apply has pending goes first.
    void ApplySpans(std::span<const RowSpan> spans);
    // False while the pixels of a loaded PNG wait for their first use. Any thread.
    bool decoded() const { return _decoded.load(std::memory_order_acquire); }
    // Decodes the pixels of a loaded PNG now, if nobody has yet. Safe on any thread, at the same
    // time as the main thread uses the texture: there is only ever one decode, and a use that
    // comes while a worker decodes waits for it. A damaged file is reported on the main thread,
    // at the first use after the decode.
    void Decode() const;
    // Where a window decodes on workers (Preloader): true while this texture's pixels are being
    // decoded there, the decode started now if it had not been; a draw then skips the picture
    // until they are ready instead of decoding them on the frame. False once decoded, headless,
    // or for a texture not held by a shared_ptr. Main thread.
    bool DecodingInBackground() const;
    using BackgroundDecoder = bool (*)(std::shared_ptr<const Texture2D> texture);
    static void SetBackgroundDecoder(BackgroundDecoder decoder);
    // PNG decodes run so far in this process, on any thread.
    static std::uint64_t decodesSoFar();
    // Written after creation: a streaming texture suits it better than a static one.
    bool streaming() const { return _streaming; }
    // Half-open rectangle of changed pixels in top-down rows; empty when nothing changed.
    struct DirtyRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    const DirtyRect& pending() const { return _dirty; }

private:
    struct FreePixels {
        void operator()(Color32* pixels) const { std::free(pixels); }
    };
    // Raw storage: a decode writes every pixel, so zero-filling it first would be wasted work.
    using PixelStorage = std::unique_ptr<Color32[], FreePixels>;
    static PixelStorage AllocatePixels(int width, int height, bool zeroed);

    // pendingFile empty: transparent black pixels now (or storage the caller fills, unzeroed);
    // else decoded from it on first use.
    Texture2D(int width, int height, bool streaming, std::filesystem::path pendingFile = {},
              bool zeroed = true);
    // The master pixels (top row first), decoded first if they still wait in their file. Main
    // thread.
    Color32* Pixels() const;
    void FinishDecode() const;
    static bool ConvertInto(SDL_Surface* surface, Color32* pixels, std::string& error);
    std::size_t PixelCount() const { return static_cast<std::size_t>(_width) * _height; }
    void MarkDirty(int x0, int y0, int x1, int y1);
    // Copies one top-down row span, marking only the part that differs.
    void WriteRow(int row, int x, const Color32* source, int count);

    int _width;
    int _height;
    bool _streaming;
    std::uint64_t _id;
    std::uint64_t _version = 1;
    const std::filesystem::path _pendingFile;  // the PNG the pixels come from; empty: none
    mutable PixelStorage _pixels;              // top row first; null until decoded
    mutable std::once_flag _decodeOnce;
    mutable std::atomic<bool> _decoded{false};
    mutable std::string _decodeError;  // written inside the decode, read after it
    mutable bool _ready = false;       // main thread: decoded, and any problem reported
    DirtyRect _dirty;
    UploadStats _stats;
};
