/*
 * Checks that ComposeTableSkip points XCOMPOSEFILE at an empty table during its lifetime, and only
 * if the player has no table of their own. X11 looks for a table in XCOMPOSEFILE and then in
 * ~/.XCompose, so the fixture controls both by giving each test an empty HOME and an unset
 * variable. Get and Put carry the variable as an optional, because unset and set-but-empty are
 * different answers here.
 */
#include "platform/backend/sdl/ComposeTableSkip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {
// Copies the value, as the pointer from getenv may not survive the next setenv.
std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void Put(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

// Each case runs with a home folder of its own and gets the environment back afterwards.
class ComposeTableSkipTest : public ::testing::Test {
protected:
    void SetUp() override {
        _home =
            std::filesystem::temp_directory_path() /
            ("compose-home-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_home);
        setenv("HOME", _home.c_str(), 1);
        // A value from the developer's own session would otherwise decide the outcome.
        unsetenv("XCOMPOSEFILE");
    }
    void TearDown() override {
        // HOME is put back before the folder is removed, so it never names a deleted one.
        Put("HOME", _savedHome);
        Put("XCOMPOSEFILE", _savedCompose);
        std::filesystem::remove_all(_home);
    }
    std::filesystem::path _home;

private:
    // Initialised when the fixture is constructed, which gtest does before SetUp, so these hold
    // the values from before the test's changes.
    std::optional<std::string> _savedHome = Get("HOME");
    std::optional<std::string> _savedCompose = Get("XCOMPOSEFILE");
};
}  // namespace

TEST_F(ComposeTableSkipTest, PointsAtAnEmptyTableOnlyWhileItLives) {
    {
        ComposeTableSkip skip;
        EXPECT_TRUE(skip.skipping());
        EXPECT_EQ(Get("XCOMPOSEFILE"), "/dev/null");
    }
    // A browser started later for the store page must not inherit it.
    EXPECT_EQ(Get("XCOMPOSEFILE"), std::nullopt);
}

TEST_F(ComposeTableSkipTest, LeavesThePlayersOwnTableAlone) {
    struct Case {
        const char* what;
        std::optional<std::string> composeFile;
        bool homeTable;
    };
    // Each row alone must prevent the skip. The path in the first row isn't created by the test,
    // and the empty value in the second still counts as set.
    for (const Case& c : {Case{"XCOMPOSEFILE set", "/usr/share/X11/locale/my/Compose", false},
                          Case{"XCOMPOSEFILE set empty", "", false},
                          Case{"~/.XCompose present", std::nullopt, true}}) {
        SCOPED_TRACE(c.what);
        Put("XCOMPOSEFILE", c.composeFile);
        // Clears what an earlier row may have left; removing a file that isn't there is no error.
        std::filesystem::remove(_home / ".XCompose");
        if (c.homeTable) std::ofstream(_home / ".XCompose") << "include \"%L\"\n";
        {
            ComposeTableSkip skip;
            EXPECT_FALSE(skip.skipping());
            EXPECT_EQ(Get("XCOMPOSEFILE"), c.composeFile);
        }
        // Checked again after destruction: an object that skipped nothing must not unset or
        // rewrite the variable on its way out.
        EXPECT_EQ(Get("XCOMPOSEFILE"), c.composeFile);
    }
}
