#include "platform/sdk/device/InstallId.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/core/Debug.h"

namespace {
std::string MakeId() {
    // Not the game's seeded generator: two installs started with the same --seed must differ.
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id(32, '0');
    for (char& c : id) c = "0123456789abcdef"[digit(device)];
    return id;
}
}  // namespace

bool InstallId::IsValid(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string InstallId::LoadOrCreate(const std::filesystem::path& dataFolder) {
    if (dataFolder.empty()) return MakeId();
    const std::filesystem::path file = dataFolder / "install_id";
    std::error_code ec;
    // A link that leads nowhere (a loop, a missing target) can never hold the id: damage.
    const bool brokenLink =
        std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec)) &&
        !std::filesystem::exists(file, ec);
    if (brokenLink) {
        Debug::Log("install id " + file.string() + " was damaged; made a new one");
        std::filesystem::remove(file, ec);
    } else if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file);
        if (!in) {
            // Unreadable is not damaged: the id is still there, and replacing it would count this
            // player as a new install. Use a stand-in for this run and leave the file alone.
            Debug::LogWarning("install id " + file.string() + " cannot be read (" +
                              std::strerror(errno) + "); using a new id for this run only");
            return MakeId();
        }
        std::string id;
        std::getline(in, id);
        if (IsValid(id)) return id;
        Debug::Log("install id " + file.string() + " was damaged; made a new one");
    }
    std::string id = MakeId();
    std::filesystem::create_directories(dataFolder, ec);
    // Write beside and rename, so a crash mid-write never leaves half an id.
    const std::filesystem::path temp = dataFolder / "install_id.tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << id << '\n';
    }
    std::filesystem::rename(temp, file, ec);
    if (ec)
        Debug::LogWarning("cannot keep the install id in " + file.string() + ": " + ec.message());
    return id;
}
