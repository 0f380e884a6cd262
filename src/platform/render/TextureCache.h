#pragma once
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture2D.h"

struct SDL_Renderer;
struct SDL_Texture;

// The renderer-side copies of textures for one SDL_Renderer, keyed by texture id. Textures die
// with their renderer, so a cache lives exactly as long as the renderer it serves.
class TextureCache final {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Created and fully uploaded on first use; null when the renderer refuses.
    SDL_Texture* Get(const Texture2D& texture);
    bool Holds(std::uint64_t textureId) const { return _textures.contains(textureId); }
    std::size_t size() const { return _textures.size(); }

    // Uploads the changed rectangle to every live cache holding the texture; returns how many.
    static int UploadEverywhere(const Texture2D& texture, const Texture2D::DirtyRect& rect);
    static int UploadSpansEverywhere(const Texture2D& texture,
                                     std::span<const Texture2D::RowSpan> spans);
    static void ForgetEverywhere(std::uint64_t textureId);
    // Creates and uploads the texture on every live renderer that lacks it, ahead of its first
    // draw (a preloaded picture); returns how many it made.
    static int PrepareEverywhere(const Texture2D& texture);
    // Some live renderer holds the texture.
    static bool HeldAnywhere(std::uint64_t textureId);

private:
    bool Upload(SDL_Texture* target, const Texture2D& texture, const Texture2D::DirtyRect& rect);
    bool UploadSpans(SDL_Texture* target, const Texture2D& texture,
                     std::span<const Texture2D::RowSpan> spans);

    SDL_Renderer* _renderer;
    std::unordered_map<std::uint64_t, SDL_Texture*> _textures;
    bool _lockIsDirect = false;  // SDL_LockTexture gives the texture's own pixels
};
