#pragma once
#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameObject;

// A keyframed animation of one object and its descendants, loaded from assets/Animations/*.json:
//   {"length": 1.0, "loop": false, "curves": [
//     {"path": "", "property": "localScale", "keys": [[0, [1, 1, 1]], [0.5, [1.2, 1.2, 1]]]},
//     {"path": "Star", "property": "color", "keys": [[0, "#FFFFFF"], [1, [1, 1, 1, 0]]]},
//     {"path": "Glow", "property": "active", "keys": [[0, false], [0.3, true]]}]}
// "path" is a child path from the animated object ("" is the object itself). Properties:
// localPosition and localScale ([x, y] or [x, y, z]), localRotation (degrees), color (drives
// every ColorTarget component of the object), active (a step, not interpolated). The others
// interpolate linearly; before the first key a curve holds its first value, after the last its
// last. "length" defaults to the last key time; a looping clip wraps at its length.
class AnimationClip final {
public:
    enum class Property { LocalPosition, LocalScale, LocalRotation, Color, Active };
    struct Key {
        float time = 0;
        std::array<float, 4> value{};
    };
    struct Curve {
        std::string path;
        Property property = Property::LocalPosition;
        std::vector<Key> keys;  // by time
    };

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Curve> curves;

    // Clip from a document; null with the reason in error when it is malformed.
    static std::shared_ptr<const AnimationClip> Parse(const nlohmann::json& document,
                                                      std::string name, std::string& error);
    // "Animations/PointAnimation" -> assets/Animations/PointAnimation.json, parsed once. Null,
    // after one console line, when the file is missing or malformed.
    static std::shared_ptr<const AnimationClip> Load(std::string_view path);
    static void ClearCache();

    // Local clip time for a time since the state began (wrapped or held at the end).
    float ClipTime(float stateTime) const;
    // Writes every curve's value at a clip time into root and its descendants.
    void Apply(GameObject& root, float clipTime) const;
};
