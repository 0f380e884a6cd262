/*
 * Checks that SessionBusAutolaunchSkip sets DBUS_SESSION_BUS_ADDRESS to "disabled:" for its
 * lifetime, and keeps its hands off when a bus is already announced by the variable or by a "bus"
 * entry in XDG_RUNTIME_DIR. The base fixture replaces that folder with an empty one, so a bus on
 * the test machine has no influence.
 */
#include "platform/backend/sdl/SessionBusAutolaunchSkip.h"

#include <fstream>

#include "unit/backend/StartupVariableTest.h"

namespace {
class SessionBusAutolaunchSkipTest : public StartupVariableTest {
protected:
    SessionBusAutolaunchSkipTest()
        : StartupVariableTest("XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS") {}
};
}  // namespace

TEST_F(SessionBusAutolaunchSkipTest, DisablesTheAutolaunchOnlyWhileItLives) {
    {
        SessionBusAutolaunchSkip skip;
        EXPECT_TRUE(skip.skipping());
        EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
    }
    EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), std::nullopt);
}

TEST_F(SessionBusAutolaunchSkipTest, LeavesAnAnnouncedBusAlone) {
    struct Case {
        const char* what;
        std::optional<std::string> address;
        bool runtimeSocket;
    };
    for (const Case& c : {Case{"address set", "unix:path=/run/user/1000/bus", false},
                          Case{"address set empty", "", false},
                          Case{"$XDG_RUNTIME_DIR/bus present", std::nullopt, true}}) {
        SCOPED_TRACE(c.what);
        Put("DBUS_SESSION_BUS_ADDRESS", c.address);
        // The folder is shared by the cases, so an earlier entry is removed first.
        std::filesystem::remove(_folder / "bus");
        // An ordinary file is enough here; no bus has to listen.
        if (c.runtimeSocket) std::ofstream(_folder / "bus") << "";
        {
            SessionBusAutolaunchSkip skip;
            EXPECT_FALSE(skip.skipping());
            EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), c.address);
        }
        EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), c.address);
    }
}
