/*
 * Compares a script's expectations with the state of the running program. Check chooses the source
 * by verb: preferences, console lines, analytics records, scene objects, component fields or
 * recorded sounds. An empty result means the expectation holds; a failure carries two texts, what
 * was wanted and what was found. The state is read once, at the call, with no waiting for it to
 * come true.
 */
#include "platform/script/ScriptExpectations.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/assets/Reflection.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/script/ScriptTargets.h"
#include "platform/sdk/analytics/AnalyticsJournal.h"
#include "platform/store/PreferenceStore.h"

namespace {
// Serves both messages and the comparison of array elements. Strings lose their quotes, and %g
// cuts floats to six significant digits, so a stored 0.10000000149 reads 0.1.
std::string JsonAsText(const nlohmann::json& value) {
    if (value.is_number_float()) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", value.get<double>());
        return buffer;
    }
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Numbers compare with a small tolerance (fields are floats); everything else as text.
bool ValueMatches(const nlohmann::json& found, const std::string& expected) {
    if (found.is_number()) {
        char* end = nullptr;
        double want = std::strtod(expected.c_str(), &end);
        // The whole text has to be a number: "3px" stops at the p and an empty text converts
        // nothing, so both are mismatches.
        if (end == expected.c_str() || *end != '\0') return false;
        double have = found.get<double>();
        // The margin is 0.0001 for wanted values up to 1 in size and grows in proportion above
        // that: 500 allows 0.05 either way.
        return std::fabs(have - want) <= 1e-4 * std::max(1.0, std::fabs(want));
    }
    if (found.is_string()) return found.get<std::string>() == expected;
    if (found.is_array() || found.is_object()) {
        // Parsing with exceptions off turns malformed JSON in the script into a mismatch.
        nlohmann::json parsed = nlohmann::json::parse(expected, nullptr, false);
        if (parsed.is_discarded()) return false;
        if (parsed.size() != found.size()) return false;
        if (found.is_array()) {
            // Elements go through the same rules one by one, so numbers inside an array get the
            // tolerance as well.
            for (std::size_t i = 0; i < found.size(); ++i)
                if (!ValueMatches(found[i], JsonAsText(parsed[i]))) return false;
            return true;
        }
        // Objects are compared whole, without the tolerance for numbers.
        return parsed == found;
    }
    // Booleans and null end up here and are matched by their JSON spelling, such as true.
    return found.dump() == expected;
}

// A space leads each pair, so the result can be appended straight to an event's name and is empty
// when there are no pairs.
std::string DescribeParams(const std::vector<std::pair<std::string, std::string>>& params) {
    std::string text;
    for (auto& [k, v] : params) text += " " + k + "=" + v;
    return text;
}
}  // namespace

