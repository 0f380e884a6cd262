/*
 * Finds asset files by trying each search folder in turn, and parses JSON ones into documents that
 * callers share. Load and LoadJson look in their own cache first; on a miss ReadDocument finds the
 * file through FindFile and hands its text to ParseJsonText. Only successes are cached, so a file
 * that failed is tried again on the next call. The folders and both caches live in one shared
 * state, used without a lock.
 */
#include "platform/assets/Resources.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Debug.h"
#include "platform/core/Subsystems.h"

namespace {
// Both caches are keyed by the path text as the caller wrote it; less<> allows lookup by
// string_view without building a string.
struct ResourceState {
    std::vector<std::filesystem::path> folders{RIDDLEBOX_BUILD_ASSETS, RIDDLEBOX_SOURCE_ASSETS};
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> documents;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
};
ResourceState& State() {
    static ResourceState state;
    return state;
}

// Back to the folders a process starts with.
void ResetResources() {
    State() = ResourceState{};
}
void ShutdownResources() {
    Resources::ClearCache();
}

bool SafeRelative(std::string_view relative) {
    // Resource paths come from content and scripts: keep them inside the asset folders.
    std::filesystem::path p(relative);
    // Joining an absolute path onto a folder would replace the folder, so it is refused first.
    if (p.is_absolute()) return false;
    // Whole path parts are compared: "a..b/c" passes, while "Levels/../x" is refused even though
    // it would stay inside.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// A path that exists in an asset folder but is no file (a directory, a device): worth saying,
// since it would otherwise look like a missing resource.
std::filesystem::path FindNonFile(std::string_view relativeFile) {
    if (!SafeRelative(relativeFile)) return {};
    for (const auto& folder : State().folders) {
        std::filesystem::path candidate = folder / relativeFile;
        std::error_code ec;
        if (std::filesystem::exists(candidate, ec) &&
            !std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    }
    return {};
}

// The parsed document, or null after one error line naming the file.
std::optional<nlohmann::json> ReadDocument(std::string_view relativeFile) {
    std::filesystem::path file = Resources::FindFile(relativeFile);
    if (file.empty()) {
        if (auto odd = FindNonFile(relativeFile); !odd.empty())
            Debug::LogError(odd.string() + ": is not a file");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError(file.string() + ": cannot be read: " + std::strerror(errno));
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        Debug::LogError(file.string() + ": cannot be read");
        return std::nullopt;
    }
    std::string error;
    nlohmann::json parsed = ParseJsonText(buffer.str(), error);
    // The error text decides, not the value: a file holding just null parses to the same null that
    // a failure returns.
    if (!error.empty()) {
        Debug::LogError(file.string() + ": " + error);
        return std::nullopt;
    }
    return parsed;
}
}  // namespace

std::filesystem::path Resources::FindFile(std::string_view relativeFile) {
    if (!SafeRelative(relativeFile)) return {};
    for (const auto& folder : State().folders) {
        std::filesystem::path candidate = folder / relativeFile;
        // With an error_code, a folder that cannot be examined counts as not having the file,
        // instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view relativeFile) {
    ResourceState& s = State();
    if (auto it = s.documents.find(relativeFile); it != s.documents.end()) return it->second;
    std::optional<nlohmann::json> parsed = ReadDocument(relativeFile);
    if (!parsed) return nullptr;
    auto doc = std::make_shared<const nlohmann::json>(std::move(*parsed));
    s.documents.emplace(std::string(relativeFile), doc);
    return doc;
}

std::shared_ptr<const Template> Resources::Load(std::string_view path) {
    ResourceState& s = State();
    if (auto it = s.templates.find(path); it != s.templates.end()) return it->second;
    // Read on its own rather than through the document cache: the template keeps the only copy.
    std::optional<nlohmann::json> doc = ReadDocument(std::string(path) + ".json");
    if (!doc) return nullptr;
    // A list or a bare value is valid JSON and LoadJson accepts it, but here it is refused before
    // it is cached.
    if (!doc->is_object()) {
        Debug::LogError(std::string(path) + ".json: a template must be one JSON object");
        return nullptr;
    }
    auto tpl = std::make_shared<const Template>(Template{std::string(path), std::move(*doc)});
    s.templates.emplace(std::string(path), tpl);
    return tpl;
}

void Resources::SetSearchPath(std::vector<std::filesystem::path> folders) {
    State().folders = std::move(folders);
    // Cache keys do not include the folder, so old entries would hide files of the new folders.
    ClearCache();
}

const std::vector<std::filesystem::path>& Resources::SearchPath() {
    return State().folders;
}

// Documents already handed out stay alive through their shared pointers; only later loads read the
// files again.
void Resources::ClearCache() {
    State().documents.clear();
    State().templates.clear();
}

RIDDLEBOX_SUBSYSTEM(Assets, &ResetResources, &ShutdownResources);
