#pragma once
#include <optional>
#include <string>

#include "app/LaunchOptions.h"

// `options` is set when the game should run. Otherwise `exitCode` is what main() returns and
// `message` what it prints: 2 with a one-line "riddlebox: ..." error for stderr, or 0 with the
// help text or the version line ("riddlebox 1.0.11") for stdout.
struct CommandLineResult {
    std::optional<LaunchOptions> options;
    int exitCode = 0;
    std::string message;
};

// Reads the flags listed in README.md ("Running by hand"). Values are checked here so that a bad
// one stops the program before anything starts: --level positive, --seed a non-negative 64-bit
// integer,
// --window WIDTHxHEIGHT with positive sizes, --max-seconds positive, and the --script and
// --settings files readable. A flag given twice keeps its last value.
CommandLineResult ParseCommandLine(int argc, const char* const* argv);
