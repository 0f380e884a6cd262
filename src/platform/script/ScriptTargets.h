#pragma once
#include <string>
#include <string_view>
#include <variant>

class Component;
class GameObject;
struct TypeInfo;

// Finds what a script line names: an object by its name, or by "COMPONENT.FIELD" where that
// reflected field of the first such component holds a scene object (so a script can say
// `click GamePlayManager.btnNext` the way the game's own code reaches the button).
class ScriptTargets final {
public:
    ScriptTargets() = delete;

    // The object, or why there is none ("no object with that name", "GamePlayManager.btnNext is
    // empty", ...).
    static std::variant<GameObject*, std::string> Find(std::string_view name);
    // True when the name has the COMPONENT.FIELD form with a known component type.
    static bool IsFieldPath(std::string_view name);
    // The first component of the type on an active object, else the first inactive one.
    static Component* FindComponentOfType(const TypeInfo& info);
};
