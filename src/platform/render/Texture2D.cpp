/*
 * Keeps a texture's master pixels in memory, top row first, and flips y for callers that count
 * rows from the bottom. A loaded PNG starts with only its size; Decode fills the pixels once, on
 * whichever thread comes first, and the first access through Pixels completes this on the main
 * thread. Writers change the master and grow one dirty rectangle, which Apply hands to the
 * renderers' copies through TextureCache before raising the version. ApplySpans sends exact row
 * spans instead, after flushing that rectangle.
 */
#include "platform/render/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <optional>

#include "platform/core/Debug.h"
#include "platform/render/PngDecode.h"
#include "platform/render/PngHeader.h"
#include "platform/render/TextureCache.h"
#include "platform/render/detail/ImageLibrary.h"

namespace {
std::uint64_t NextTextureId() {
    // Atomic, so that two threads creating textures cannot get the same id, which TextureCache
    // uses as its key.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::atomic<std::uint64_t> decodes{0};
// Null means no background decoding. Unlike the counter above it is not atomic, so it must be set
// and read on one thread.
Texture2D::BackgroundDecoder backgroundDecoder = nullptr;
}  // namespace

Texture2D::Texture2D(int width, int height) : Texture2D(width, height, true) {}

// Both sizes are at least 1 from here on, which the clamps to _width - 1 and _height - 1 in
// GetPixel and CopyOf need for a valid range.
Texture2D::Texture2D(int width, int height, bool streaming, std::filesystem::path pendingFile,
                     bool zeroed)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _streaming(streaming),
      _id(NextTextureId()),
      _pendingFile(std::move(pendingFile)) {
    if (width < 1 || height < 1)
        Debug::LogWarning("Texture2D: size " + std::to_string(width) + "x" +
                          std::to_string(height) + " is empty; using 1x1");
    // Without a file the texture is complete at once, so Pixels never enters FinishDecode. With
    // one, _pixels stays null until the decode.
    if (_pendingFile.empty()) {
        _pixels = AllocatePixels(_width, _height, zeroed);
        _decoded = true;
        _ready = true;
    }
}

Texture2D::~Texture2D() {
    // The renderers' copies are found by id and do not keep this object alive; left alone, they
    // would stay until their cache is destroyed.
    TextureCache::ForgetEverywhere(_id);
}

// Storage must come from malloc or calloc, because FreePixels releases it with std::free. The
// sizes are widened first, so the pixel count is not computed in int.
Texture2D::PixelStorage Texture2D::AllocatePixels(int width, int height, bool zeroed) {
    std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Color32 is an aggregate of bytes, so raw storage holds its pixels as they are written.
    void* storage =
        zeroed ? std::calloc(count, sizeof(Color32)) : std::malloc(count * sizeof(Color32));
    if (!storage) throw std::bad_alloc();
    return PixelStorage(static_cast<Color32*>(storage));
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& file, std::string& error) {
    if (std::optional<PngHeader> header = PngHeader::Read(file, error))
        return std::shared_ptr<Texture2D>(
            new Texture2D(header->width, header->height, false, file));
    // No header and an empty error leads on to the image library; a reason in error ends the load
    // here.
    if (!error.empty()) return nullptr;
    // Not a PNG: decoded at once, so that an unreadable file is known now.
    const ImageLibrary* image = ImageLibrary::Get(&error);
    if (!image) return nullptr;
    SDL_Surface* loaded = image->Load(file.string().c_str());
    if (!loaded) {
        error = SDL_GetError();
        return nullptr;
    }
    std::shared_ptr<Texture2D> texture(new Texture2D(loaded->w, loaded->h, false));
    bool ok = ConvertInto(loaded, texture->_pixels.get(), error);
    SDL_FreeSurface(loaded);
    return ok ? texture : nullptr;
}

// Rows are written without padding, since the master is indexed as row * _width + x. The surface
// stays locked while it is read, as SDL requires for some surfaces.
bool Texture2D::ConvertInto(SDL_Surface* surface, Color32* pixels, std::string& error) {
    // Straight into the texture's own storage: no converted copy of the surface.
    SDL_LockSurface(surface);
    bool ok = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                                surface->pitch, SDL_PIXELFORMAT_RGBA32, pixels,
                                surface->w * static_cast<int>(sizeof(Color32))) == 0;
    SDL_UnlockSurface(surface);
    if (!ok) error = SDL_GetError();
    return ok;
}

