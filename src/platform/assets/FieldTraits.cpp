/*
 * Converts vectors, colours and object references between JSON and fields. The vector and colour
 * loaders return an error text, empty on success, and leave the field untouched on failure, so the
 * caller can add the field's name and report it. SaveReference picks one of several forms for a
 * reference, while LoadObjectReference checks only the rough form and queues the rest in the
 * LoadContext. The queued callbacks run later with a RefResolver, once the objects they may point
 * at exist.
 */
#include "platform/assets/FieldTraits.h"

#include <cstdio>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

void LoadContext::Warn(std::string_view what) {
    WarnAt(objectPath, what);
}

void LoadContext::WarnAt(const std::string& path, std::string_view what) {
    ++warnings;
    std::string where = document;
    if (!path.empty()) where += ": " + path;
    Debug::LogWarning(where + ": " + std::string(what));
}

namespace {
// Fills out from the front and can stop halfway, so callers pass a local array and copy it on only
// when the error is empty. Entries past the end of a short list keep what the caller put there,
// which is how defaults work. The array must hold maxCount floats.
std::string LoadFloats(const nlohmann::json& j, float* out, std::size_t minCount,
                       std::size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        return "expected a list of " + std::to_string(minCount) +
               (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers";
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return "expected numbers";
        // 1e39 is a valid double but too large for a float, so the range is checked before the
        // conversion.
        if (!JsonFitsFloat(j[i])) return "number " + j[i].dump() + " is out of range";
        out[i] = j[i].get<float>();
    }
    return {};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string FieldTraits<Vector2>::Load(const nlohmann::json& j, Vector2& v, LoadContext&) {
    float f[2]{};
    std::string error = LoadFloats(j, f, 2, 2);
    if (error.empty()) v = {f[0], f[1]};
    return error;
}

std::string FieldTraits<Vector3>::Load(const nlohmann::json& j, Vector3& v, LoadContext&) {
    float f[3]{v.x, v.y, v.z};  // [x, y] keeps z (a scale's 1, a template's depth)
    std::string error = LoadFloats(j, f, 2, 3);
    if (error.empty()) v = {f[0], f[1], f[2]};
    return error;
}

std::string FieldTraits<Color>::Load(const nlohmann::json& j, Color& v, LoadContext&) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return "expected \"#RRGGBB[AA]\"";
        float parts[4] = {1, 1, 1, 1};
        // The size check above leaves whole pairs only, so s[i + 1] exists. "#FF8000" has pairs at
        // 1, 3 and 5, giving 255, 128 and 0, that is 1, about 0.502 and 0; alpha keeps its 1.
        for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) return "bad hex digit in colour '" + s + "'";
            parts[k] = (hi * 16 + lo) / 255.f;
        }
        v = {parts[0], parts[1], parts[2], parts[3]};
        return {};
    }
    float f[4] = {1, 1, 1, 1};
    std::string error = LoadFloats(j, f, 3, 4);
    if (error.empty()) v = {f[0], f[1], f[2], f[3]};
    return error;
}

namespace {
// The count includes the object itself, hence the test for more than one. Destroyed siblings do
// not count because they are not saved.
bool NameIsShared(const GameObject& object) {
    const GameObject* parent = object.parent();
    if (!parent) return false;
    int same = 0;
    for (auto& sibling : parent->children())
        if (!sibling->IsDestroyed() && sibling->name == object.name) ++same;
    return same > 1;
}
}  // namespace

nlohmann::json SaveReference(const GameObject* target, const SaveContext& ctx) {
    if (!target) return nullptr;
    if (ctx.root) {
        // Inside the saved subtree: a path of names, or of child indices when a name on the way
        // is shared by a sibling (the copy keeps the order of the saved, undestroyed children).
        std::vector<const GameObject*> chain;
        const GameObject* o = target;
        // Ends at the root when target lies inside the subtree, or at null when the parents run
        // out. The chain runs from target upwards, so it is read backwards below.
        for (; o && o != ctx.root; o = o->parent()) chain.push_back(o);
        if (o == ctx.root) {
            if (chain.empty()) return ".";
            bool ambiguous = false;
            for (const GameObject* step : chain) ambiguous = ambiguous || NameIsShared(*step);
            if (!ambiguous) {
                std::string path;
                for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                    path += (path.empty() ? "" : "/") + (*it)->name;
                return path;
            }
            nlohmann::json indices = nlohmann::json::array();
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                // Counts only undestroyed siblings before the step, as the copy will number them:
                // with children A (destroyed), B and B, the second B gets index 1.
                std::size_t index = 0;
                for (auto& sibling : (*it)->parent()->children()) {
                    if (sibling.get() == *it) break;
                    if (!sibling->IsDestroyed()) ++index;
                }
                indices.push_back(index);
            }
            return nlohmann::json{{"children", std::move(indices)}};
        }
    }
    // Outside the saved subtree: the copy points at the same live object.
    ObjectId id = target->GetInstanceId();
    return nlohmann::json{{"object", id.index}, {"generation", id.generation}};
}

std::string LoadObjectReference(const nlohmann::json& j, LoadContext& ctx,
                                std::function<std::string(GameObject*)> assign) {
    if (j.is_null()) {
        assign(nullptr);
        return {};
    }
    if (!j.is_string() && !j.is_object()) return "expected a reference path or null";
    // Where the reference was read, for a message once it is resolved.
    std::string path = ctx.objectPath;
    std::string field = ctx.field.empty() ? std::string() : ctx.field + ": ";
    // The callback holds ctx by reference, and assign usually refers to the field itself, so it
    // must run while both are alive and unmoved. The path and field name are copied because ctx
    // moves on to other objects before then.
    ctx.deferred.push_back(
        [j, assign = std::move(assign), &ctx, path, field](const RefResolver& r) {
            GameObject* found = r.FindObject(j);
            // Called for a missing object too, so that the field is set to null and does not keep
            // an earlier value.
            std::string problem = assign(found);
            if (!found)
                ctx.WarnAt(path, field + "reference " + j.dump() + " points at nothing");
            else if (!problem.empty())
                ctx.WarnAt(path, field + "reference " + j.dump() + " " + problem);
        });
    return {};
}
