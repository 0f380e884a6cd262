/*
 * Turns JSON clips into curves of timed keys and writes their values onto a tree of objects. Load
 * reads a document, Parse checks it through ReadCurve and ReadValue, and the result is cached by
 * path. For playback, ClipTime maps elapsed time into the clip, and Apply samples each curve and
 * writes to the object its path names. Each value travels as four floats, and the curve's property
 * decides which of them are used. One bad key rejects the whole clip.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/assets/FieldTraits.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/ColorTarget.h"

namespace {
using Property = AnimationClip::Property;

bool PropertyNamed(const std::string& name, Property& out) {
    static const std::map<std::string, Property> names{{"localPosition", Property::LocalPosition},
                                                       {"localScale", Property::LocalScale},
                                                       {"localRotation", Property::LocalRotation},
                                                       {"color", Property::Color},
                                                       {"active", Property::Active}};
    auto it = names.find(name);
    // An unknown name leaves out untouched, so the caller must check the result.
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

// One key value as four floats; vectors keep z (position 0, scale 1) when only x, y are given.
std::string ReadValue(const nlohmann::json& j, Property property, std::array<float, 4>& out) {
    LoadContext ctx;
    switch (property) {
        case Property::LocalPosition:
        case Property::LocalScale: {
            if (!j.is_array() || j.size() < 2 || j.size() > 3)
                return "expected [x, y] or [x, y, z]";
            for (const auto& n : j)
                if (!JsonFitsFloat(n)) return "expected [x, y] or [x, y, z]";
            // A missing z must not flatten the object: the scale [2, 3] is read as 2, 3, 1, while
            // the position [2, 3] is read as 2, 3, 0.
            float z = property == Property::LocalScale ? 1.f : 0.f;
            out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : z, 0};
            return {};
        }
        case Property::LocalRotation:
            if (!JsonFitsFloat(j)) return "expected degrees";
            out = {j.get<float>(), 0, 0, 0};
            return {};
        case Property::Color: {
            Color c;
            std::string error = FieldTraits<Color>::Load(j, c, ctx);
            out = {c.r, c.g, c.b, c.a};
            return error;
        }
        case Property::Active:
            if (!j.is_boolean()) return "expected true or false";
            out = {j.get<bool>() ? 1.f : 0.f, 0, 0, 0};
            return {};
    }
    return "unknown property";
}

// Fills the curve and returns an empty string, or returns the first problem as text for Parse to
// prefix with the curve number. The property is read before the keys because it decides what form
// a key value takes.
std::string ReadCurve(const nlohmann::json& j, AnimationClip::Curve& curve) {
    if (!j.is_object()) return "expected an object";
    if (j.contains("path") && !j["path"].is_string()) return "\"path\" must be a string";
    // An empty path makes Apply use the root object itself.
    curve.path = j.value("path", "");
    if (!j.contains("property") || !j["property"].is_string())
        return "needs a \"property\" (localPosition, localScale, localRotation, color, active)";
    if (!PropertyNamed(j["property"].get<std::string>(), curve.property))
        return "unknown property '" + j["property"].get<std::string>() + "'";
    // An empty list is refused because Parse and Sample read the first and last key without
    // checking.
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        return "needs a non-empty \"keys\" list";
    for (std::size_t i = 0; i < j["keys"].size(); ++i) {
        const auto& k = j["keys"][i];
        if (!k.is_array() || k.size() != 2 || !JsonFitsFloat(k[0]) || k[0].get<float>() < 0)
            return "key " + std::to_string(i) + ": expected [time, value] with time >= 0";
        AnimationClip::Key key;
        key.time = k[0].get<float>();
        if (std::string e = ReadValue(k[1], curve.property, key.value); !e.empty())
            return "key " + std::to_string(i) + ": " + e;
        curve.keys.push_back(key);
    }
    // The sort is stable so keys with equal times keep their written order, which allows a jump:
    // with values 0 and then 5 both at 1 second, the curve runs to 0 and is 5 from 1 second on.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return {};
}

// Needs sorted, non-empty keys, as ReadCurve leaves them. Times outside the keys hold the first or
// last value.
std::array<float, 4> Sample(const AnimationClip::Curve& curve, float time) {
    const auto& keys = curve.keys;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The two returns above ensure there is such a key and
    // one before it, so next - 1 is valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationClip::Key& k) { return t < k.time; });
    const auto& b = *next;
    const auto& a = *(next - 1);
    // On and off cannot be blended, so the earlier key holds until the next one is reached.
    if (curve.property == Property::Active) return a.value;
    float span = b.time - a.time;
    // With keys 0 at 1 second and 10 at 3 seconds, time 1.5 gives f = 0.25 and the value 2.5.
    float f = span > 0 ? (time - a.time) / span : 1.f;
    std::array<float, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
    return out;
}

void Write(GameObject& object, Property property, const std::array<float, 4>& v) {
    Transform& t = object.transform;
    switch (property) {
        case Property::LocalPosition:
            t.localPosition = {v[0], v[1], v[2]};
            break;
        case Property::LocalScale:
            t.localScale = {v[0], v[1], v[2]};
            break;
        case Property::LocalRotation:
            t.localRotation = v[0];
            break;
        case Property::Color:
            // Colours every live component that is a ColorTarget, so an object with several is
            // tinted as a whole.
            for (auto& c : object.components())
                if (auto* target = dynamic_cast<ColorTarget*>(c.get()); target && !c->IsDestroyed())
                    target->SetColor({v[0], v[1], v[2], v[3]});
            break;
        case Property::Active:
            // Turns the 1 or 0 stored by ReadValue back into a flag.
            object.SetActive(v[0] > 0.5f);
            break;
    }
}

std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& Cache() {
    // std::less<> lets Load search with a string_view without building a string first.
    static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::Parse(const nlohmann::json& document,
                                                          std::string name, std::string& error) {
    error.clear();
    if (!document.is_object()) {
        error = "a clip must be one JSON object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    if (document.contains("loop")) {
        if (!document["loop"].is_boolean()) {
            error = "\"loop\" must be true or false";
            return nullptr;
        }
        clip->loop = document["loop"].get<bool>();
    }
    // A clip without curves is accepted: it moves nothing but can still have a length.
    const auto curves = document.value("curves", nlohmann::json::array());
    if (!curves.is_array()) {
        error = "\"curves\" must be a list";
        return nullptr;
    }
    float lastKey = 0;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        Curve curve;
        if (std::string e = ReadCurve(curves[i], curve); !e.empty()) {
            error = "curve " + std::to_string(i) + ": " + e;
            return nullptr;
        }
        // The keys are sorted by now, so the last one is the curve's latest.
        lastKey = std::max(lastKey, curve.keys.back().time);
        clip->curves.push_back(std::move(curve));
    }
    // By default the clip lasts until the latest key of its longest curve: curves ending at 1.2
    // and 2 seconds give 2.
    clip->length = lastKey;
    // A given length wins over the keys: a shorter one cuts them off, a longer one holds the last
    // values or delays the loop.
    if (document.contains("length")) {
        if (!JsonFitsFloat(document["length"]) || document["length"].get<float>() < 0) {
            error = "\"length\" must be a number of seconds >= 0";
            return nullptr;
        }
        clip->length = document["length"].get<float>();
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view path) {
    auto& cache = Cache();
    // A hit can be a null clip from an earlier failure, so callers must check the result.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const AnimationClip> clip;
    std::string file = std::string(path) + ".json";
    if (auto doc = Resources::LoadJson(file)) {
        std::string error;
        clip = Parse(*doc, std::string(path), error);
        if (!clip) Debug::LogError(file + ": " + error);
    } else if (Resources::FindFile(file).empty()) {
        Debug::LogError("animation clip '" + std::string(path) + "' not found (" + file + ")");
    }
    cache.emplace(std::string(path), clip);  // a missing clip is reported once
    return clip;
}

void AnimationClip::ClearCache() {
    // Clips still held through a shared_ptr elsewhere stay alive; the next Load of a path reads
    // its file again.
    Cache().clear();
}

float AnimationClip::ClipTime(float stateTime) const {
    // Also keeps fmod from dividing by zero, which would give NaN.
    if (length <= 0) return 0;
    if (!loop) return std::min(stateTime, length);
    // With a length of 2, a state time of 5 gives 1 when looping and 2 when not.
    return std::fmod(stateTime, length);
}

void AnimationClip::Apply(GameObject& root, float clipTime) const {
    // Curves are written in order, so of two that drive the same property of one object the later
    // one shows. Paths that lead to no object are skipped.
    for (const Curve& curve : curves) {
        GameObject* object = curve.path.empty() ? &root : root.FindChild(curve.path);
        if (object && !object->IsDestroyed())
            Write(*object, curve.property, Sample(curve, clipTime));
    }
}
