/*
 * Base fixture for tests of objects that change an environment variable. The constructor saves
 * both variables, SetUp replaces them, and TearDown restores them and deletes the folder.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

// A variable set for SDL's start-up: each case gets a folder of its own in `folderVariable`
// (HOME, XDG_RUNTIME_DIR), starts with `variable` unset, and gets both back afterwards.
class StartupVariableTest : public ::testing::Test {
protected:
    // Only the name pointers are kept, so pass literals or other strings that outlive the fixture.
    StartupVariableTest(const char* folderVariable, const char* variable)
        : _folderVariable(folderVariable),
          _variable(variable),
          _savedFolder(Get(folderVariable)),
          _savedValue(Get(variable)) {}

    // Keeps unset (nullopt) apart from set but empty, and copies the text because a later setenv
    // may invalidate getenv's pointer.
    static std::optional<std::string> Get(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    // The inverse of Get: nullopt removes the variable, so a saved state can be put back exactly.
    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance();
        _folder = std::filesystem::temp_directory_path() /
                  (std::string("startup-") + std::to_string(test->random_seed()) +
                   test->current_test_info()->name());
        std::filesystem::create_directories(_folder);
        setenv(_folderVariable, _folder.c_str(), 1);
        unsetenv(_variable);
    }
    void TearDown() override {
        Put(_folderVariable, _savedFolder);
        Put(_variable, _savedValue);
        std::filesystem::remove_all(_folder);
    }

    std::filesystem::path _folder;

private:
    const char* _folderVariable;
    const char* _variable;
    std::optional<std::string> _savedFolder, _savedValue;
};
