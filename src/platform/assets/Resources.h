#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/JsonText.h"

// A parsed scene-object document, loaded once and shared.
struct Template {
    std::string path;  // "Levels/Level12"
    nlohmann::json document;
};

// Finds game content by resource path. Generated files (PNG, WAV, fonts) come from the build's
// asset folder, authored ones (JSON, SVG) from the source tree; the first folder holding the file
// wins.
class Resources final {
public:
    Resources() = delete;

    // "Levels/Level12" -> assets/Levels/Level12.json. Empty when missing (no message) or malformed
    // (one error line naming the file and the problem).
    static std::shared_ptr<const Template> Load(std::string_view path);
    // Any JSON document by file path relative to an asset folder ("scenes/GamePlay.json").
    static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view relativeFile);
    // Full path of an asset file, or empty when no asset folder has it.
    static std::filesystem::path FindFile(std::string_view relativeFile);

    static void SetSearchPath(std::vector<std::filesystem::path> folders);
    static const std::vector<std::filesystem::path>& SearchPath();
    static void ClearCache();
};
