#pragma once
#include <string>
#include <string_view>
#include <vector>

// The game's console: its own short lines ("ad ready", "MaxLevel :2") go to stdout exactly as
// given, one per line, and are kept so headless scripts can `expect log` them. Engine diagnostics
// (warnings about content or environment) go to stderr through LogWarning/LogError, and are kept
// apart, as given (without the "riddlebox error:" prefix), for `expect log` too.
class Debug final {
public:
    Debug() = delete;

    static void Log(std::string_view line);
    static void LogWarning(std::string_view line);
    static void LogError(std::string_view line);
    // Developer detail, off by default: with RIDDLEBOX_DEBUG set in the environment (or
    // SetDebugLines(true)) it goes to stderr as "riddlebox debug: ..." and is kept with the
    // diagnostics; otherwise it is dropped. Never one of the game's console lines.
    static void LogDebug(std::string_view line);
    static bool DebugLinesOn();
    static void SetDebugLines(bool on);

    // Every console line written so far in this process, in order.
    static const std::vector<std::string>& Lines();
    static bool HasLine(std::string_view line);
    // Every warning and error line so far, as given.
    static const std::vector<std::string>& DiagnosticLines();
    // A console line or a diagnostic with exactly this text.
    static bool HasLineOrDiagnostic(std::string_view line);
    static void ClearLines();
    // Unit tests silence stdout while keeping the journal.
    static void SetEcho(bool echo);
};
