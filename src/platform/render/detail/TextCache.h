#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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

    // A block of text laid out into lines (each line's left edge and top, layout units), kept
    // under a key of everything the layout depends on, so a frame that draws the same block
    // does not measure its words again.
    struct LaidLine {
        std::string text;
        float x = 0;
        float top = 0;
    };
    struct Layout {
        std::vector<LaidLine> lines;
        std::uint64_t lastUsed = 0;
    };
    const Layout* FindLayout(std::uint64_t key, std::uint64_t frame);
    const Layout& KeepLayout(std::uint64_t key, Layout layout);

private:
    SDL_Renderer* _renderer;
    std::map<std::pair<TTF_Font*, std::string>, Entry> _entries;
    std::unordered_map<std::uint64_t, Layout> _layouts;
};
