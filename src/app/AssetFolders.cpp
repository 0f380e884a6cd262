#include "app/AssetFolders.h"

#include <system_error>

std::vector<std::filesystem::path> AssetFoldersFor(const std::filesystem::path& binary) {
    if (!binary.empty()) {
        const std::filesystem::path installed =
            (binary.parent_path() / RIDDLEBOX_INSTALLED_ASSETS).lexically_normal();
        std::error_code ec;
        // Only this folder: an installed game must not quietly read a build tree that happens
        // to be on the machine.
        if (std::filesystem::is_directory(installed, ec)) return {installed};
    }
    return {RIDDLEBOX_BUILD_ASSETS, RIDDLEBOX_SOURCE_ASSETS};
}

std::filesystem::path RunningBinary() {
    std::error_code ec;
    std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : binary;
}
