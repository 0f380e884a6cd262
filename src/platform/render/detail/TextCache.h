#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

// Rendered lines of text for one SDL_Renderer, white on transparent (tinted when drawn), kept
// while they are drawn and dropped a while after they stop being drawn.
class TextCache final {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    explicit TextCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null for an empty line or when rendering fails.
    const Entry* Get(TTF_Font* font, const std::string& line, std::uint64_t frame);
    void Evict(std::uint64_t frame, std::uint64_t unusedFrames);
    std::size_t size() const { return _entries.size(); }

private:
    SDL_Renderer* _renderer;
    std::map<std::pair<TTF_Font*, std::string>, Entry> _entries;
};
