#include "platform/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>

#include "platform/core/Debug.h"
#include "platform/render/PngHeader.h"
#include "platform/render/TextureCache.h"

namespace {
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Texture2D::Texture2D(int width, int height) : Texture2D(width, height, true) {}

Texture2D::Texture2D(int width, int height, bool streaming, bool allocate)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _streaming(streaming),
      _id(NextTextureId()),
      _pixels(allocate ? static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) : 0) {
    if (width < 1 || height < 1)
        Debug::LogWarning("Texture2D: size " + std::to_string(width) + "x" +
                          std::to_string(height) + " is empty; using 1x1");
}

Texture2D::~Texture2D() {
    TextureCache::ForgetEverywhere(_id);
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& file, std::string& error) {
    if (std::optional<PngHeader> header = PngHeader::Read(file, error)) {
        std::shared_ptr<Texture2D> texture(
            new Texture2D(header->width, header->height, false, false));
        texture->_pendingFile = std::make_unique<std::filesystem::path>(file);
        return texture;
    }
    if (!error.empty()) return nullptr;
    // Not a PNG: decoded at once, so that an unreadable file is known now.
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    std::shared_ptr<Texture2D> texture(new Texture2D(loaded->w, loaded->h, false, false));
    bool ok = ConvertInto(loaded, texture->_pixels, error);
    SDL_FreeSurface(loaded);
    return ok ? texture : nullptr;
}

bool Texture2D::ConvertInto(SDL_Surface* surface, std::vector<Color32>& pixels,
                            std::string& error) {
    // Straight into the texture's own storage: no converted copy of the surface.
    pixels.resize(static_cast<std::size_t>(surface->w) * surface->h);
    SDL_LockSurface(surface);
    bool ok = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                                surface->pitch, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                surface->w * static_cast<int>(sizeof(Color32))) == 0;
    SDL_UnlockSurface(surface);
    if (!ok) error = SDL_GetError();
    return ok;
}

bool Texture2D::DecodeInto(const std::filesystem::path& file, int width, int height,
                           std::vector<Color32>& pixels, std::string& error) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    bool ok = loaded->w == width && loaded->h == height;
    if (!ok) error = "the picture's size differs from its header's";
    if (ok) ok = ConvertInto(loaded, pixels, error);
    SDL_FreeSurface(loaded);
    return ok;
}

void Texture2D::DecodePending() const {
    std::unique_ptr<std::filesystem::path> file = std::move(_pendingFile);
    std::string error;
    if (!DecodeInto(*file, _width, _height, _pixels, error)) {
        Debug::LogWarning("Texture2D: " + file->string() + ": " + error + "; left transparent");
        _pixels.assign(static_cast<std::size_t>(_width) * _height, Color32{});
    }
}

const std::vector<Color32>& Texture2D::Pixels() const {
    if (_pendingFile) DecodePending();
    return _pixels;
}

std::vector<Color32>& Texture2D::Pixels() {
    if (_pendingFile) DecodePending();
    return _pixels;
}

bool Texture2D::SavePng(const std::filesystem::path& file) const {
    // SDL only reads the pixels while saving.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Color32*>(Pixels().data()), _width, _height, 32,
        _width * static_cast<int>(sizeof(Color32)), SDL_PIXELFORMAT_RGBA32);
    bool ok = surface && IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) Debug::LogError("Texture2D: cannot write " + file.string() + ": " + IMG_GetError());
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return Pixels()[static_cast<std::size_t>(_height - 1 - y) * _width + x];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    int row = _height - 1 - y;
    Color32& pixel = Pixels()[static_cast<std::size_t>(row) * _width + x];
    if (pixel == color) return;
    pixel = color;
    MarkDirty(x, row, x + 1, row + 1);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    const std::vector<Color32>& pixels = Pixels();
    std::vector<Color32> out(pixels.size());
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
    for (int j = 0; j < blockHeight; ++j)
        WriteRow(_height - 1 - (y + j), x, &pixels[static_cast<std::size_t>(j) * blockWidth],
                 blockWidth);
    return true;
}

bool Texture2D::SetPixels(std::span<const Color> pixels) {
    const std::size_t size = static_cast<std::size_t>(_width) * _height;
    if (pixels.size() != size) {
        Debug::LogError("Texture2D.SetPixels: " + std::to_string(pixels.size()) +
                        " pixels given for a texture of " + std::to_string(size));
        return false;
    }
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
    if (std::memcmp(target, source, static_cast<std::size_t>(count) * sizeof(Color32)) == 0) return;
    // Only the changed span is marked: whole-array writers (a picture being rubbed out
    // rewrites every pixel each frame) then upload just the part that moved.
    int first = 0;
    while (target[first] == source[first]) ++first;
    int last = count - 1;
    while (target[last] == source[last]) --last;
    std::memcpy(target + first, source + first,
                static_cast<std::size_t>(last - first + 1) * sizeof(Color32));
    MarkDirty(x + first, row, x + last + 1, row + 1);
}

void Texture2D::MarkDirty(int x0, int y0, int x1, int y1) {
    if (_dirty.empty()) {
        _dirty = {x0, y0, x1, y1};
        return;
    }
    _dirty.x0 = std::min(_dirty.x0, x0);
    _dirty.y0 = std::min(_dirty.y0, y0);
    _dirty.x1 = std::max(_dirty.x1, x1);
    _dirty.y1 = std::max(_dirty.y1, y1);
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
    ++_version;
}
