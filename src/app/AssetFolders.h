#pragma once
#include <filesystem>
#include <vector>

// The asset folders of the game binary at `binary`, first match first. An installed game
// (cmake --install, the Debian package) keeps its assets in one folder at a fixed place from the
// binary's own folder (<prefix>/games -> <prefix>/share/games/riddlebox), so a relocated prefix
// works as it stands; when that folder is not there, as beside the build's binary, the build's
// generated assets and the source tree's authored ones are read.
std::vector<std::filesystem::path> AssetFoldersFor(const std::filesystem::path& binary);

// The running binary's own path (from /proc/self/exe), or empty when the system does not say.
std::filesystem::path RunningBinary();
