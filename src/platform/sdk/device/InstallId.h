#pragma once
#include <filesystem>
#include <string>

// The id of this installation: 32 random lowercase hex characters, made once and kept in
// `<data folder>/install_id`. Never derived from the hardware. Without a data folder (tests) the
// id lives for the run only. A damaged file gets one console line and a new id.
class InstallId final {
public:
    InstallId() = delete;
    static std::string LoadOrCreate(const std::filesystem::path& dataFolder);
    static bool IsValid(const std::string& id);
};
