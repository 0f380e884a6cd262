/*
 * Tests how the data folder is chosen: a non-empty override wins, then an absolute XDG_DATA_HOME,
 * then .local/share under HOME, the last two with riddlebox appended. A scoped guard changes the
 * environment for one case at a time, and the process-wide folder is put back after the test that
 * sets it.
 */
#include "platform/store/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

// Sets or unsets a variable for the test's lifetime.
class EnvironmentVariable final {
public:
    EnvironmentVariable(const char* name, const char* value) : _name(name) {
        // Copied at once, because a later setenv may invalidate the pointer from getenv. An empty
        // optional means the variable was unset, which is kept apart from set to an empty string.
        if (const char* old = getenv(name)) _old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvironmentVariable() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }
    // A copy would restore the variable a second time, at a moment of its own.
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    // Held as a pointer, so the name must outlive the guard; string literals do.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataFolderTest, ResolvesOverrideThenXdgThenHome) {
    struct Case {
        const char* overrideDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/custom/dir", "/xdg", "/home/ann", "/custom/dir"},
        {"rel/dir", nullptr, "/home/ann", "rel/dir"},
        {"", "/xdg", "/home/ann", "/xdg/riddlebox"},
        {"", nullptr, "/home/ann", "/home/ann/.local/share/riddlebox"},
        {"", "", "/home/ann", "/home/ann/.local/share/riddlebox"},
        // A relative XDG_DATA_HOME is invalid and must be ignored.
        {"", "relative/xdg", "/home/ann", "/home/ann/.local/share/riddlebox"},
    };
    for (const Case& c : cases) {
        EnvironmentVariable xdg("XDG_DATA_HOME", c.xdg);
        EnvironmentVariable home("HOME", c.home);
        EXPECT_EQ(DataFolder::Resolve(c.overrideDir), std::filesystem::path(c.expected))
            << "override '" << c.overrideDir << "', XDG " << (c.xdg ? c.xdg : "unset");
    }
}

TEST(DataFolderTest, HoldsTheFolderChosenAtStartUp) {
    const std::filesystem::path before = DataFolder::Get();
    DataFolder::Set("/tmp/chosen");
    EXPECT_EQ(DataFolder::Get(), std::filesystem::path("/tmp/chosen"));
    DataFolder::Set(before);
}

}  // namespace
