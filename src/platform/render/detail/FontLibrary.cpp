/*
 * Turns a font name and pixel size into an open TTF_Font. Get completes the name, looks among the
 * open fonts, and otherwise opens one from the file bytes BytesOf keeps, so several sizes share
 * one read. Files that fail are remembered and not tried again until Shutdown. The state is one
 * unlocked static, and returned fonts belong to it, so callers must not close them or use them
 * after Shutdown.
 */
#include "platform/render/detail/FontLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"

namespace {
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";
constexpr int kMaxPixelSize = 1024;

struct FontState {
    bool ttfReady = false;
    std::map<std::string, std::shared_ptr<std::vector<char>>, std::less<>> bytes;
    std::set<std::string, std::less<>> missing;
    std::map<std::pair<std::string, int>, TTF_Font*> open;
};
FontState& State() {
    // Closed by Shutdown (RenderSystem::Shutdown, at the end of a run) before SDL_ttf quits.
    static FontState state;
    return state;
}

// "Fonts/Foo" becomes "Fonts/Foo.ttf", so both spellings share one cache entry; an empty name
// means the default font.
std::string FileOf(std::string_view font) {
    std::string file(font.empty() ? FontLibrary::kDefaultFont : font);
    if (!file.ends_with(".ttf") && !file.ends_with(".otf")) file += ".ttf";
    return file;
}

std::shared_ptr<std::vector<char>> BytesOf(const std::string& file) {
    FontState& s = State();
    if (auto it = s.bytes.find(file); it != s.bytes.end()) return it->second;
    if (s.missing.contains(file)) return nullptr;
    std::filesystem::path path = Resources::FindFile(file);
    if (path.empty()) {
        // Only the file name is carried over: "Fonts/DejaVuSans.ttf" is sought as "DejaVuSans.ttf"
        // directly in the system folder.
        std::filesystem::path system =
            std::filesystem::path(kSystemFontFolder) / std::filesystem::path(file).filename();
        std::error_code ec;
        if (std::filesystem::is_regular_file(system, ec)) path = system;
    }
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        Debug::LogWarning("font '" + file + "' is neither in the asset folders nor in " +
                          kSystemFontFolder + "; text in it is not drawn");
        s.missing.insert(file);
        return nullptr;
    }
    // In one read: a stream iterator takes milliseconds over a font file, on the first frame.
    std::error_code ec;
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(path, ec));
    // When the size is unknown, the buffer stays empty. Reading zero bytes succeeds, so the
    // empty() test below is what rejects that case and empty files.
    auto data = std::make_shared<std::vector<char>>(ec ? 0 : size);
    if (!in.read(data->data(), static_cast<std::streamsize>(data->size())) || data->empty()) {
        Debug::LogWarning("font '" + path.string() + "' cannot be read; text in it is not drawn");
        s.missing.insert(file);
        return nullptr;
    }
    s.bytes.emplace(file, data);
    return data;
}
}  // namespace

TTF_Font* FontLibrary::Get(std::string_view font, int pixelSize) {
    FontState& s = State();
    if (!s.ttfReady) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            Debug::LogWarning(std::string("SDL_ttf cannot start: ") + TTF_GetError());
            // ttfReady stays false, so the next call tries to start SDL_ttf again.
            return nullptr;
        }
        s.ttfReady = true;
    }
    // Clamped before the key is made, so sizes 0 and 1 share one font, as do 1024 and 2000.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    std::string file = FileOf(font);
    auto key = std::make_pair(file, pixelSize);
    if (auto it = s.open.find(key); it != s.open.end()) return it->second;
    auto data = BytesOf(file);
    if (!data) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
    // The 1 gives the stream to SDL_ttf, which closes it with the font or when opening fails; the
    // bytes beneath it are not copied.
    TTF_Font* opened = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!opened) {
        Debug::LogWarning("font '" + file + "' cannot be opened: " + TTF_GetError());
        s.missing.insert(file);
        s.bytes.erase(file);
        return nullptr;
    }
    s.open.emplace(key, opened);
    return opened;
}

int FontLibrary::LineWidth(TTF_Font* font, std::string_view text) {
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    // A string_view need not end in a zero byte, which TTF_SizeUTF8 relies on.
    std::string line(text);
    if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

void FontLibrary::Shutdown() {
    FontState& s = State();
    // Fonts close first, since they read from the kept bytes and need SDL_ttf running. A later Get
    // starts afresh.
    for (auto& [key, font] : s.open) TTF_CloseFont(font);
    s.open.clear();
    s.bytes.clear();
    s.missing.clear();
    if (s.ttfReady) TTF_Quit();
    s.ttfReady = false;
}