void Texture2D::Decode() const {
    if (decoded()) return;
    std::call_once(_decodeOnce, [this] {
        // If this allocation throws, call_once leaves the flag unset and a later call tries again.
        PixelStorage pixels = AllocatePixels(_width, _height, false);
        ++decodes;
        std::string error;
        if (!DecodePng(_pendingFile, _width, _height, pixels.get(), error)) {
            // The storage came unzeroed and a failed decode may have filled part of it, so every
            // pixel is reset. The error text must not stay empty, because FinishDecode takes an
            // empty one for success.
            std::fill_n(pixels.get(), PixelCount(), Color32{});
            _decodeError = error.empty() ? "damaged" : error;
        }
        _pixels = std::move(pixels);
        // Stored last: a thread that sees true skips call_once and relies on this release to see
        // _pixels and _decodeError complete.
        _decoded.store(true, std::memory_order_release);
    });
}

bool Texture2D::DecodingInBackground() const {
    if (decoded() || !backgroundDecoder) return false;
    // The decoder receives a shared_ptr, so the texture cannot die while the decoder still holds
    // it.
    std::shared_ptr<const Texture2D> self = weak_from_this().lock();
    return self && backgroundDecoder(std::move(self));
}

void Texture2D::SetBackgroundDecoder(BackgroundDecoder decoder) {
    backgroundDecoder = decoder;
}

std::uint64_t Texture2D::decodesSoFar() {
    return decodes.load();
}

// Runs the decode, waits for a worker's, or finds it done. Pixels comes here only while _ready is
// false, so the warning appears once.
void Texture2D::FinishDecode() const {
    Decode();
    _ready = true;
    // The console belongs to the main thread, so a worker's failed decode is told here.
    if (!_decodeError.empty())
        Debug::LogWarning("Texture2D: " + _pendingFile.string() + ": " + _decodeError +
                          "; left transparent");
}

// The address stays the same after the first call, as nothing replaces _pixels once it is decoded.
Color32* Texture2D::Pixels() const {
    if (!_ready) FinishDecode();
    return _pixels.get();
}

bool Texture2D::SavePng(const std::filesystem::path& file) const {
    std::string error;
    const bool ok = SaveRgbaPng(Pixels(), _width, _height, file.string(), error);
    if (!ok) Debug::LogError("Texture2D: cannot write " + file.string() + ": " + error);
    return ok;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    // Rows are stored from the top: with a height of 4, y = 0 reads row 3.
    return Pixels()[static_cast<std::size_t>(_height - 1 - y) * _width + x];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    int row = _height - 1 - y;
    Color32& pixel = Pixels()[static_cast<std::size_t>(row) * _width + x];
    // An equal colour leaves the dirty rectangle alone, so an Apply with no other change uploads
    // nothing and keeps the version.
    if (pixel == color) return;
    pixel = color;
    MarkDirty(x, row, x + 1, row + 1);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    const Color32* pixels = Pixels();
    std::vector<Color32> out(PixelCount());
    // Rows are copied whole in reverse order, so output row 0 is the stored row _height - 1.
    for (int y = 0; y < _height; ++y)
        std::memcpy(&out[static_cast<std::size_t>(y) * _width],
                    &pixels[static_cast<std::size_t>(_height - 1 - y) * _width],
                    static_cast<std::size_t>(_width) * sizeof(Color32));
    return out;
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(static_cast<std::size_t>(_width) * _height);
    for (const Color32& c : GetPixels32()) out.push_back(c.ToColor());
    return out;
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
    return SetPixels32(0, 0, _width, _height, pixels);
}

bool Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight,
                            std::span<const Color32> pixels) {
    // Both checks come before the first write, so a refused call changes no pixel.
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > _width ||
        y + blockHeight > _height) {
        Debug::LogError("Texture2D.SetPixels32: block " + std::to_string(blockWidth) + "x" +
                        std::to_string(blockHeight) + " at (" + std::to_string(x) + ", " +
                        std::to_string(y) + ") does not fit a " + std::to_string(_width) + "x" +
                        std::to_string(_height) + " texture");
        return false;
    }
    if (pixels.size() != static_cast<std::size_t>(blockWidth) * blockHeight) {
        Debug::LogError("Texture2D.SetPixels32: " + std::to_string(pixels.size()) +
                        " pixels given for a block of " +
                        std::to_string(static_cast<std::size_t>(blockWidth) * blockHeight));
        return false;
    }
    // With a texture height of 8 and y = 2, the first block row lands on stored row 5 and the next
    // on row 4.
    for (int j = 0; j < blockHeight; ++j)
        WriteRow(_height - 1 - (y + j), x, &pixels[static_cast<std::size_t>(j) * blockWidth],
                 blockWidth);
    return true;
}

