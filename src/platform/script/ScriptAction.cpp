/*
 * Maps each verb to its script wording, with no state. The absent forms share the words of their
 * plain forms, so the text does not lead back to a single verb. The views point at string literals
 * and stay valid for the whole run.
 */
#include "platform/script/ScriptAction.h"

std::string_view ToString(ScriptVerb verb) {
    // There is no default case, so compilers that warn about unhandled enumerators can point to a
    // new verb that lacks its words.
    switch (verb) {
        case ScriptVerb::Down:
            return "down";
        case ScriptVerb::Move:
            return "move";
        case ScriptVerb::Up:
            return "up";
        case ScriptVerb::Tap:
            return "tap";
        case ScriptVerb::Path:
            return "path";
        case ScriptVerb::Click:
            return "click";
        case ScriptVerb::KeyBack:
            return "key back";
        case ScriptVerb::Type:
            return "type";
        case ScriptVerb::Pause:
            return "pause";
        case ScriptVerb::Resume:
            return "resume";
        case ScriptVerb::Quit:
            return "quit";
        case ScriptVerb::Screenshot:
            return "screenshot";
        case ScriptVerb::Prefs:
            return "prefs";
        case ScriptVerb::Autoplay:
            return "autoplay";
        case ScriptVerb::ExpectPref:
            return "expect pref";
        case ScriptVerb::ExpectPrefAbsent:
            return "expect pref";
        case ScriptVerb::ExpectLog:
            return "expect log";
        case ScriptVerb::ExpectEvent:
            return "expect event";
        case ScriptVerb::ExpectActive:
        case ScriptVerb::ExpectActiveAbsent:
            return "expect active";
        case ScriptVerb::ExpectField:
            return "expect field";
        case ScriptVerb::ExpectSound:
            return "expect sound";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}
