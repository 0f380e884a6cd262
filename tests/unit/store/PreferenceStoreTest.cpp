/*
 * Tests the process-wide preference store through its life cycle: before Open it works in memory,
 * Open switches it to a file, and Close returns it to an empty memory store. The state is static,
 * so the fixture closes it on both sides of a test.
 */
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include "unit/store/TempFolder.h"

namespace {

class PreferenceStoreTest : public testing::Test {
protected:
    void SetUp() override { PreferenceStore::Close(); }
    // Runs before the folder member is destroyed, so the file is closed by then.
    void TearDown() override { PreferenceStore::Close(); }

    TempFolder folder;
};

TEST_F(PreferenceStoreTest, WorksInMemoryUntilOpenedAndForgetsThatOnOpen) {
    EXPECT_FALSE(PreferenceStore::IsOpen());
    PreferenceStore::SetInt("SoundMute", 1);
    EXPECT_EQ(PreferenceStore::GetInt("SoundMute"), 1);

    const auto file = folder.Path() / "prefs.db";
    PreferenceStore::Open(file);
    EXPECT_TRUE(PreferenceStore::IsOpen());
    EXPECT_TRUE(std::filesystem::exists(file));
    // Values set in memory are not carried over into the file.
    EXPECT_FALSE(PreferenceStore::HasKey("SoundMute"));

    PreferenceStore::SetInt("CurrentLevel", 4);
    PreferenceStore::SetString("last_day_play", "Monday");
    PreferenceStore::Checkpoint();
    PreferenceStore::Close();
    EXPECT_FALSE(PreferenceStore::IsOpen());
    EXPECT_EQ(PreferenceStore::GetInt("CurrentLevel", 1), 1) << "closed: back to an empty store";

    PreferenceStore::Open(file);
    // The 4 can only come from the file, as the closed store had just answered with the default of
    // 1.
    EXPECT_EQ(PreferenceStore::GetInt("CurrentLevel", 1), 4);
    EXPECT_EQ(PreferenceStore::GetString("last_day_play", "?"), "Monday");
    EXPECT_EQ(PreferenceStore::Entries(), (std::vector<std::pair<std::string, std::string>>{
                                              {"CurrentLevel", "4"}, {"last_day_play", "Monday"}}));
}

}  // namespace
