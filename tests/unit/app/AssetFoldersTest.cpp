/*
 * Checks how the asset folders follow from the path of the binary. One temporary prefix is laid
 * out anew for each case, with the asset folder present, missing or replaced by a file, and
 * AssetFoldersFor must answer with that folder alone or with both build tree folders in order.
 * RunningBinary is checked against the process itself.
 */
#include "app/AssetFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "unit/store/TempFolder.h"

namespace {

namespace fs = std::filesystem;
const std::vector<fs::path> kBuildTree{RIDDLEBOX_BUILD_ASSETS, RIDDLEBOX_SOURCE_ASSETS};

// Prefixes laid out as cmake --install lays them out, whole or in part.
TEST(AssetFoldersTest, AnInstalledGameReadsOnlyItsPrefixAndAnyOtherBinaryTheBuildTree) {
    TempFolder prefix;
    const fs::path binary = prefix.Path() / "games" / "riddlebox";
    const fs::path assets = prefix.Path() / "share" / "games" / "riddlebox";
    struct Case {
        const char* name;
        bool assetFolder, assetFile;
        fs::path binary;
        std::vector<fs::path> want;
    };
    const Case cases[] = {
        {"installed", true, false, binary, {assets}},
        {"binary reached through a dotted path",
         true,
         false,
         prefix.Path() / "games" / "." / "riddlebox",
         {assets}},
        {"no asset folder beside the binary", false, false, binary, kBuildTree},
        {"a file where the folder should be", false, true, binary, kBuildTree},
        {"binary unknown", true, false, fs::path{}, kBuildTree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one prefix, so the last layout must go first.
        fs::remove_all(prefix.Path() / "share");
        fs::create_directories(assets.parent_path());
        if (c.assetFolder) fs::create_directories(assets);
        if (c.assetFile) TempFolder::Write(assets, "not a folder");
        // Paths compare element by element, so the dotted path must give a folder without the dot.
        EXPECT_EQ(AssetFoldersFor(c.binary), c.want);
    }
}

TEST(AssetFoldersTest, RunningBinaryIsThisProcess) {
    const fs::path binary = RunningBinary();
    EXPECT_TRUE(binary.is_absolute());
    EXPECT_TRUE(fs::equivalent(binary, "/proc/self/exe"));
}

}  // namespace
