/*
 * Keeps two maps, one of rendered lines as textures and one of laid-out blocks. Lookups stamp what
 * they find with the caller's frame number, and Evict measures age against those stamps, so an
 * item lives as long as it keeps being looked up.
 */
#include "platform/render/detail/TextCache.h"

#include "platform/core/Debug.h"

TextCache::~TextCache() {
    // Must run while the renderer still exists, because SDL_DestroyRenderer frees its textures
    // itself.
    for (auto& [key, entry] : _entries) SDL_DestroyTexture(entry.texture);
}

const TextCache::Entry* TextCache::Get(TTF_Font* font, const std::string& line,
                                       std::uint64_t frame) {
    if (!font || line.empty()) return nullptr;
    auto key = std::make_pair(font, line);
    if (auto it = _entries.find(key); it != _entries.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Debug::LogWarning(std::string("text cannot be rendered: ") + TTF_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    Entry entry{texture, surface->w, surface->h, frame};
    SDL_FreeSurface(surface);
    // A failure is not stored, so the next call for this line tries again.
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return &_entries.emplace(key, entry).first->second;
}

const TextCache::Layout* TextCache::FindLayout(std::uint64_t key, std::uint64_t frame) {
    auto it = _layouts.find(key);
    if (it == _layouts.end()) return nullptr;
    it->second.lastUsed = frame;
    return &it->second;
}

// The layout's own lastUsed is stored as given; only FindLayout refreshes it.
const TextCache::Layout& TextCache::KeepLayout(std::uint64_t key, Layout layout) {
    return _layouts.insert_or_assign(key, std::move(layout)).first->second;
}

// With unusedFrames 60 at frame 100, an item last used at 40 stays and one at 39 goes.
void TextCache::Evict(std::uint64_t frame, std::uint64_t unusedFrames) {
    std::erase_if(_layouts,
                  [&](const auto& item) { return frame - item.second.lastUsed > unusedFrames; });
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (frame - it->second.lastUsed > unusedFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}
