#pragma once
#include <optional>
#include <string>

#include "platform/script/ScriptAction.h"

// What a failed check expected and what the game had instead, as the failure line prints them.
struct ExpectFailure {
    std::string expected;
    std::string found;
};

// The `expect` lines of a script, checked against the frame that just ran: preferences, console
// lines, analytics events, activity, reflected fields and the recorded sounds.
class ScriptExpectations final {
public:
    ScriptExpectations() = delete;

    // Nothing when the line holds (or is not a check).
    static std::optional<ExpectFailure> Check(const ScriptAction& action);

private:
    static std::optional<ExpectFailure> CheckField(const ScriptAction& action);
    static std::optional<ExpectFailure> CheckSound(const ScriptAction& action);
};
