#include "platform/assets/Resources.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Debug.h"

namespace {
struct ResourceState {
    std::vector<std::filesystem::path> folders{RIDDLEBOX_BUILD_ASSETS, RIDDLEBOX_SOURCE_ASSETS};
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> documents;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
};
ResourceState& State() {
    static ResourceState state;
    return state;
}

bool SafeRelative(std::string_view relative) {
    // Resource paths come from content and scripts: keep them inside the asset folders.
    std::filesystem::path p(relative);
    if (p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

nlohmann::json ParseJsonText(std::string_view text, std::string& error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 5: <what>": the text
        // after the position may itself hold ": " ("last read: ...").
        auto colon = what.find(": ");
        if (colon != std::string::npos) what = what.substr(colon + 2);
        error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
        return nullptr;
    }
}

std::filesystem::path Resources::FindFile(std::string_view relativeFile) {
    if (!SafeRelative(relativeFile)) return {};
    for (const auto& folder : State().folders) {
        std::filesystem::path candidate = folder / relativeFile;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view relativeFile) {
    ResourceState& s = State();
    if (auto it = s.documents.find(relativeFile); it != s.documents.end()) return it->second;
    std::filesystem::path file = FindFile(relativeFile);
    if (file.empty()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string error;
    nlohmann::json parsed = ParseJsonText(buffer.str(), error);
    if (!error.empty() || !in) {
        Debug::LogError(file.string() + ": " + (error.empty() ? "cannot be read" : error));
        return nullptr;
    }
    auto doc = std::make_shared<const nlohmann::json>(std::move(parsed));
    s.documents.emplace(std::string(relativeFile), doc);
    return doc;
}

std::shared_ptr<const Template> Resources::Load(std::string_view path) {
    ResourceState& s = State();
    if (auto it = s.templates.find(path); it != s.templates.end()) return it->second;
    auto doc = LoadJson(std::string(path) + ".json");
    if (!doc) return nullptr;
    if (!doc->is_object()) {
        Debug::LogError(std::string(path) + ".json: a template must be one JSON object");
        return nullptr;
    }
    auto tpl = std::make_shared<const Template>(Template{std::string(path), *doc});
    s.templates.emplace(std::string(path), tpl);
    return tpl;
}

void Resources::SetSearchPath(std::vector<std::filesystem::path> folders) {
    State().folders = std::move(folders);
    ClearCache();
}

const std::vector<std::filesystem::path>& Resources::SearchPath() {
    return State().folders;
}

void Resources::ClearCache() {
    State().documents.clear();
    State().templates.clear();
}
