/*
 * Makes sprites from image files or from textures, and finds them again by path or by id. Two maps
 * share one state: byPath serves Load, while Create fills runtime and FindRuntime reads it. Both
 * hold sprites that have pixels weakly, so a sprite and its hold on the texture end with the last
 * handle. The JSON form takes the same two routes: a string leads to Load, an id object to
 * FindRuntime. The maps have no lock, so calls that touch them must not overlap.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"

namespace {
// Counts from 1, since id() answers 0 for no sprite. Loaded and created sprites draw from the same
// counter, so their ids never clash.
std::uint64_t NextSpriteId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}

const std::shared_ptr<Texture2D>& NoTexture() {
    static const std::shared_ptr<Texture2D> none;
    return none;
}

// "Sprites/Hand" becomes "Sprites/Hand.png"; a path that already ends in ".png" stays as it is.
// The cache is keyed by the path as given, so these two spellings are separate sprites.
std::string FileOf(std::string_view path) {
    std::string file(path);
    if (!file.ends_with(".png")) file += ".png";
    return file;
}

// Sprite data is private to Sprite; the caches hold it type-erased.
struct SpriteCacheEntry {
    std::weak_ptr<const void> loaded;
    // A missing image is remembered (so it is reported once) until the asset folders change.
    std::shared_ptr<const void> missing;
    // The asset folders at the time of the failure; once they differ, Load tries the file again.
    std::vector<std::filesystem::path> searchPath;
};

struct SpriteState {
    std::map<std::string, SpriteCacheEntry, std::less<>> byPath;
    std::map<std::uint64_t, std::weak_ptr<const void>> runtime;
};
SpriteState& State() {
    static SpriteState state;
    return state;
}
}  // namespace

Sprite Sprite::Load(std::string_view path) {
    if (path.empty()) return Sprite();
    SpriteState& s = State();
    auto it = s.byPath.find(path);
    if (it != s.byPath.end()) {
        if (auto live = it->second.loaded.lock())
            return Sprite(std::static_pointer_cast<const Data>(live));
        if (it->second.missing && it->second.searchPath == Resources::SearchPath())
            return Sprite(std::static_pointer_cast<const Data>(it->second.missing));
    }
    auto data = std::make_shared<Data>();
    data->id = NextSpriteId();
    data->path = std::string(path);
    std::string file = FileOf(path);
    std::filesystem::path found = Resources::FindFile(file);
    std::string problem;
    if (found.empty()) {
        problem = "no " + file + " in the asset folders";
    } else {
        data->texture = Texture2D::Load(found, problem);
        if (!data->texture) problem = found.string() + ": " + problem;
    }
    SpriteCacheEntry& entry = s.byPath[std::string(path)];
    // Wipes what an earlier failure left, or the stale entry of a sprite that has since died.
    entry = {};
    if (data->texture) {
        data->rect = {0, 0, data->texture->width(), data->texture->height()};
        entry.loaded = data;
    } else {
        Debug::LogWarning("sprite '" + std::string(path) + "': " + problem + "; drawing nothing");
        // Held strongly, unlike a loaded sprite: otherwise it would die with its last handle and
        // the next Load would warn again.
        entry.missing = data;
        entry.searchPath = Resources::SearchPath();
    }
    return Sprite(std::move(data));
}

Sprite Sprite::Create(std::shared_ptr<Texture2D> texture, PixelRect rect, Vector2 pivot,
                      float pixelsPerUnit) {
    if (!texture) return Sprite();
    auto data = std::make_shared<Data>();
    data->id = NextSpriteId();
    rect.x = std::clamp(rect.x, 0, texture->width());
    rect.y = std::clamp(rect.y, 0, texture->height());
    // The size is limited after the corner, by the room left: in a texture 100 wide, x 90 with
    // width 30 becomes width 10.
    rect.width = std::clamp(rect.width, 0, texture->width() - rect.x);
    rect.height = std::clamp(rect.height, 0, texture->height() - rect.y);
    data->rect = rect;
    data->texture = std::move(texture);
    data->pivot = pivot;
    // worldSize divides by this, so zero or less falls back to the default.
    data->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : kPixelsPerUnit;
    SpriteState& s = State();
    // Sweeps out dead sprites at each Create, so the map does not grow with every sprite ever
    // made.
    std::erase_if(s.runtime, [](const auto& item) { return item.second.expired(); });
    s.runtime[data->id] = data;
    return Sprite(std::move(data));
}

Sprite Sprite::Create(std::shared_ptr<Texture2D> texture) {
    if (!texture) return Sprite();
    PixelRect whole{0, 0, texture->width(), texture->height()};
    return Create(std::move(texture), whole);
}

const std::string& Sprite::path() const {
    return _data ? _data->path : EmptyString();
}

const std::shared_ptr<Texture2D>& Sprite::texture() const {
    return _data ? _data->texture : NoTexture();
}

Vector2 Sprite::pixelSize() const {
    if (!IsValid()) return {};
    return {static_cast<float>(_data->rect.width), static_cast<float>(_data->rect.height)};
}

// Living handles keep working, but the next Load of their path makes a new sprite that is not
// equal to them. Sprites from Create stay findable.
void Sprite::ClearCache() {
    State().byPath.clear();
}

Sprite Sprite::FindRuntime(std::uint64_t id) {
    SpriteState& s = State();
    if (auto it = s.runtime.find(id); it != s.runtime.end())
        if (auto live = it->second.lock())
            return Sprite(std::static_pointer_cast<const Data>(live));
    return Sprite();
}

nlohmann::json FieldTraits<Sprite>::Save(const Sprite& v, const SaveContext&) {
    if (v.IsNone()) return nullptr;
    // A sprite whose image failed to load still has its path, so saving does not lose the
    // reference.
    if (!v.path().empty()) return v.path();
    return nlohmann::json{{"sprite", v.id()}};
}

std::string FieldTraits<Sprite>::Load(const nlohmann::json& j, Sprite& v, LoadContext&) {
    if (j.is_null()) {
        v = Sprite();
        return {};
    }
    if (j.is_string()) {
        v = Sprite::Load(j.get<std::string>());
        return {};
    }
    // Negative or fractional ids do not pass this test and end in the error below, with v
    // untouched.
    if (j.is_object() && j.contains("sprite") && j["sprite"].is_number_unsigned()) {
        v = Sprite::FindRuntime(j["sprite"].get<std::uint64_t>());
        return v.IsNone() ? "the sprite made at run time no longer exists" : std::string();
    }
    return "expected a sprite path or null";
}
