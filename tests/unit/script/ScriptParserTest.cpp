#include "platform/script/ScriptParser.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

// Readable failures for the tables below.
void PrintTo(const ScriptAction& action, std::ostream* out) {
    *out << "{line " << action.line << ", at " << action.time << ", " << ToString(action.verb);
    for (const ScriptPoint& point : action.points)
        *out << (point.world ? " world(" : " (") << point.x << ", " << point.y << ")";
    if (action.duration != 0) *out << ", duration " << action.duration;
    if (!action.name.empty()) *out << ", name '" << action.name << "'";
    if (!action.text.empty()) *out << ", text '" << action.text << "'";
    for (const auto& [key, value] : action.params) *out << ", " << key << "=" << value;
    *out << ", flag " << action.flag << "}";
}

namespace {

using V = ScriptVerb;

struct GoodLine {
    std::string_view line;
    ScriptAction expected;  // its `line` is 1: each case is a one-line script
};

const GoodLine GoodLines[] = {
    {"at 0 down 540 960", {.line = 1, .time = 0, .verb = V::Down, .points = {{540, 960}}}},
    {"at 0.5 move 10.25 -3", {.line = 1, .time = 0.5, .verb = V::Move, .points = {{10.25, -3}}}},
    {"at 1 up", {.line = 1, .time = 1, .verb = V::Up}},
    {"at 2 tap world 1.5 -2.25",
     {.line = 1, .time = 2, .verb = V::Tap, .points = {{1.5, -2.25, true}}}},
    {"at 3 path 0.5 100 200 world 0 0 300.5 400",
     {.line = 1,
      .time = 3,
      .verb = V::Path,
      .points = {{100, 200}, {0, 0, true}, {300.5, 400}},
      .duration = 0.5}},
    {"at 4 click ButtonPlay", {.line = 1, .time = 4, .verb = V::Click, .name = "ButtonPlay"}},
    {"at 4 click GameManager (Singleton)",
     {.line = 1, .time = 4, .verb = V::Click, .name = "GameManager (Singleton)"}},
    {"at 5 key back", {.line = 1, .time = 5, .verb = V::KeyBack}},
    {"at 6 type   hello   world  ",
     {.line = 1, .time = 6, .verb = V::Type, .text = "hello   world"}},
    {"at 7 pause", {.line = 1, .time = 7, .verb = V::Pause}},
    {"at 7 resume", {.line = 1, .time = 7, .verb = V::Resume}},
    {"at 7 quit", {.line = 1, .time = 7, .verb = V::Quit}},
    {"at 8 prefs", {.line = 1, .time = 8, .verb = V::Prefs}},
    {"at 9 autoplay", {.line = 1, .time = 9, .verb = V::Autoplay}},
    {"at 9 autoplay seconds 0.15", {.line = 1, .time = 9, .verb = V::Autoplay, .duration = 0.15}},
    {"at 9 autoplay variant 2",
     {.line = 1, .time = 9, .verb = V::Autoplay, .index = 2, .name = "variant"}},
    {"at 9 autoplay wrong 1 seconds 2",
     {.line = 1, .time = 9, .verb = V::Autoplay, .duration = 2, .index = 1, .name = "wrong"}},
    {"at 10 screenshot shots/level 1.png",
     {.line = 1, .time = 10, .verb = V::Screenshot, .name = "shots/level 1.png"}},
    {"at 11 expect pref CurrentLevel 2",
     {.line = 1, .time = 11, .verb = V::ExpectPref, .name = "CurrentLevel", .text = "2"}},
    {"at 11 expect pref last_day_play 12/23/2024 10:00:00",
     {.line = 1,
      .time = 11,
      .verb = V::ExpectPref,
      .name = "last_day_play",
      .text = "12/23/2024 10:00:00"}},
    {"at 11 expect pref FirstOpen absent",
     {.line = 1, .time = 11, .verb = V::ExpectPrefAbsent, .name = "FirstOpen"}},
    {"at 12 expect sound Sounds/Win",
     {.line = 1, .time = 12, .verb = V::ExpectSound, .name = "Sounds/Win"}},
    {"at 12 expect sound Sounds/Pop volume 0.5",
     {.line = 1, .time = 12, .verb = V::ExpectSound, .name = "Sounds/Pop", .text = "0.5"}},
    {"at 12 expect log MaxLevel :2",
     {.line = 1, .time = 12, .verb = V::ExpectLog, .text = "MaxLevel :2"}},
    {"at 12 expect log miss time",
     {.line = 1, .time = 12, .verb = V::ExpectLog, .text = "miss time"}},
    {"at 12 expect log OnRemoteDone 1 --",
     {.line = 1, .time = 12, .verb = V::ExpectLog, .text = "OnRemoteDone 1 --"}},
    {"at 13 expect event level_status action_name=_start level=1",
     {.line = 1,
      .time = 13,
      .verb = V::ExpectEvent,
      .name = "level_status",
      .params = {{"action_name", "_start"}, {"level", "1"}}}},
    {"at 13 expect event ad_show",
     {.line = 1, .time = 13, .verb = V::ExpectEvent, .name = "ad_show"}},
    {"at 13 expect event e note= formula=a=b",
     {.line = 1,
      .time = 13,
      .verb = V::ExpectEvent,
      .name = "e",
      .params = {{"note", ""}, {"formula", "a=b"}}}},
    {"at 14 expect active Panel Win true",
     {.line = 1, .time = 14, .verb = V::ExpectActive, .name = "Panel Win", .flag = true}},
    {"at 14 expect active Tutorial false",
     {.line = 1, .time = 14, .verb = V::ExpectActive, .name = "Tutorial", .flag = false}},
    {"at 14 expect active Stroke Ghost absent",
     {.line = 1, .time = 14, .verb = V::ExpectActiveAbsent, .name = "Stroke Ghost"}},
    {"at 15 expect field GamePlayManager.gameState Win",
     {.line = 1,
      .time = 15,
      .verb = V::ExpectField,
      .name = "GamePlayManager.gameState",
      .text = "Win"}},
    {"at 15 expect field LevelManager.textQuest Find the  cat",
     {.line = 1,
      .time = 15,
      .verb = V::ExpectField,
      .name = "LevelManager.textQuest",
      .text = "Find the  cat"}},
    // Spacing, number forms and line endings.
    {"\t at\t1e1   up  ", {.line = 1, .time = 10, .verb = V::Up}},
    {"at 2 up\r", {.line = 1, .time = 2, .verb = V::Up}},
    {"at -0 up", {.line = 1, .time = 0, .verb = V::Up}},
    // Comments: only a lone '#' after a blank, or a leading one.
    {"at 1 tap 5 5 # centre", {.line = 1, .time = 1, .verb = V::Tap, .points = {{5, 5}}}},
    {"at 1 tap 5 5\t#", {.line = 1, .time = 1, .verb = V::Tap, .points = {{5, 5}}}},
    {"at 1 type C# rocks", {.line = 1, .time = 1, .verb = V::Type, .text = "C# rocks"}},
    {"at 1 expect log Hit #3 a#b # found it",
     {.line = 1, .time = 1, .verb = V::ExpectLog, .text = "Hit #3 a#b"}},
};

TEST(ScriptParserTest, ParsesEveryGoodLine) {
    for (const GoodLine& good : GoodLines) {
        SCOPED_TRACE(good.line);
        const ScriptParseResult result = ScriptParser::Parse(good.line);
        ASSERT_FALSE(result.error) << result.error->message;
        ASSERT_EQ(result.actions.size(), 1u);
        EXPECT_EQ(result.actions[0], good.expected);
    }
}

struct BadScript {
    std::string_view text;
    int line;
    std::string_view message;
};

const BadScript BadScripts[] = {
    {"at 1 jump", 1, "unknown action 'jump'"},
    {"at 1 Tap 1 1", 1, "unknown action 'Tap'"},
    {"tap 1 1", 1, "expected 'at TIME ACTION', got 'tap'"},
    {"at", 1, "expected a time after 'at'"},
    {"at soon tap 1 1", 1, "expected a time after 'at', got 'soon'"},
    {"at nan up", 1, "expected a time after 'at', got 'nan'"},
    {"at 1e999 up", 1, "expected a time after 'at', got '1e999'"},
    {"at -1 up", 1, "time must not be negative, got '-1'"},
    {"at 1.5", 1, "expected an action after 'at 1.5'"},
    {"at 1 up now", 1, "trailing text 'now' after 'up'"},
    {"at 1 prefs all of them", 1, "trailing text 'all of them' after 'prefs'"},
    {"at 1 tap 5 5 6", 1, "trailing text '6' after 'tap'"},
    {"at 1 tap", 1, "'tap' needs a point X Y"},
    {"at 1 autoplay variant", 1, "'autoplay variant' needs a stroke number from 1, got ''"},
    {"at 1 autoplay wrong 0", 1, "'autoplay wrong' needs a stroke number from 1, got '0'"},
    {"at 1 autoplay wrong 5555555555555555555555555", 1,
     "'autoplay wrong' needs a stroke number from 1, got '5555555555555555555555555'"},
    {"at 1 autoplay seconds -1", 1, "'autoplay seconds' needs a positive duration, got '-1'"},
    {"at 1 autoplay fast", 1,
     "unexpected 'fast' after 'autoplay' (autoplay [variant K | wrong K] [seconds S])"},
    {"at 1 down 5", 1, "'down' needs X Y, got only '5'"},
    {"at 1 move x 5", 1, "'move' expects X Y or world X Y, got 'x'"},
    {"at 1 move 5 y", 1, "'move' expects a number for Y, got 'y'"},
    {"at 1 tap world 1", 1, "'world' must be followed by two numbers"},
    {"at 1 tap world a b", 1, "'world' must be followed by two numbers"},
    {"at 1 path", 1, "'path' needs a duration and at least two points"},
    {"at 1 path 0.5 1 1", 1, "'path' needs a duration and at least two points"},
    {"at 1 path 0.5 1 1 2", 1, "'path' needs X Y, got only '2'"},
    {"at 1 path 0.5 1 1 world 2", 1, "'world' must be followed by two numbers"},
    {"at 1 path fast 1 1 2 2", 1, "'path' expects a duration in seconds, got 'fast'"},
    {"at 1 path 0 1 1 2 2", 1, "'path' duration must be positive, got '0'"},
    {"at 1 click", 1, "'click' needs the NAME of a UI object"},
    {"at 1 click # the play button", 1, "'click' needs the NAME of a UI object"},
    {"at 1 key", 1, "'key' needs a key: only 'key back' is known"},
    {"at 1 key home", 1, "unknown key 'home': only 'key back' is known"},
    {"at 1 key back twice", 1, "trailing text 'twice' after 'key back'"},
    {"at 1 type", 1, "'type' needs TEXT"},
    {"at 1 screenshot", 1, "'screenshot' needs a FILE"},
    {"at 1 expect", 1, "'expect' needs pref, log, event, active, field or sound"},
    {"at 1 expect sound", 1, "'expect sound' needs a CLIP such as Sounds/Win"},
    {"at 1 expect sound Sounds/Win loud", 1, "'expect sound' takes CLIP [volume V], got 'loud'"},
    {"at 1 expect sound Sounds/Win volume 2", 1,
     "'expect sound' volume is a number from 0 to 1, got '2'"},
    {"at 1 expect colour red", 1, "unknown action 'expect colour'"},
    {"at 1 expect pref", 1, "'expect pref' needs KEY VALUE or KEY absent"},
    {"at 1 expect pref CurrentLevel", 1, "'expect pref' needs KEY VALUE or KEY absent"},
    {"at 1 expect log", 1, "'expect log' needs the TEXT of a console line"},
    {"at 1 expect event", 1, "'expect event' needs an event NAME"},
    {"at 1 expect event level_status level", 1,
     "'expect event' parameters are param=value, got 'level'"},
    {"at 1 expect event e =x", 1, "'expect event' parameters are param=value, got '=x'"},
    {"at 1 expect active Panel yes", 1, "'expect active' takes true, false or absent, got 'yes'"},
    {"at 1 expect active Panel", 1, "'expect active' needs NAME and true, false or absent"},
    {"at 1 expect active true", 1, "'expect active' needs NAME and true, false or absent"},
    {"at 1 expect field", 1, "'expect field' needs COMPONENT.FIELD"},
    {"at 1 expect field gameState Win", 1, "'expect field' needs COMPONENT.FIELD, got 'gameState'"},
    {"at 1 expect field GamePlayManager. Win", 1,
     "'expect field' needs COMPONENT.FIELD, got 'GamePlayManager.'"},
    {"at 1 expect field GamePlayManager.gameState", 1,
     "'expect field' needs a VALUE after 'GamePlayManager.gameState'"},
    // Line numbers count blank, comment and CRLF lines; the first bad line wins.
    {"at 0 up\n# a comment\n\n   \nat 1 jump\nat 2 fly", 5, "unknown action 'jump'"},
    {"at 0 up\r\nat 1 jump\r\n", 2, "unknown action 'jump'"},
    {"#! flags: --level 3\nat 0 tap 1 1\nat 1 tap 1", 3, "'tap' needs X Y, got only '1'"},
};

TEST(ScriptParserTest, ReportsTheFirstBadLineAndNoActions) {
    for (const BadScript& bad : BadScripts) {
        SCOPED_TRACE(bad.text);
        const ScriptParseResult result = ScriptParser::Parse(bad.text);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->line, bad.line);
        EXPECT_EQ(result.error->message, bad.message);
        EXPECT_TRUE(result.actions.empty());
    }
}