bool Texture2D::SetPixels(std::span<const Color> pixels) {
    const std::size_t size = PixelCount();
    if (pixels.size() != size) {
        Debug::LogError("Texture2D.SetPixels: " + std::to_string(pixels.size()) +
                        " pixels given for a texture of " + std::to_string(size));
        return false;
    }
    // One reused row buffer avoids a converted copy of the whole texture. WriteRow then compares
    // Color32 values, so a change lost in the conversion marks nothing.
    std::vector<Color32> row(static_cast<std::size_t>(_width));
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x)
            row[x] = Color32::From(pixels[static_cast<std::size_t>(y) * _width + x]);
        WriteRow(_height - 1 - y, 0, row.data(), _width);
    }
    return true;
}

void Texture2D::WriteRow(int row, int x, const Color32* source, int count) {
    Color32* target = &Pixels()[static_cast<std::size_t>(row) * _width + x];
    // Past this test at least one pixel differs, which is what stops both scans below before they
    // leave the span.
    if (std::memcmp(target, source, static_cast<std::size_t>(count) * sizeof(Color32)) == 0) return;
    // Only the changed span is marked: whole-array writers (a picture being rubbed out
    // rewrites every pixel each frame) then upload just the part that moved.
    int first = 0;
    while (target[first] == source[first]) ++first;
    // If of 10 pixels only 3 and 6 differ, first is 3 and last is 6: four pixels are copied, and
    // columns x + 3 up to but not including x + 7 are marked.
    int last = count - 1;
    while (target[last] == source[last]) --last;
    std::memcpy(target + first, source + first,
                static_cast<std::size_t>(last - first + 1) * sizeof(Color32));
    MarkDirty(x + first, row, x + last + 1, row + 1);
}

void Texture2D::MarkDirty(int x0, int y0, int x1, int y1) {
    // An empty rectangle is replaced, not joined: its zeros would stretch the area to the top left
    // corner.
    if (_dirty.empty()) {
        _dirty = {x0, y0, x1, y1};
        return;
    }
    // One bounding rectangle covers all changes, so single pixels at (0, 0) and (9, 9) mark 10 x
    // 10 pixels.
    _dirty.x0 = std::min(_dirty.x0, x0);
    _dirty.y0 = std::min(_dirty.y0, y0);
    _dirty.x1 = std::max(_dirty.x1, x1);
    _dirty.y1 = std::max(_dirty.y1, y1);
}

std::shared_ptr<Texture2D> Texture2D::CopyOf(const Texture2D& source, PixelRect rect) {
    // The origin is clamped first because the size limits depend on it. In a source 10 wide, x = 8
    // with width 5 becomes x = 8 with width 2.
    rect.x = std::clamp(rect.x, 0, source._width - 1);
    rect.y = std::clamp(rect.y, 0, source._height - 1);
    rect.width = std::clamp(rect.width, 1, source._width - rect.x);
    rect.height = std::clamp(rect.height, 1, source._height - rect.y);
    const Color32* from = source.Pixels();
    // Every pixel is copied over, so the storage is not zeroed first.
    std::shared_ptr<Texture2D> copy(new Texture2D(rect.width, rect.height, true, {}, false));
    // For a source height of 10, y = 2 and height 3 give top row 5, so stored rows 5 to 7 are
    // copied.
    const int topRow = source._height - rect.y - rect.height;
    for (int r = 0; r < rect.height; ++r)
        std::memcpy(&copy->_pixels[static_cast<std::size_t>(r) * rect.width],
                    &from[static_cast<std::size_t>(topRow + r) * source._width + rect.x],
                    static_cast<std::size_t>(rect.width) * sizeof(Color32));
    return copy;
}

void Texture2D::ApplySpans(std::span<const RowSpan> spans) {
    Apply();
    if (spans.empty()) return;
    int renderers = TextureCache::UploadSpansEverywhere(*this, spans);
    std::uint64_t rows = 0, pixels = 0;
    // Spans of a row arrive together, so a row is counted when its number changes: rows 4, 4, 5
    // count as 2.
    int lastRow = -1;
    for (const RowSpan& s : spans) {
        rows += s.row != lastRow;
        lastRow = s.row;
        pixels += static_cast<std::uint64_t>(s.x1 - s.x0);
    }
    _stats.uploads += renderers;
    _stats.rows += static_cast<std::uint64_t>(renderers) * rows;
    _stats.pixels += static_cast<std::uint64_t>(renderers) * pixels;
    ++_version;
}

void Texture2D::Apply() {
    if (_dirty.empty()) return;
    int renderers = TextureCache::UploadEverywhere(*this, _dirty);
    int rows = _dirty.y1 - _dirty.y0;
    int columns = _dirty.x1 - _dirty.x0;
    _stats.uploads += renderers;
    _stats.rows += static_cast<std::uint64_t>(renderers) * rows;
    _stats.pixels += static_cast<std::uint64_t>(renderers) * rows * columns;
    _dirty = {};
    // Raised even when no renderer holds the texture, since the version tells of new contents, not
    // of uploads.
    ++_version;
}