std::optional<ExpectFailure> ScriptExpectations::Check(const ScriptAction& a) {
    switch (a.verb) {
        case ScriptVerb::ExpectPref:
        case ScriptVerb::ExpectPrefAbsent: {
            // Optional, so that a key stored with an empty value is not mistaken for an absent
            // one.
            std::optional<std::string> found;
            for (auto& [key, value] : PreferenceStore::Entries())
                if (key == a.name) found = value;
            if (a.verb == ScriptVerb::ExpectPrefAbsent) {
                if (!found) return std::nullopt;
                return ExpectFailure{a.name + " absent", a.name + "=" + *found};
            }
            if (!found) return ExpectFailure{a.name + "=" + a.text, a.name + " absent"};
            if (*found == a.text) return std::nullopt;
            return ExpectFailure{a.name + "=" + a.text, a.name + "=" + *found};
        }
        case ScriptVerb::ExpectLog:
            if (Debug::HasLineOrDiagnostic(a.text)) return std::nullopt;
            return ExpectFailure{"console line \"" + a.text + "\"",
                                 Debug::Lines().empty()
                                     ? "no console lines"
                                     : "last line \"" + Debug::Lines().back() + "\""};
        case ScriptVerb::ExpectEvent: {
            int sameName = 0;
            for (const AnalyticsRecord& r : AnalyticsJournal::Records()) {
                if (r.kind != "event" || r.name != a.name) continue;
                // Counted for the failure message alone, to tell an event that never came from one
                // with other parameters.
                ++sameName;
                std::size_t at = 0;
                // The wanted pairs must turn up in the same order, though others may lie between
                // them: a=1 c=3 is met by a=1 b=2 c=3, but not by c=3 a=1. With no pairs wanted,
                // the first event of that name passes.
                for (auto& p : r.params)
                    if (at < a.params.size() && p == a.params[at]) ++at;
                if (at == a.params.size()) return std::nullopt;
            }
            std::string found = sameName ? std::to_string(sameName) + " '" + a.name +
                                               "' event(s) with other parameters"
                                         : "no such event";
            return ExpectFailure{"event " + a.name + DescribeParams(a.params), found};
        }
        case ScriptVerb::ExpectActive: {
            // A name that finds nothing fails either way: a typo must not pass as "inactive".
            std::variant<GameObject*, std::string> found = ScriptTargets::Find(a.name);
            std::string want = a.name + (a.flag ? " active" : " inactive");
            if (auto* missing = std::get_if<std::string>(&found))
                return ExpectFailure{want, *missing};
            bool active = std::get<GameObject*>(found)->activeInHierarchy();
            if (active == a.flag) return std::nullopt;
            return ExpectFailure{want, active ? "active" : "inactive"};
        }
        case ScriptVerb::ExpectActiveAbsent: {
            std::variant<GameObject*, std::string> found = ScriptTargets::Find(a.name);
            // Here the message from a failed lookup is the good outcome; an object that is found
            // fails even when it is inactive.
            if (std::holds_alternative<std::string>(found)) return std::nullopt;
            return ExpectFailure{
                a.name + " absent",
                std::get<GameObject*>(found)->activeInHierarchy() ? "active" : "inactive"};
        }
        case ScriptVerb::ExpectField:
            return CheckField(a);
        case ScriptVerb::ExpectSound:
            return CheckSound(a);
        // Verbs that are not expectations have nothing to fail.
        default:
            return std::nullopt;
    }
}

std::optional<ExpectFailure> ScriptExpectations::CheckField(const ScriptAction& a) {
    // Split at the first dot: "Text.fontSize" gives Text and fontSize, and later dots stay in the
    // field part.
    auto dot = a.name.find('.');
    std::string typeName = a.name.substr(0, dot), field = a.name.substr(dot + 1);
    const TypeInfo* info = ComponentRegistry::Find(typeName);
    if (!info) return ExpectFailure{"a component type " + typeName, "no such type"};
    // A single component of the type is tested; others in the scenes are not tried.
    Component* c = ScriptTargets::FindComponentOfType(*info);
    if (!c) return ExpectFailure{"a " + typeName + " in the loaded scenes", "none"};
    nlohmann::json value = ComponentRegistry::ReadField(*c, field);
    // A null value alone does not prove the name wrong, so the type's field list decides.
    // "enabled" is exempt from that test.
    if (value.is_null() && field != "enabled" && !info->FindField(field))
        return ExpectFailure{typeName + "." + field, "no such field"};
    if (ValueMatches(value, a.text)) return std::nullopt;
    return ExpectFailure{a.name + " " + a.text, JsonAsText(value)};
}

std::optional<ExpectFailure> ScriptExpectations::CheckSound(const ScriptAction& a) {
    RecordingAudioDevice* device = AudioDevice::Recording();
    if (!device) return ExpectFailure{"the recording sound device", "none installed"};
    std::vector<AudioEvent> plays = device->PlaysOf(a.name);
    std::string want = a.name + (a.text.empty() ? "" : " at volume " + a.text);
    double volume = a.text.empty() ? 0 : std::strtod(a.text.c_str(), nullptr);
    // One fitting play is enough, and without a volume any play will do. A wanted 0.5 accepts
    // 0.495 but not 0.52.
    for (const AudioEvent& play : plays)
        if (a.text.empty() || std::fabs(play.volume - volume) <= 0.01) return std::nullopt;
    if (plays.empty()) return ExpectFailure{want + " played", "never played"};
    // Every play was tried, but the message shows only the last one's volume.
    return ExpectFailure{want + " played", "played at volume " + JsonAsText(plays.back().volume)};
}
