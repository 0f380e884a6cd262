/*
 * Loads the C library and calls a function bound from it, then checks the error text left by a
 * missing symbol and by a missing library.
 */
#include "platform/core/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(SharedLibraryTest, BindsARealEntryPointAndNamesWhatIsMissing) {
    SharedLibrary libc;
    ASSERT_TRUE(libc.Open("libc.so.6")) << libc.error();
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(libc.Bind("strlen", length));
    EXPECT_EQ(length("riddle"), 6u);
    EXPECT_EQ(libc.error(), "");

    // Starts non-null, so the check below proves that a failed Bind clears the pointer.
    decltype(&std::strlen) missing = &std::strlen;
    EXPECT_FALSE(libc.Bind("riddlebox_no_such_function", missing));
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(libc.error(), "libc.so.6 has no riddlebox_no_such_function");
}

TEST(SharedLibraryTest, ALibraryThatIsNotThereFailsEveryBindWithOneReason) {
    SharedLibrary library;
    EXPECT_FALSE(library.Open("libriddlebox-not-installed.so.0"));
    decltype(&std::strlen) entry = nullptr;
    EXPECT_FALSE(library.Bind("strlen", entry));
    // Only the prefix is compared, because the loader's own text follows it.
    EXPECT_EQ(library.error().rfind("cannot load libriddlebox-not-installed.so.0: ", 0), 0u)
        << library.error();
}
