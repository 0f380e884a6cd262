/*
 * Turns argv into a CommandLineResult: either options to run with, or an exit code and a text to
 * print. CLI11 splits the words and fills switches and plain text options directly, while values
 * that need conversion land in CheckedText first. After parsing, the checks look for flags
 * swallowed as values, then for leftover words, then at the values; the first problem throws
 * BadFlag, which ParseCommandLine turns into exit code 2. A failed result carries no options, so a
 * half-filled LaunchOptions never reaches the caller.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "names/Constant.h"
#include "platform/core/NumberText.h"

namespace {

// Thrown by the value checks; becomes the one-line error.
struct BadFlag {
    // Leaves out the "riddlebox: " prefix, which the failure lambda in ParseCommandLine adds.
    std::string message;
};

// The quotes keep an empty or blank value visible, as in ", got ''".
std::string Got(std::string_view value) {
    return ", got '" + std::string(value) + "'";
}

// The whole text must be one number: "12x" stops early, "" has no digits and a value too large for
// Integer sets ec, and each gives nullopt. from_chars skips no leading spaces and takes no plus
// sign; with an unsigned Integer it takes no minus sign either.
template <class Integer>
std::optional<Integer> ToInteger(std::string_view text) {
    Integer value{};
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || stop != end) return std::nullopt;
    return value;
}

std::optional<double> ToNumber(std::string_view text) {
    return ParseFiniteNumber(text);
}

// "7" gives 7, while "0", "-2" and "3.5" throw with the flag's name and the text as typed.
int PositiveInt(std::string_view flag, const std::string& value) {
    const std::optional<int> number = ToInteger<int>(value);
    if (!number || *number <= 0)
        throw BadFlag{std::string(flag) + " expects a positive whole number" + Got(value)};
    return *number;
}

void ReadWindow(const std::string& value, LaunchOptions& options) {
    const BadFlag bad{"--window expects WIDTHxHEIGHT" + Got(value)};
    // Splits at the first x of either case: "800x600" gives "800" and "600". "800x600x2" leaves
    // "600x2" for the height and "x600" an empty width, so both are refused.
    const size_t x = value.find_first_of("xX");
    if (x == std::string::npos) throw bad;
    const std::optional<int> width = ToInteger<int>(std::string_view(value).substr(0, x));
    const std::optional<int> height = ToInteger<int>(std::string_view(value).substr(x + 1));
    if (!width || !height || *width <= 0 || *height <= 0) throw bad;
    // Written only once both sizes are good. windowGiven makes a headless run use this size
    // instead of its own default, even when the size equals the desktop default.
    options.windowWidth = *width;
    options.windowHeight = *height;
    options.windowGiven = true;
}

void RequireReadable(std::string_view flag, const std::string& file) {
    const std::string named = std::string(flag) + " file '" + file + "'";
    if (file.empty()) throw BadFlag{std::string(flag) + " expects a FILE, got an empty value"};
    // With ec, a failed lookup does not throw filesystem_error, which ParseCommandLine does not
    // catch.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) throw BadFlag{named + " does not exist"};
    // Tested before opening, since on Linux opening a folder as an input stream can succeed.
    if (std::filesystem::is_directory(status)) throw BadFlag{named + " is a folder"};
    if (!std::ifstream(file)) throw BadFlag{named + " cannot be read"};
}

// An empty string means "not given" in LaunchOptions, so without this check an explicit empty
// value would silently select the default.
void RequireNonEmpty(std::string_view flag, std::string_view what, const std::string& value) {
    if (value.empty())
        throw BadFlag{std::string(flag) + " expects " + std::string(what) + ", got an empty value"};
}

// The values CLI11 takes as text and this file checks, so that every message names its flag.
struct CheckedText {
    // Kept as typed, so that an error can quote the text exactly.
    std::string level, deleteLevel, seed, window, maxSeconds;
};

// Needs a finished parse, since count() tells a flag that was given from one left out. Flags left
// out skip their check and keep their defaults. With several bad values, the first in the order
// below is reported, not the first typed.
void CheckValues(const CLI::App& app, const CheckedText& raw, LaunchOptions& options) {
    const auto given = [&app](const char* flag) { return app.get_option(flag)->count() > 0; };
    if (given("--data-dir")) RequireNonEmpty("--data-dir", "a folder", options.dataDir);
    if (given("--scene")) RequireNonEmpty("--scene", "a scene NAME", options.scene);
    if (given("--level")) options.level = PositiveInt("--level", raw.level);
    if (given("--delete-level")) {
        // Zero is a valid level here, unlike for --level, so PositiveInt does not fit.
        options.deleteLevel = ToInteger<int>(raw.deleteLevel);
        if (!options.deleteLevel || *options.deleteLevel < 0)
            throw BadFlag{"--delete-level expects a non-negative whole number" +
                          Got(raw.deleteLevel)};
    }
    if (given("--seed")) {
        // The unsigned type already refuses "-1", so no sign check follows; the largest seed is
        // 18446744073709551615.
        options.seed = ToInteger<uint64_t>(raw.seed);
        if (!options.seed)
            throw BadFlag{"--seed expects a non-negative whole number" + Got(raw.seed)};
    }
    if (given("--settings")) RequireReadable("--settings", options.settingsFile);
    if (given("--window")) ReadWindow(raw.window, options);
    if (given("--script")) RequireReadable("--script", options.scriptFile);
    if (given("--max-seconds")) {
        options.maxSeconds = ToNumber(raw.maxSeconds);
        if (!options.maxSeconds || *options.maxSeconds <= 0)
            throw BadFlag{"--max-seconds expects a positive number of seconds" +
                          Got(raw.maxSeconds)};
    }
    if (given("--analytics-log"))
        RequireNonEmpty("--analytics-log", "a FILE", options.analyticsLog);
}

// CLI11 hands "--data-dir --level 3" the word "--level" as the folder; say what went wrong.
void RejectFlagsTakenAsValues(const CLI::App& app) {
    for (const CLI::Option* option : app.get_options()) {
        for (const std::string& value : option->results()) {
            // Only a word that names a registered option is refused; another value that starts
            // with two dashes passes.
            if (value.starts_with("--") && app.get_option_no_throw(value) != nullptr)
                throw BadFlag{option->get_name() + " needs a value before '" + value + "'"};
        }
    }
}

// Extras are allowed through CLI11 only to be reported here, first one first.
void RejectExtras(const CLI::App& app) {
    const std::vector<std::string> extras = app.remaining();
    if (extras.empty()) return;
    const std::string& word = extras.front();
    throw BadFlag{(word.starts_with('-') ? "unknown option '" : "unexpected argument '") + word +
                  "' (see --help)"};
}

// CLI11 reports a flag without its value as "--level: 1 required N missing".
std::string MissingValueMessage(const CLI::App& app, const std::string& what) {
    // From "--level: 1 required N missing" the name is "--level" and the option's type name is N,
    // which gives "--level needs a value, as in '--level N'". A text that names no known option or
    // lacks "required" is returned unchanged.
    const std::string name = what.substr(0, what.find(':'));
    const CLI::Option* option = app.get_option_no_throw(name);
    if (option == nullptr || what.find("required") == std::string::npos) return what;
    return name + " needs a value, as in '" + name + " " + option->get_type_name() + "'";
}

}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    LaunchOptions options;
    CheckedText raw;

    CLI::App app{"Riddlebox, a puzzle game.", "riddlebox"};
    app.allow_extras();
    // Must come before the options are added, because each one copies these defaults when it is
    // created.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_flag("--headless", options.headless,
                 "Run without display, sound card or network, on simulated time "
                 "(a window run needs DISPLAY or WAYLAND_DISPLAY)");
    app.add_option("--data-dir", options.dataDir,
                   "Folder of the preference store, install id and analytics queue "
                   "(default: the XDG data folder; headless: a fresh temporary folder, "
                   "removed at exit)")
        ->type_name("DIR");
    app.add_option("--scene", options.scene, "Open this scene instead of the start-up scene")
        ->type_name("NAME");
    app.add_option("--level", raw.level, "Level to play, stored before the gameplay scene starts")
        ->type_name("N");
    app.add_option("--delete-level", raw.deleteLevel,
                   "Erase-mode level to play, stored before the erase-mode scene starts")
        ->type_name("N");
    app.add_option("--seed", raw.seed, "Seed of the random generator")->type_name("N");
    app.add_flag("--offline", options.offline, "Behave as if there were no internet connection");
    app.add_option("--settings", options.settingsFile, "Settings file")->type_name("FILE");
    app.add_option("--window", raw.window,
                   "Window size in pixels (default: portrait, fitted to the display; "
                   "1080x1920 when headless)")
        ->type_name("WxH");
    app.add_flag("--fullscreen", options.fullscreen, "Open full screen (window runs; F11 toggles)");
    app.add_option("--script", options.scriptFile,
                   "Script of timed input and checks to run (needs --headless; the files it "
                   "writes, such as screenshots, go where it says, relative to the current folder)")
        ->type_name("FILE");
    app.add_option("--max-seconds", raw.maxSeconds,
                   "End the run after this many seconds (simulated when headless, real in a "
                   "window)")
        ->type_name("S");
    app.add_option("--analytics-log", options.analyticsLog,
                   "Also write every analytics call to this file, one JSON line each")
        ->type_name("FILE");
    app.add_flag("--autoplay", options.autoplay,
                 "Play each level's authored solution, headless or in a window (a demo)");
    app.add_flag("--overlay", options.overlay,
                 "Draw each level's checkpoints, walls, answers, targets, erasable areas and hint "
                 "markers over its art (for level design)");
    app.set_version_flag("--version", std::string("riddlebox ") + Constant::VERSION,
                         "Print the version and exit");

    const auto failure = [](const std::string& message) {
        return CommandLineResult{std::nullopt, 2, "riddlebox: " + message};
    };
    // The help and version requests and ArgumentMismatch all derive from ParseError, so the
    // general handler has to come last; otherwise --help would end as an error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return CommandLineResult{std::nullopt, 0, app.help()};
    } catch (const CLI::CallForVersion& version) {
        return CommandLineResult{std::nullopt, 0, version.what()};
    } catch (const CLI::ArgumentMismatch& error) {
        return failure(MissingValueMessage(app, error.what()));
    } catch (const CLI::ParseError& error) {
        return failure(error.what());
    }
    try {
        // In "--data-dir --level 3" the 3 is a leftover word, so checking extras first would
        // complain about '3' and hide the missing folder.
        RejectFlagsTakenAsValues(app);
        RejectExtras(app);
        CheckValues(app, raw, options);
    } catch (const BadFlag& bad) {
        return failure(bad.message);
    }
    return CommandLineResult{std::move(options), 0, {}};
}