// Enough lines that an unstable sort (introsort beyond its small-range insertion sort) would
// reorder equal times.
TEST(ScriptParserTest, SortsStablyByTime) {
    std::string script;
    for (int i = 0; i < 64; ++i)
        script += "at " + std::to_string((i * 7) % 5) + " tap " + std::to_string(i + 1) + " 0\n";
    const ScriptParseResult result = ScriptParser::Parse(script);
    ASSERT_FALSE(result.error);
    ASSERT_EQ(result.actions.size(), 64u);
    for (size_t i = 1; i < result.actions.size(); ++i) {
        const ScriptAction& before = result.actions[i - 1];
        const ScriptAction& after = result.actions[i];
        ASSERT_LE(before.time, after.time);
        if (before.time == after.time) {
            ASSERT_LT(before.line, after.line);
        }
    }
    for (const ScriptAction& action : result.actions) EXPECT_EQ(action.points[0].x, action.line);
}

TEST(ScriptParserTest, EmptyCommentOnlyAndBomScripts) {
    EXPECT_TRUE(ScriptParser::Parse("").actions.empty());
    EXPECT_FALSE(ScriptParser::Parse("").error);
    const ScriptParseResult comments = ScriptParser::Parse("# only\n  # notes\n\n");
    EXPECT_FALSE(comments.error);
    EXPECT_TRUE(comments.actions.empty());
    const ScriptParseResult bom = ScriptParser::Parse(
        "\xEF\xBB\xBF"
        "at 0 up\nat 1 quit");
    ASSERT_FALSE(bom.error);
    ASSERT_EQ(bom.actions.size(), 2u);
    EXPECT_EQ(bom.actions[1].line, 2);
}

class ScriptParserFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() /
               ("riddlebox_script_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = _dir / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    std::filesystem::path _dir;
};

TEST_F(ScriptParserFileTest, ReadsAFileLikeText) {
    const std::string text = "at 1 tap 540 960\r\nat 0.5 expect log MaxLevel :2\r\n";
    const ScriptParseResult fromFile = ScriptParser::ParseFile(Write("ok.script", text));
    const ScriptParseResult fromText = ScriptParser::Parse(text);
    ASSERT_FALSE(fromFile.error);
    EXPECT_EQ(fromFile.actions, fromText.actions);
    ASSERT_EQ(fromFile.actions.size(), 2u);
    EXPECT_EQ(fromFile.actions[0].text, "MaxLevel :2");
}

TEST_F(ScriptParserFileTest, UnreadableFilesAreErrorsAtLineZero) {
    for (const std::filesystem::path& file : {_dir / "missing.script", _dir}) {
        SCOPED_TRACE(file.string());
        const ScriptParseResult result = ScriptParser::ParseFile(file);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->line, 0);
        EXPECT_FALSE(result.error->message.empty());
        EXPECT_TRUE(result.actions.empty());
    }
}

TEST(ScriptParserFormatTest, NamesFileAndLine) {
    EXPECT_EQ(Format({3, "unknown action 'jump'"}, "flows/win.script"),
              "flows/win.script:3: unknown action 'jump'");
    EXPECT_EQ(Format({0, "no such script file"}, "gone.script"),
              "gone.script: no such script file");
}

}  // namespace
