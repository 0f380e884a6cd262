// Hostile content: every loader answers damaged, overflowing, deeply nested or unreadable files
// with one line naming the file, and never with a crash or an escaped exception.
#include <unistd.h>

#include <chrono>

#include "platform/anim/AnimationClip.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/JsonText.h"
#include "unit/assets/AssetsTest.h"
#include "unit/store/TempFolder.h"

namespace {

// Nested(1) gives an object N whose children list holds only Leaf; each further step wraps that in
// one more N. The text is put together by loops, so even a depth of 50000 costs no recursion here.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

class DamagedContent : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // Must follow the base SetUp, which saves the old search path and sets its own. The base
        // TearDown then restores the saved one.
        Resources::SetSearchPath({_folder.Path()});
        // The clip cache outlives a test, so it is emptied at both ends; a clip of the same name
        // from another folder could otherwise be served.
        AnimationClip::ClearCache();
    }
    void TearDown() override {
        AnimationClip::ClearCache();
        AssetsTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        TempFolder::Write(_folder.Path() / name, text);
    }
    const std::filesystem::path& Folder() const { return _folder.Path(); }

private:
    TempFolder _folder;
};

TEST_F(DamagedContent, NestingIsRefusedOnlyPastTheCap) {
    std::string error;
    // nested(2) is "[[]]", so the argument is exactly the number of open levels.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // An empty array is not null, so null can stand for a refusal here. 64 and 65 sit on either
    // side of the limit.
    EXPECT_FALSE(ParseJsonText(nested(64), error).is_null()) << error;
    EXPECT_EQ(error, "");
    EXPECT_TRUE(ParseJsonText(nested(65), error).is_null());
    EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
}

TEST_F(DamagedContent, EveryBrokenTemplateIsOneLineNamingTheFile) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;  // part of the one line
    };
    // The random bytes contain a zero, so their length of 5 is given explicitly; without it the
    // string would end after the first byte. 1e400 is too large even for a double, so the parser
    // itself refuses it.
    const Case cases[] = {
        {"empty", "", "line 1, column 1"},
        {"truncated", R"({"name": "A", "children": [{"na)", "line 1"},
        {"random bytes", std::string("\x8f\x00\xff{[", 5), "line 1"},
        {"number overflow", R"({"name": "A", "position": [1e400, 0]})", "number overflow"},
        {"deep nesting", Nested(50000), "nested deeper than 64 levels"},
        {"not an object", "[1, 2, 3]", "a template must be one JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every round rewrites the same file name, so the cache has to be emptied for the new text
        // to be read.
        Resources::ClearCache();
        Write("Broken.json", c.text);
        // A new capture each round, so that the count of one line belongs to this case alone.
        LogCapture log;
        EXPECT_EQ(Resources::Load("Broken"), nullptr);
        // An assertion that stops the test, because the next lines index the first entry.
        ASSERT_EQ(log.Lines().size(), 1u) << log.All();
        EXPECT_NE(log.Lines()[0].find("Broken.json: "), std::string::npos) << log.All();
        EXPECT_NE(log.Lines()[0].find(c.message), std::string::npos) << log.All();
    }
}

TEST_F(DamagedContent, DeepButAllowedNestingBuildsQuickly) {
    // 20 objects deep is 60 JSON levels (object, "children" list, object ...).
    Write("Deep.json", Nested(20));
    // The time limit covers loading and building, and would catch work that multiplies with every
    // level of nesting.
    auto start = std::chrono::steady_clock::now();
    auto tpl = Resources::Load("Deep");
    ASSERT_TRUE(tpl);
    GameObject* root = Instantiate(*tpl);
    ASSERT_TRUE(root);
    // The root is itself the first N and the search starts below it. Of 20 nested objects 19
    // remain: one from the start value and 18 from the loop, followed by the leaf.
    std::string path = "N";
    for (int i = 2; i < 20; ++i) path += "/N";
    EXPECT_TRUE(root->FindChild(path + "/Leaf"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(DamagedContent, FloatFieldsOutOfRangeAreRefusedNotConverted) {
    // These numbers fit a double, so the JSON parses, but they exceed the largest float, about
    // 3.4e38. They are refused only when a field takes them.
    Write("Huge.json", R"({"name": "A", "position": [1e300, 2],
        "components": [{"type": "FieldProbe", "ratio": -1e39, "offset": [3, 1e39]}]})");
    LogCapture log;
    auto tpl = Resources::Load("Huge");
    ASSERT_TRUE(tpl);
    GameObject* a = Instantiate(*tpl);
    ASSERT_TRUE(a);
    // One bad number rejects the whole vector: y stays 0 although its 2 would have fitted.
    EXPECT_EQ(a->transform.localPosition, Vector3(0, 0, 0));
    EXPECT_EQ(a->GetComponent<FieldProbe>()->ratio, 0);
    // One line each for position, ratio and offset.
    ASSERT_EQ(log.Lines().size(), 3u) << log.All();
    for (const auto& line : log.Lines())
        EXPECT_NE(line.find("out of range"), std::string::npos) << line;
}

TEST_F(DamagedContent, ADirectoryOrAnUnreadableFileSaysSo) {
    // A directory with the right name and ending exists but cannot be read as text, which must not
    // pass for a missing file.
    std::filesystem::create_directory(Folder() / "Folder.json");
    LogCapture log;
    EXPECT_EQ(Resources::Load("Folder"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Folder.json: is not a file"), std::string::npos) << log.All();

    // Root is not held back by permission bits, so the second half would fail there. The directory
    // half has already been checked by this point.
    if (geteuid() == 0) GTEST_SKIP() << "running as root: a file without permission still reads";
    Write("Locked.json", R"({"name": "A"})");
    std::filesystem::permissions(Folder() / "Locked.json", std::filesystem::perms::none);
    EXPECT_EQ(Resources::Load("Locked"), nullptr);
    // The capture is still the one from the directory check, so the new message is the second
    // line.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[1].find("Locked.json: cannot be read: Permission denied"),
              std::string::npos)
        << log.All();
}

TEST_F(DamagedContent, AnimationClipsRefuseOverflowAndOutOfRangeNumbers) {
    struct Case {
        const char* text;
        const char* message;
    };
    // 1e400 is stopped while parsing. 1e300 parses as a double and is stopped by the clip's own
    // limits on angles, key times and length.
    const Case cases[] = {
        {R"({"curves": [{"property": "localRotation", "keys": [[0, 1e400]]}]})", "overflow"},
        {R"({"curves": [{"property": "localRotation", "keys": [[0, 1e300]]}]})", "degrees"},
        {R"({"curves": [{"property": "localScale", "keys": [[1e300, [1, 1]]]}]})", "time >= 0"},
        {R"({"length": 1e300})", "length"},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", "nested"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A name of its own for each clip, so no round can be answered from the cache of an
        // earlier one.
        std::string name = "Clip" + std::to_string(i++);
        Write(name + ".json", c.text);
        LogCapture log;
        EXPECT_EQ(AnimationClip::Load(name), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u) << log.All();
        EXPECT_NE(log.Lines()[0].find(c.message), std::string::npos) << log.All();
    }
}

}  // namespace
