/*
 * Feeds argument lists to ParseCommandLine and checks all three parts of its result: options, exit
 * code and message. A good line gives options with status 0 and no message, a bad one gives no
 * options, status 2 and one line of text, and help and version give no options but status 0 with a
 * message. The fixture makes a folder with real files, because the parser looks at the disk for
 * the script and settings paths. The last test checks the window size that the options work out
 * for themselves.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Stands outside the unnamed namespace because gtest finds PrintTo by argument-dependent lookup,
// in the namespace of LaunchOptions itself. Optional fields that are not set print as "-", which
// keeps an unset seed apart from seed 0.
void PrintTo(const LaunchOptions& o, std::ostream* out) {
    *out << "{headless " << o.headless << ", dataDir '" << o.dataDir << "', scene '" << o.scene
         << "', level " << (o.level ? std::to_string(*o.level) : "-") << ", deleteLevel "
         << (o.deleteLevel ? std::to_string(*o.deleteLevel) : "-") << ", seed "
         << (o.seed ? std::to_string(*o.seed) : "-") << ", offline " << o.offline << ", settings '"
         << o.settingsFile << "', window " << o.windowWidth << "x" << o.windowHeight
         << (o.windowGiven ? " given" : "") << ", fullscreen " << o.fullscreen << ", script '"
         << o.scriptFile << "', maxSeconds " << (o.maxSeconds ? std::to_string(*o.maxSeconds) : "-")
         << ", analyticsLog '" << o.analyticsLog << "', autoplay " << o.autoplay << "}";
}

namespace {

// Each test gets a folder holding a readable script and settings file. "{dir}" in an argument
// stands for that folder.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep the folders apart when several test processes run
        // at the same time.
        _dir = (std::filesystem::temp_directory_path() /
                ("riddlebox_cli_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string();
        std::filesystem::create_directories(_dir);
        std::ofstream(_dir + "/run.script") << "at 0 quit\n";
        std::ofstream(_dir + "/settings.json") << "{}\n";
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    std::string Expand(std::string text) const {
        // Each pass replaces the first "{dir}" left, five characters long, and searches again from
        // the start. The loop ends only because the folder's own path does not contain "{dir}".
        for (size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}"))
            text.replace(at, 5, _dir);
        return text;
    }

    CommandLineResult Run(const std::vector<std::string>& args) const {
        // The program name takes the first place, as in a real argv, so the arguments under test
        // start at index 1.
        std::vector<std::string> words{"riddlebox"};
        for (const std::string& arg : args) words.push_back(Expand(arg));
        std::vector<const char*> argv;
        // The pointers are taken in a second loop, once the words are complete. A push_back may
        // move the strings, and pointers taken earlier would then dangle.
        for (const std::string& word : words) argv.push_back(word.c_str());
        return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    }

    std::string _dir;
};

// Starts from the defaults, so a case names only the fields its flags change, and the comparison
// also proves that the other compared fields kept their defaults.
LaunchOptions With(const std::function<void(LaunchOptions&)>& change) {
    LaunchOptions options;
    change(options);
    return options;
}

TEST_F(CommandLineTest, GoodCommandLines) {
    struct Case {
        std::vector<std::string> args;
        LaunchOptions expected;
    };
    // Values come both as the next argument and after "=". A repeated flag keeps its last value:
    // level 3 followed by level 4 gives 4. Zero is a real value for --delete-level and --seed, so
    // these must come back set and not empty.
    const Case cases[] = {
        {{}, LaunchOptions{}},
        {{"--headless"}, With([](LaunchOptions& o) { o.headless = true; })},
        {{"--window", "720x1280"}, With([](LaunchOptions& o) {
             o.windowWidth = 720;
             o.windowHeight = 1280;
             o.windowGiven = true;
         })},
        {{"--window=1X2"}, With([](LaunchOptions& o) {
             // A capital X separates the sizes as well, and 1 is accepted as a width.
             o.windowWidth = 1;
             o.windowHeight = 2;
             o.windowGiven = true;
         })},
        {{"--level=3"}, With([](LaunchOptions& o) { o.level = 3; })},
        {{"--level", "3", "--level", "4"}, With([](LaunchOptions& o) { o.level = 4; })},
        {{"--delete-level", "0"}, With([](LaunchOptions& o) { o.deleteLevel = 0; })},
        {{"--delete-level=19"}, With([](LaunchOptions& o) { o.deleteLevel = 19; })},
        {{"--seed", "0"}, With([](LaunchOptions& o) { o.seed = 0; })},
        {{"--max-seconds", "0.25"}, With([](LaunchOptions& o) { o.maxSeconds = 0.25; })},
        {{"--headless", "--data-dir",       "{dir}/data",
          "--scene",    "GamePlay",         "--level",
          "12",         "--seed",           "18446744073709551615",
          "--offline",  "--settings",       "{dir}/settings.json",
          "--window",   "1080x1920",        "--fullscreen",
          "--script",   "{dir}/run.script", "--max-seconds",
          "30",         "--analytics-log",  "{dir}/analytics.jsonl",
          "--autoplay", "--overlay"},
         With([this](LaunchOptions& o) {
             o.headless = true;
             o.dataDir = _dir + "/data";
             o.scene = "GamePlay";
             o.level = 12;
             // This is 2^64 - 1, the largest value 64 bits can hold; the next number up is among
             // the bad command lines.
             o.seed = 18446744073709551615ull;
             o.offline = true;
             o.settingsFile = _dir + "/settings.json";
             o.windowWidth = 1080;
             o.windowHeight = 1920;
             o.windowGiven = true;
             o.fullscreen = true;
             o.scriptFile = _dir + "/run.script";
             o.maxSeconds = 30;
             o.analyticsLog = _dir + "/analytics.jsonl";
             o.autoplay = true;
             o.overlay = true;
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandLineResult result = Run(c.args);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.message, "");
        // Must be an ASSERT, since the next line dereferences the options.
        ASSERT_TRUE(result.options);
        EXPECT_EQ(*result.options, c.expected);
    }
}

TEST_F(CommandLineTest, BadCommandLinesGiveOneLineAndStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The limits differ by flag: --level refuses 0, while --delete-level takes it and refuses -1.
    // A word such as "-3" is taken as the value and refused as a number, but "--headless" after
    // --data-dir means that the value was left out. Of several faults the first is reported:
    // "level3" stands before "--bogus", so the message names "level3".
    const Case cases[] = {
        {{"--window", "10by20"}, "riddlebox: --window expects WIDTHxHEIGHT, got '10by20'"},
        {{"--window", "0x960"}, "riddlebox: --window expects WIDTHxHEIGHT, got '0x960'"},
        {{"--window", "-540x960"}, "riddlebox: --window expects WIDTHxHEIGHT, got '-540x960'"},
        {{"--window", "540x"}, "riddlebox: --window expects WIDTHxHEIGHT, got '540x'"},
        {{"--window", "540x960x2"}, "riddlebox: --window expects WIDTHxHEIGHT, got '540x960x2'"},
        {{"--window", "99999999999x1"},
         "riddlebox: --window expects WIDTHxHEIGHT, got '99999999999x1'"},
        {{"--level", "0"}, "riddlebox: --level expects a positive whole number, got '0'"},
        {{"--level", "-3"}, "riddlebox: --level expects a positive whole number, got '-3'"},
        {{"--level", "2.5"}, "riddlebox: --level expects a positive whole number, got '2.5'"},
        {{"--level", "two"}, "riddlebox: --level expects a positive whole number, got 'two'"},
        {{"--delete-level", "-1"},
         "riddlebox: --delete-level expects a non-negative whole number, got '-1'"},
        {{"--delete-level", "x"},
         "riddlebox: --delete-level expects a non-negative whole number, got 'x'"},
        {{"--seed", "-1"}, "riddlebox: --seed expects a non-negative whole number, got '-1'"},
        {{"--seed", "18446744073709551616"},
         "riddlebox: --seed expects a non-negative whole number, got '18446744073709551616'"},
        {{"--max-seconds", "0"},
         "riddlebox: --max-seconds expects a positive number of seconds, got '0'"},
        {{"--max-seconds", "inf"},
         "riddlebox: --max-seconds expects a positive number of seconds, got 'inf'"},
        {{"--max-seconds", "10s"},
         "riddlebox: --max-seconds expects a positive number of seconds, got '10s'"},
        {{"--script", "{dir}/missing.script"},
         "riddlebox: --script file '{dir}/missing.script' does not exist"},
        {{"--script", "{dir}"}, "riddlebox: --script file '{dir}' is a folder"},
        {{"--script", ""}, "riddlebox: --script expects a FILE, got an empty value"},
        {{"--settings", "{dir}/missing.json"},
         "riddlebox: --settings file '{dir}/missing.json' does not exist"},
        {{"--data-dir", ""}, "riddlebox: --data-dir expects a folder, got an empty value"},
        {{"--level"}, "riddlebox: --level needs a value, as in '--level N'"},
        {{"--headless", "--max-seconds"},
         "riddlebox: --max-seconds needs a value, as in '--max-seconds S'"},
        {{"--data-dir", "--headless"}, "riddlebox: --data-dir needs a value before '--headless'"},
        {{"--bogus"}, "riddlebox: unknown option '--bogus' (see --help)"},
        {{"--headless", "level3", "--bogus"},
         "riddlebox: unexpected argument 'level3' (see --help)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandLineResult result = Run(c.args);
        EXPECT_FALSE(result.options);
        EXPECT_EQ(result.exitCode, 2);
        // Messages quote the path as the parser received it, so the expected text goes through the
        // same expansion as the arguments.
        EXPECT_EQ(result.message, Expand(c.message));
    }
}

TEST_F(CommandLineTest, UnreadableFileNamesItsFlag) {
    // Permission bits do not stop root from reading, so the parse would succeed and the test would
    // fail for no good reason.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    // TearDown can still delete the file, because removal depends on the rights of the folder and
    // not on those of the file.
    std::filesystem::permissions(_dir + "/settings.json", std::filesystem::perms::none);
    const CommandLineResult result = Run({"--settings", "{dir}/settings.json"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.message,
              Expand("riddlebox: --settings file '{dir}/settings.json' cannot be read"));
}

TEST_F(CommandLineTest, HelpListsEveryFlagWithStatusZero) {
    for (const char* help : {"--help", "-h"}) {
        const CommandLineResult result = Run({help});
        EXPECT_FALSE(result.options);
        EXPECT_EQ(result.exitCode, 0);
        // Looks for the flag names alone, so the wording and layout of the help text can change
        // freely. A flag missing from it is named in the failure.
        for (const char* flag :
             {"--headless", "--data-dir", "--scene", "--level", "--seed", "--offline", "--settings",
              "--window", "--fullscreen", "--script", "--max-seconds", "--analytics-log",
              "--autoplay", "--delete-level", "--version"})
            EXPECT_NE(result.message.find(flag), std::string::npos) << flag;
    }
}

TEST_F(CommandLineTest, VersionIsTheProjectVersionWithStatusZero) {
    // A valid flag comes first to show that --version still wins and that no half-filled options
    // are returned.
    const CommandLineResult result = Run({"--level", "3", "--version"});
    EXPECT_FALSE(result.options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.message, std::string("riddlebox ") + RIDDLEBOX_VERSION);
}

TEST(LaunchOptionsTest, HeadlessRunsUseTheScriptWindowUnlessGiven) {
    LaunchOptions options;
    // With nothing set, the size is the 540x960 default of a window on screen.
    EXPECT_EQ(std::pair(options.EffectiveWidth(), options.EffectiveHeight()), std::pair(540, 960));
    // Only the headless flag changes here; the width and height fields are untouched, so 1080x1920
    // must come from the Effective methods.
    options.headless = true;
    EXPECT_EQ(std::pair(options.EffectiveWidth(), options.EffectiveHeight()),
              std::pair(1080, 1920));
    // Once the window counts as given, the fields decide even in a headless run: 720x1280 replaces
    // 1080x1920.
    options.windowGiven = true;
    options.windowWidth = 720;
    options.windowHeight = 1280;
    EXPECT_EQ(std::pair(options.EffectiveWidth(), options.EffectiveHeight()), std::pair(720, 1280));
}

}  // namespace
