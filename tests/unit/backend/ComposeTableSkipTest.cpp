/*
 * Checks that ComposeTableSkip points XCOMPOSEFILE at /dev/null while the object lives, and leaves
 * the variable alone when the player has a table. The base fixture provides an empty HOME and an
 * unset variable, so the tester's own settings cannot decide the result.
 */
#include "platform/backend/sdl/ComposeTableSkip.h"

#include <fstream>

#include "unit/backend/StartupVariableTest.h"

namespace {
class ComposeTableSkipTest : public StartupVariableTest {
protected:
    ComposeTableSkipTest() : StartupVariableTest("HOME", "XCOMPOSEFILE") {}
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
    for (const Case& c : {Case{"XCOMPOSEFILE set", "/usr/share/X11/locale/my/Compose", false},
                          Case{"XCOMPOSEFILE set empty", "", false},
                          Case{"~/.XCompose present", std::nullopt, true}}) {
        SCOPED_TRACE(c.what);
        Put("XCOMPOSEFILE", c.composeFile);
        // The cases share one HOME, so a table from an earlier case must not remain.
        std::filesystem::remove(_folder / ".XCompose");
        if (c.homeTable) std::ofstream(_folder / ".XCompose") << "include \"%L\"\n";
        {
            ComposeTableSkip skip;
            EXPECT_FALSE(skip.skipping());
            EXPECT_EQ(Get("XCOMPOSEFILE"), c.composeFile);
        }
        // Checked again after destruction: a skip that did nothing must also restore nothing.
        EXPECT_EQ(Get("XCOMPOSEFILE"), c.composeFile);
    }
}
