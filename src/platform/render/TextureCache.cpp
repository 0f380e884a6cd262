/*
 * Keeps one SDL texture per Texture2D id for a renderer. Get creates and fills the texture on
 * first use; later changes reach it only as rectangles passed to UploadEverywhere. Constructor and
 * destructor maintain a process-wide list of caches, and the static methods walk it, so a caller
 * need not know which renderers hold a texture. Nothing here locks, so calls belong on one thread.
 */
#include "platform/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Debug.h"

namespace {
// Never destroyed: textures held in statics may die after it in static destruction.
std::vector<TextureCache*>& LiveCaches() {
    static auto* caches = new std::vector<TextureCache*>;
    return *caches;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {
    LiveCaches().push_back(this);
}

// The SDL renderer must still exist here: SDL_DestroyRenderer frees its textures itself, and the
// handles kept in the map would then dangle.
TextureCache::~TextureCache() {
    std::erase(LiveCaches(), this);
    for (auto& [id, texture] : _textures) SDL_DestroyTexture(texture);
}

SDL_Texture* TextureCache::Get(const Texture2D& texture) {
    if (auto it = _textures.find(texture.id()); it != _textures.end()) return it->second;
    SDL_Texture* created = SDL_CreateTexture(
        _renderer, SDL_PIXELFORMAT_RGBA32,
        texture.streaming() ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
        texture.width(), texture.height());
    if (!created) {
        Debug::LogWarning(std::string("renderer: cannot create a ") +
                          std::to_string(texture.width()) + "x" + std::to_string(texture.height()) +
                          " texture: " + SDL_GetError());
        // Nothing is stored, so the next Get tries again.
        return nullptr;
    }
    SDL_SetTextureBlendMode(created, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(created, SDL_ScaleModeLinear);
    Upload(created, texture, {0, 0, texture.width(), texture.height()});
    _textures.emplace(texture.id(), created);
    return created;
}

bool TextureCache::Upload(SDL_Texture* target, const Texture2D& texture,
                          const Texture2D::DirtyRect& rect) {
    const int w = texture.width();
    const int columns = rect.x1 - rect.x0;
    const int rows = rect.y1 - rect.y0;
    SDL_Rect area{rect.x0, rect.y0, columns, rows};
    // Points at the first changed row; x0 is added only while packing, since a full-width
    // rectangle starts at 0. With a 100 pixel wide texture and x 10 to 30, y 5 to 8, source starts
    // at pixel 500, three rows of 20 are copied from offset 10, and the pitch drops from 100
    // pixels to 20.
    const Color32* source = texture.TopDownPixels() + static_cast<std::size_t>(rect.y0) * w;
    int pitch = w * static_cast<int>(sizeof(Color32));
    if (columns != w) {
        // A narrower rectangle is packed first so the upload carries only its own pixels.
        _scratch.resize(static_cast<std::size_t>(columns) * rows);
        for (int r = 0; r < rows; ++r)
            std::memcpy(&_scratch[static_cast<std::size_t>(r) * columns],
                        source + static_cast<std::size_t>(r) * w + rect.x0,
                        static_cast<std::size_t>(columns) * sizeof(Color32));
        source = _scratch.data();
        pitch = columns * static_cast<int>(sizeof(Color32));
    }
    if (SDL_UpdateTexture(target, &area, source, pitch) != 0) {
        Debug::LogWarning(std::string("renderer: texture upload failed: ") + SDL_GetError());
        return false;
    }
    return true;
}

// Caches without the texture are passed over: their first Get uploads it whole. A failed upload is
// not counted.
int TextureCache::UploadEverywhere(const Texture2D& texture, const Texture2D::DirtyRect& rect) {
    int count = 0;
    for (TextureCache* cache : LiveCaches())
        if (auto it = cache->_textures.find(texture.id()); it != cache->_textures.end())
            if (cache->Upload(it->second, texture, rect)) ++count;
    return count;
}

int TextureCache::PrepareEverywhere(const Texture2D& texture) {
    int made = 0;
    // Holds is asked first because Get also returns textures that already exist, which would be
    // counted as made.
    for (TextureCache* cache : LiveCaches())
        if (!cache->Holds(texture.id()) && cache->Get(texture)) ++made;
    return made;
}

bool TextureCache::HeldAnywhere(std::uint64_t textureId) {
    return std::any_of(LiveCaches().begin(), LiveCaches().end(),
                       [textureId](const TextureCache* cache) { return cache->Holds(textureId); });
}

// Ids are not reused, so a copy left behind would stay until its cache is destroyed.
void TextureCache::ForgetEverywhere(std::uint64_t textureId) {
    for (TextureCache* cache : LiveCaches())
        if (auto it = cache->_textures.find(textureId); it != cache->_textures.end()) {
            SDL_DestroyTexture(it->second);
            cache->_textures.erase(it);
        }
}
