#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One line of a headless script, as parsed; the headless loop carries it out. The language is
// fixed by docs/scripts.md and outside tools write it, so keep the two in step.
enum class ScriptVerb {
    Down,
    Move,
    Up,
    Tap,
    Path,
    Click,
    KeyBack,
    Type,
    Pause,
    Resume,
    Quit,
    Screenshot,
    Prefs,
    Autoplay,
    ExpectPref,
    ExpectPrefAbsent,
    ExpectLog,
    ExpectEvent,
    ExpectActive,
    ExpectActiveAbsent,
    ExpectField,
    ExpectSound
};

// Window pixels (top-left origin, y down, on the 1080 x 1920 headless window) unless `world`, in
// which case world units of the main camera.
struct ScriptPoint {
    double x = 0, y = 0;
    bool world = false;

    friend bool operator==(const ScriptPoint&, const ScriptPoint&) = default;
};

// The `{}` on the class members keep designated initialisers free of -Wmissing-field-initializers.
struct ScriptAction {
    int line = 0;     // 1-based line in the file
    double time = 0;  // simulated real seconds since start
    ScriptVerb verb{};
    std::vector<ScriptPoint> points{};  // down/move/tap: one; path: two or more
    double duration = 0;  // path, seconds, positive; autoplay: each stroke's duration (0: own)
    int index = 0;        // autoplay variant|wrong K: the stroke number, from 1
    // click NAME, screenshot FILE, autoplay variant|wrong, expect pref KEY, expect event NAME,
    // expect active NAME, expect field COMPONENT.FIELD (the whole "COMPONENT.FIELD")
    std::string name{};
    // type TEXT, expect log TEXT, expect pref VALUE, expect field VALUE: the rest of the line
    // as written, inner spacing kept
    std::string text{};
    std::vector<std::pair<std::string, std::string>> params{};  // expect event, in script order
    bool flag = false;                                          // expect active true|false

    friend bool operator==(const ScriptAction&, const ScriptAction&) = default;
};

// The action's words as a script writes them ("down", "key back", "expect field"), for
// messages. Both forms of `expect pref` read "expect pref".
std::string_view ToString(ScriptVerb verb);
