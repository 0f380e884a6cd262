#include "platform/assets/Preloader.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "platform/assets/Resources.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Subsystems.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureCache.h"
#include "platform/sdk/net/BackgroundJobs.h"

namespace {
// Nesting deeper than this is a template that includes itself; instantiation reports it.
constexpr int kMaxNesting = 16;
#ifdef __linux__
constexpr int kDecodeNice = 10;
#endif

struct PreloadState {
    std::vector<Sprite> held;
    std::unique_ptr<BackgroundJobs> jobs;
    std::set<std::uint64_t> queued;  // texture ids being decoded or uploaded
    bool decodeAhead = false;
};
PreloadState& State() {
    static PreloadState state;
    return state;
}

void Reset() {
    PreloadState& s = State();
    // Joins the workers first: they hold the textures, and a texture must die on this thread.
    s.jobs.reset();
    s.queued.clear();
    s.held.clear();
    s.decodeAhead = false;
    Texture2D::SetBackgroundDecoder(nullptr);
}
RIDDLEBOX_GAME_STATE(&Reset);

// A string names a picture when the asset folders hold a PNG of that name; any field may name
// one (a sprite, a list of sprites, a particle texture), so the walk does not need their types.
void CollectStrings(const nlohmann::json& value, std::vector<std::string>& out) {
    if (value.is_string()) {
        out.push_back(value.get<std::string>());
    } else if (value.is_array() || value.is_object()) {
        for (const auto& item : value) CollectStrings(item, out);
    }
}

void CollectObject(const nlohmann::json& object, std::vector<std::string>& names,
                   std::set<std::string>& templates, int depth);

void CollectTemplate(const std::string& path, std::vector<std::string>& names,
                     std::set<std::string>& templates, int depth) {
    if (depth > kMaxNesting || !templates.insert(path).second) return;
    if (std::shared_ptr<const Template> tpl = Resources::Load(path))
        CollectObject(tpl->document, names, templates, depth + 1);
}

void CollectObject(const nlohmann::json& object, std::vector<std::string>& names,
                   std::set<std::string>& templates, int depth) {
    if (!object.is_object()) return;
    if (auto nested = object.find("template"); nested != object.end() && nested->is_string())
        CollectTemplate(nested->get<std::string>(), names, templates, depth);
    if (auto components = object.find("components"); components != object.end())
        CollectStrings(*components, names);
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (const auto& child : *children) CollectObject(child, names, templates, depth);
}

// True while the texture is being decoded on a worker.
bool DecodeAhead(std::shared_ptr<const Texture2D> texture) {
    PreloadState& s = State();
    if (!texture || texture->decoded()) return false;
    if (!s.queued.insert(texture->id()).second) return true;
    // One worker in turn: a level's pictures are decoded one after another, without a thread
    // start each or decoders faulting in fresh memory side by side with the frame loop.
    if (!s.jobs) s.jobs = std::make_unique<BackgroundJobs>(BackgroundJobs::Threads::OneWorker);
    s.jobs->Start([texture](const std::atomic<bool>& cancel) mutable -> std::function<void()> {
#ifdef __linux__
        // Below the frame loop: a decode never takes a core the main thread wants.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kDecodeNice);
#endif
        if (!cancel) {
            try {
                texture->Decode();
            } catch (const std::bad_alloc&) {
                // Left to the main thread's first use, which meets the same and reports it.
            }
        }
        // The reference travels back: a texture is only ever let go of on the main thread.
        return [texture = std::move(texture)] {
            State().queued.erase(texture->id());
            if (texture->decoded()) TextureCache::PrepareEverywhere(*texture);
        };
    });
    return true;
}
}  // namespace

std::size_t Preloader::Preload(std::string_view templatePath) {
    std::vector<std::string> names;
    std::set<std::string> templates;
    CollectTemplate(std::string(templatePath), names, templates, 0);
    std::vector<Sprite> sprites;
    std::set<std::string> seen;
    for (const std::string& name : names) {
        if (name.empty() || !seen.insert(name).second) continue;
        std::string file = name.ends_with(".png") ? name : name + ".png";
        if (Resources::FindFile(file).empty()) continue;
        Sprite sprite = Sprite::Load(name);
        if (!sprite) continue;
        if (State().decodeAhead) DecodeAhead(sprite.texture());
        sprites.push_back(std::move(sprite));
    }
    // Replaced only now, so pictures shared with the previous preload stay loaded throughout.
    State().held = std::move(sprites);
    return State().held.size();
}

void Preloader::SetDecodeAhead(bool decode) {
    State().decodeAhead = decode;
    // Pictures set up without a preload (the level select, a jump) are decoded there too.
    Texture2D::SetBackgroundDecoder(decode ? &DecodeAhead : nullptr);
}

bool Preloader::decodeAhead() {
    return State().decodeAhead;
}

int Preloader::InFlight() {
    const PreloadState& s = State();
    return s.jobs ? s.jobs->InFlight() : 0;
}

void Preloader::WaitForAll() {
    while (InFlight() > 0) {
        MainThreadQueue::WaitForOutstandingJobs();
        MainThreadQueue::RunPending();
    }
}
