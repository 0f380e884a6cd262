#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/assets/JsonText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeNames.h"

// Resolves a reference path against the document being built ("Points/P1", "." for the root).
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual GameObject* FindObject(const nlohmann::json& reference) const = 0;
};

// State of one document load: where we are (for messages) and what waits for the tree.
struct LoadContext {
    std::string document;    // "Levels/Level3.json" or a scene file
    std::string objectPath;  // object being loaded, for messages
    // Reference fields resolve here once the whole tree exists, in the order they were read.
    std::vector<std::function<void(const RefResolver&)>> deferred;
    int warnings = 0;
    std::string field;  // "LevelManager.points" while a component field loads, for messages
    // One line: "document: object/path: what".
    void Warn(std::string_view what);
    void WarnAt(const std::string& path, std::string_view what);
};

// References into the subtree under root are written as paths relative to it; others as ids.
struct SaveContext {
    const GameObject* root = nullptr;
};

nlohmann::json SaveReference(const GameObject* target, const SaveContext& ctx);

// Enumerations take part by an ADL-visible `ReflectEnum(E)` returning their named values.
template <typename E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <typename E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E e) {
    {ReflectEnum(e)};
};

template <ReflectedEnum E>
std::string_view EnumName(E value) {
    for (const auto& entry : ReflectEnum(E{}))
        if (entry.value == value) return entry.name;
    return {};
}

// How one C++ field type is read from and written to JSON. Specialise for new field types
// (asset handles do) with Save(const T&, const SaveContext&) and
// Load(const json&, T&, LoadContext&) -> error text, empty when it loaded.
template <typename T, typename Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static nlohmann::json Save(const bool& v, const SaveContext&) { return v; }
    static std::string Load(const nlohmann::json& j, bool& v, LoadContext&) {
        if (!j.is_boolean()) return "expected true or false";
        v = j.get<bool>();
        return {};
    }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static nlohmann::json Save(const T& v, const SaveContext&) { return v; }
    static std::string Load(const nlohmann::json& j, T& v, LoadContext&) {
        if (!j.is_number()) return "expected a number";
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) return "expected a whole number";
            const auto max = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
            const auto min = static_cast<std::int64_t>(std::numeric_limits<T>::min());
            bool fits;
            if (j.is_number_unsigned()) {
                fits = j.get<std::uint64_t>() <= max;
            } else {
                std::int64_t n = j.get<std::int64_t>();
                fits = n >= 0 ? static_cast<std::uint64_t>(n) <= max : n >= min;
            }
            if (!fits) return "number " + j.dump() + " is out of range";
        } else if constexpr (sizeof(T) < sizeof(double)) {
            if (!JsonFitsFloat(j)) return "number " + j.dump() + " is out of range";
        }
        v = j.get<T>();
        return {};
    }
};

template <>
struct FieldTraits<std::string> {
    static nlohmann::json Save(const std::string& v, const SaveContext&) { return v; }
    static std::string Load(const nlohmann::json& j, std::string& v, LoadContext&) {
        if (!j.is_string()) return "expected a string";
        v = j.get<std::string>();
        return {};
    }
};

template <ReflectedEnum E>
struct FieldTraits<E> {
    static nlohmann::json Save(const E& v, const SaveContext&) {
        std::string_view name = EnumName(v);
        if (name.empty()) return static_cast<long long>(v);
        return std::string(name);
    }
    static std::string Load(const nlohmann::json& j, E& v, LoadContext&) {
        if (j.is_number_integer()) {
            auto number = j.get<long long>();
            for (const auto& entry : ReflectEnum(E{}))
                if (static_cast<long long>(entry.value) == number) {
                    v = entry.value;
                    return {};
                }
            return "unknown value " + j.dump();
        }
        if (j.is_string()) {
            for (const auto& entry : ReflectEnum(E{}))
                if (entry.name == j.get<std::string>()) {
                    v = entry.value;
                    return {};
                }
            return "unknown value '" + j.get<std::string>() + "'";
        }
        return "expected a name or a number";
    }
};

template <>
struct FieldTraits<Vector2> {
    static nlohmann::json Save(const Vector2& v, const SaveContext&) { return {v.x, v.y}; }
    static std::string Load(const nlohmann::json& j, Vector2& v, LoadContext&);
};

template <>
struct FieldTraits<Vector3> {
    static nlohmann::json Save(const Vector3& v, const SaveContext&) { return {v.x, v.y, v.z}; }
    static std::string Load(const nlohmann::json& j, Vector3& v, LoadContext&);
};

// Colours are [r, g, b, a] in 0..1 or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Color> {
    static nlohmann::json Save(const Color& v, const SaveContext&) { return {v.r, v.g, v.b, v.a}; }
    static std::string Load(const nlohmann::json& j, Color& v, LoadContext&);
};

// Checks the reference's form now and resolves it once the tree is built; assign receives the
// object (null when the path points at nothing) and returns a problem to report, if any.
std::string LoadObjectReference(const nlohmann::json& j, LoadContext& ctx,
                                std::function<std::string(GameObject*)> assign);

template <>
struct FieldTraits<Ref<GameObject>> {
    static nlohmann::json Save(const Ref<GameObject>& v, const SaveContext& ctx) {
        return SaveReference(v.Get(), ctx);
    }
    static std::string Load(const nlohmann::json& j, Ref<GameObject>& v, LoadContext& ctx) {
        return LoadObjectReference(j, ctx, [&v](GameObject* o) -> std::string {
            v = o;
            return {};
        });
    }
};

// A reference to a component is the path of its object; the first component of the type is used.
template <typename T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static nlohmann::json Save(const Ref<T>& v, const SaveContext& ctx) {
        return SaveReference(v ? v->gameObject() : nullptr, ctx);
    }
    static std::string Load(const nlohmann::json& j, Ref<T>& v, LoadContext& ctx) {
        return LoadObjectReference(j, ctx, [&v](GameObject* o) -> std::string {
            v = o ? o->GetComponent<T>() : nullptr;
            if (o && !v) return "has no " + std::string(TypeNameOf(typeid(T)));
            return {};
        });
    }
};

template <typename T>
struct FieldTraits<std::vector<T>> {
    static nlohmann::json Save(const std::vector<T>& v, const SaveContext& ctx) {
        nlohmann::json out = nlohmann::json::array();
        for (const T& item : v) out.push_back(FieldTraits<T>::Save(item, ctx));
        return out;
    }
    static std::string Load(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) return "expected a list";
        // Sized first: deferred references point into the elements, which must not move.
        v.clear();
        v.resize(j.size());
        std::string errors;
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string error = FieldTraits<T>::Load(j[i], v[i], ctx);
            if (!error.empty())
                errors += (errors.empty() ? "item " : "; item ") + std::to_string(i) + ": " + error;
        }
        return errors;
    }
};

// A JSON object of named values, such as notes keyed by a name.
template <typename T>
struct FieldTraits<std::map<std::string, T>> {
    static nlohmann::json Save(const std::map<std::string, T>& v, const SaveContext& ctx) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, item] : v) out[key] = FieldTraits<T>::Save(item, ctx);
        return out;
    }
    static std::string Load(const nlohmann::json& j, std::map<std::string, T>& v,
                            LoadContext& ctx) {
        if (!j.is_object()) return "expected an object";
        v.clear();
        std::string errors;
        for (const auto& [key, value] : j.items()) {
            std::string error = FieldTraits<T>::Load(value, v[key], ctx);
            if (!error.empty()) {
                v.erase(key);
                errors += (errors.empty() ? "'" : "; '") + key + "': " + error;
            }
        }
        return errors;
    }
};
