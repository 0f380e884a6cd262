#pragma once
#include <optional>
#include <string>

#include "platform/assets/FieldTraits.h"

// A call that UI content makes when the player acts: a reflected operation of a component on a
// target object, with an optional int argument. JSON:
//   {"target": "Canvas/Popup", "component": "GamePlayManager", "operation": "ShowHint", "arg": 3}
// target is a reference path of the document (copies keep pointing right); a path that names
// nothing in the document is looked up among the loaded scenes when the call is made, so a
// binding may name an object of another scene. Without "component" the first component of the
// target having the operation is used; component "GameObject" offers SetActive (arg 0 or 1).
struct UIBinding {
    Ref<GameObject> target;
    std::string targetPath;  // kept when the path named nothing in the document
    std::string component;
    std::string operation;
    std::optional<int> arg;

    // Makes the call; a target, component or operation that cannot be found gives one warning
    // line naming the binding's owner and nothing happens. True when something was called.
    bool Invoke(std::string_view owner) const;
    GameObject* ResolveTarget() const;
};

template <>
struct FieldTraits<UIBinding> {
    static nlohmann::json Save(const UIBinding& v, const SaveContext& ctx);
    static std::string Load(const nlohmann::json& j, UIBinding& v, LoadContext& ctx);
};
