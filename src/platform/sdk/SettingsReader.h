/*
 * Reads typed values out of one JSON object into variables that already hold their defaults. Each
 * read goes through Take, which notes the key as known, and a value of the wrong type or range
 * adds a problem and leaves the variable untouched. WarnUnknown compares the object with the noted
 * keys, so it belongs after the last read.
 */
#pragma once
#include <nlohmann/json.hpp>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Debug.h"

// One section of the settings file (the top level, or "ads", "remoteConfig", ...): reads its
// keys, remembering every problem and which keys it did not know. The services read theirs and
// the application its own (app/RunSettings) through it.
class SettingsReader final {
public:
    using json = nlohmann::json;

    // Keeps references to object and problems, so both must outlive the reader; the prefix, such
    // as "ads.", puts the full key path into messages.
    SettingsReader(const json& object, std::string prefix, std::vector<std::string>& problems)
        : _object(object), _prefix(std::move(prefix)), _problems(problems) {}

    // Both bounds are inclusive, and whole numbers are accepted as well as fractions.
    void Number(const char* key, double& out, double low, double high) {
        const json* value = Take(key);
        if (!value) return;
        if (!value->is_number()) return Fail(key, "expected a number");
        double v = value->get<double>();
        if (v < low || v > high)
            return Fail(key, "expected a number from " + Text(low) + " to " + Text(high));
        out = v;
    }
    void Integer(const char* key, int& out, int low) {
        const json* value = Take(key);
        if (!value) return;
        // The type test comes first because get throws on a string or an object. A value written
        // 50.0 is a float and is refused; the upper limit keeps the later conversion within int.
        if (!value->is_number_integer() || value->get<long long>() < low ||
            value->get<long long>() > 1'000'000'000)
            return Fail(key, "expected a whole number of at least " + std::to_string(low));
        out = value->get<int>();
    }
    void Unsigned(const char* key, unsigned& out) {
        const json* value = Take(key);
        if (!value) return;
        // The parser stores -1 as a signed number, so the type test already refuses it.
        if (!value->is_number_unsigned() || value->get<unsigned long long>() > 0xffffffffull)
            return Fail(key, "expected a non-negative whole number");
        out = value->get<unsigned>();
    }
    void String(const char* key, std::string& out, bool (*valid)(const std::string&) = nullptr,
                const char* expected = "expected a string") {
        const json* value = Take(key);
        if (!value) return;
        // The validator sees only real strings; without one, any string passes, even an empty one.
        if (!value->is_string() || (valid && !valid(value->get<std::string>())))
            return Fail(key, expected);
        out = value->get<std::string>();
    }
    const json* Section(const char* key) {
        const json* value = Take(key);
        if (value && !value->is_object()) {
            Fail(key, "expected an object");
            return nullptr;
        }
        return value;
    }
    // Unknown keys are most likely typos: worth a warning, not worth refusing the file.
    void WarnUnknown(const std::string& file) const {
        // These warnings do not join the problems list, so an unknown key alone leaves the load
        // successful.
        for (auto it = _object.begin(); it != _object.end(); ++it)
            if (!_known.contains(it.key()))
                Debug::LogWarning("settings " + file + ": unknown key '" + _prefix + it.key() +
                                  "' ignored");
    }

private:
    // The key is noted even when absent or later refused, so a bad value is not reported as
    // unknown too. An explicit JSON null is found, not missing, and then fails the type check.
    const json* Take(const char* key) {
        _known.insert(key);
        auto it = _object.find(key);
        return it == _object.end() ? nullptr : &*it;
    }
    void Fail(const char* key, const std::string& what) {
        _problems.push_back(_prefix + key + ": " + what);
    }
    // With %g the limits read as "0.1" and "3600", where std::to_string would print "3600.000000".
    static std::string Text(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }

    const json& _object;
    std::string _prefix;
    std::vector<std::string>& _problems;
    std::set<std::string> _known;
};
