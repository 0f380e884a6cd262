/*
 * Keeps one SDL texture per Texture2D id for a renderer, filled from the master pixels on the
 * first Get and reused afterwards. Each cache stands in a process-wide list while it lives, and
 * the static functions walk that list to send changes, make copies ahead of use or drop them.
 * Changes go up as a rectangle or as row spans. The list has no lock, so caches and the calls that
 * walk it belong on one thread.
 */
#include "platform/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Debug.h"
#include "platform/render/detail/PictureHeap.h"

namespace {
// Never destroyed: textures held in statics may die after it in static destruction.
std::vector<TextureCache*>& LiveCaches() {
    static auto* caches = new std::vector<TextureCache*>;
    return *caches;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {
    // A renderer holds level pictures from now on, and lets them go with each level.
    KeepFreedPictureMemory();
    SDL_RendererInfo info{};
    // Direct only where the renderer keeps RGBA32 as it is (no converting staging copy).
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
        std::strcmp(info.name, "software") == 0)
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            _lockIsDirect |= info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32;
    LiveCaches().push_back(this);
}

TextureCache::~TextureCache() {
    std::erase(LiveCaches(), this);
    // SDL_DestroyRenderer frees the renderer's textures itself, so the cache must be destroyed
    // before its renderer.
    for (auto& [id, texture] : _textures) SDL_DestroyTexture(texture);
}

SDL_Texture* TextureCache::Get(const Texture2D& texture) {
    // A held copy is returned as it is. Changes reach it through the upload functions, so master
    // pixels written without an Apply do not show yet.
    if (auto it = _textures.find(texture.id()); it != _textures.end()) return it->second;
    SDL_Texture* created = SDL_CreateTexture(
        _renderer, SDL_PIXELFORMAT_RGBA32,
        texture.streaming() ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
        texture.width(), texture.height());
    // The failure is not remembered: the next Get tries, and may warn, again.
    if (!created) {
        Debug::LogWarning(std::string("renderer: cannot create a ") +
                          std::to_string(texture.width()) + "x" + std::to_string(texture.height()) +
                          " texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(created, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(created, SDL_ScaleModeLinear);
    // Sends the whole master, including changes not yet applied, and decodes a PNG that still
    // waits in its file.
    Upload(created, texture, {0, 0, texture.width(), texture.height()});
    _textures.emplace(texture.id(), created);
    return created;
}

bool TextureCache::Upload(SDL_Texture* target, const Texture2D& texture,
                          const Texture2D::DirtyRect& rect) {
    // For a texture 100 wide and a rectangle starting at (5, 2), the source begins at pixel 2 *
    // 100 + 5 = 205.
    const int w = texture.width();
    SDL_Rect area{rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0};
    // Straight from the master rows: the pitch lets the renderer take only the rectangle's own
    // pixels, so nothing is packed first.
    const Color32* source =
        texture.TopDownPixels() + static_cast<std::size_t>(rect.y0) * w + rect.x0;
    if (SDL_UpdateTexture(target, &area, source, w * static_cast<int>(sizeof(Color32))) != 0) {
        Debug::LogWarning(std::string("renderer: texture upload failed: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool TextureCache::UploadSpans(SDL_Texture* target, const Texture2D& texture,
                               std::span<const Texture2D::RowSpan> spans) {
    const int w = texture.width();
    const Color32* master = texture.TopDownPixels();
    if (_lockIsDirect) {
        // The software renderer's lock hands out the texture's own pixels: one lock, and each
        // span copied straight in.
        void* locked = nullptr;
        // The pitch is in bytes and may exceed a row's pixels, so target rows step by pitch while
        // master rows step by w.
        int pitch = 0;
        // SDL locks only streaming textures; a static one fails here and falls through to the
        // bands below.
        if (SDL_LockTexture(target, nullptr, &locked, &pitch) == 0) {
            auto* base = static_cast<unsigned char*>(locked);
            for (const Texture2D::RowSpan& s : spans)
                std::memcpy(base + static_cast<std::size_t>(s.row) * pitch + s.x0 * sizeof(Color32),
                            master + static_cast<std::size_t>(s.row) * w + s.x0,
                            static_cast<std::size_t>(s.x1 - s.x0) * sizeof(Color32));
            SDL_UnlockTexture(target);
            return true;
        }
    }
    // Elsewhere a lock hands out a staging copy, so bands of rows go up as rectangles.
    constexpr int kBand = 16;
    bool ok = true;
    // Each pass joins the spans of up to 16 rows into one bounding rectangle, which relies on
    // ascending rows. Rows 3, 10 and 18 share a band ending before row 19, and a span on row 19
    // opens the next. Pixels between the spans go up too, with their master values.
    for (std::size_t i = 0; i < spans.size();) {
        Texture2D::DirtyRect band{spans[i].x0, spans[i].row, spans[i].x1, spans[i].row + 1};
        const int bandEnd = spans[i].row + kBand;
        for (; i < spans.size() && spans[i].row < bandEnd; ++i) {
            band.x0 = std::min(band.x0, spans[i].x0);
            band.x1 = std::max(band.x1, spans[i].x1);
            band.y1 = spans[i].row + 1;
        }
        // Upload stands left of && so that one failed band does not keep the later ones from being
        // sent.
        ok = Upload(target, texture, band) && ok;
    }
    return ok;
}

// Caches without a copy are passed over, as their first Get sends the whole texture. The count
// covers successful uploads only, and Apply multiplies its statistics by it.
int TextureCache::UploadEverywhere(const Texture2D& texture, const Texture2D::DirtyRect& rect) {
    int count = 0;
    for (TextureCache* cache : LiveCaches())
        if (auto it = cache->_textures.find(texture.id()); it != cache->_textures.end())
            if (cache->Upload(it->second, texture, rect)) ++count;
    return count;
}

int TextureCache::UploadSpansEverywhere(const Texture2D& texture,
                                        std::span<const Texture2D::RowSpan> spans) {
    int count = 0;
    for (TextureCache* cache : LiveCaches())
        if (auto it = cache->_textures.find(texture.id()); it != cache->_textures.end())
            if (cache->UploadSpans(it->second, texture, spans)) ++count;
    return count;
}

int TextureCache::PrepareEverywhere(const Texture2D& texture) {
    int made = 0;
    // Holds is asked first because Get also returns existing copies, which must not count as made.
    for (TextureCache* cache : LiveCaches())
        if (!cache->Holds(texture.id()) && cache->Get(texture)) ++made;
    return made;
}

bool TextureCache::HeldAnywhere(std::uint64_t textureId) {
    return std::any_of(LiveCaches().begin(), LiveCaches().end(),
                       [textureId](const TextureCache* cache) { return cache->Holds(textureId); });
}

// Texture2D's destructor calls this, so no entry outlives its texture. The loop goes on after a
// find, since several renderers may hold the same id.
void TextureCache::ForgetEverywhere(std::uint64_t textureId) {
    for (TextureCache* cache : LiveCaches())
        if (auto it = cache->_textures.find(textureId); it != cache->_textures.end()) {
            SDL_DestroyTexture(it->second);
            cache->_textures.erase(it);
        }
}
