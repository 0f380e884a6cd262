/*
 * Keeps a call as data and carries it out by name. Load fills the strings and the argument at once
 * and leaves a deferred step to turn the target into an object reference; Invoke then resolves the
 * target, picks a component and runs its reflected operation. Problems during a call become a
 * warning and a false result, while problems during loading come back as a message, with an empty
 * string meaning success.
 */
#include "platform/render/ui/UIBinding.h"

#include "platform/assets/Reflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
// The first segment must equal a root object's name and the rest goes to that root's FindChild:
// "Canvas/Popup" needs a root "Canvas" with "Popup" under it. A root that lacks the child does not
// end the search, since another root may share its name.
GameObject* FindByPath(std::string_view path) {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& root : scene->roots()) {
            if (root->IsDestroyed() || root->name != first) continue;
            if (slash == std::string_view::npos) return root.get();
            if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
        }
    // A bare name that matches no root may still belong to an object deeper down, so it gets a
    // second lookup; a path with a slash does not.
    return slash == std::string_view::npos ? GameObject::FindIncludingInactive(path) : nullptr;
}

std::string Describe(const UIBinding& b) {
    std::string text = b.component;
    if (!text.empty()) text += '.';
    text += b.operation;
    if (b.arg) {
        text += '(';
        text += std::to_string(*b.arg);
        text += ')';
    }
    return text;
}
}  // namespace

GameObject* UIBinding::ResolveTarget() const {
    if (GameObject* live = target.Get()) return live;
    if (!targetPath.empty()) return FindByPath(targetPath);
    return nullptr;
}

bool UIBinding::Invoke(std::string_view owner) const {
    auto warn = [&](const std::string& problem) {
        Debug::LogWarning(std::string(owner) + ": " + Describe(*this) + ": " + problem);
        return false;
    };
    GameObject* object = ResolveTarget();
    if (!object || object->IsDestroyed())
        return warn(targetPath.empty() ? "no target object"
                                       : "no object '" + targetPath + "' in the loaded scenes");
    // Handled before the loop because the target object is not one of its own components.
    if (component == "GameObject") {
        if (operation != "SetActive") return warn("GameObject offers only SetActive");
        // Without an argument the object is switched on, as it is for any value but 0.
        object->SetActive(arg.value_or(1) != 0);
        return true;
    }
    for (auto& c : object->components()) {
        if (c->IsDestroyed()) continue;
        if (!component.empty() && c->TypeName() != component) continue;
        const TypeInfo* info = ComponentRegistry::Of(*c);
        const OperationInfo* op = info ? info->FindOperation(operation) : nullptr;
        if (!op) {
            // Without a component name another component may still offer the operation. With one,
            // the first live component of that type decides, and the search ends here.
            if (component.empty()) continue;
            return warn("no operation '" + operation + "' on " + component);
        }
        // The int form goes first when there is an argument. An operation with only the plain form
        // is still called, without the argument; an int-only operation called without one ends in
        // the warning.
        if (arg && op->callWithInt) {
            op->callWithInt(*c, *arg);
        } else if (op->call) {
            op->call(*c);
        } else {
            return warn("the operation needs an int argument");
        }
        return true;
    }
    return warn(component.empty() ? "no component of '" + object->name + "' has it"
                                  : "'" + object->name + "' has no " + component);
}

nlohmann::json FieldTraits<UIBinding>::Save(const UIBinding& v, const SaveContext& ctx) {
    nlohmann::json out = nlohmann::json::object();
    // A live reference wins over the path, and an unresolved path is written back unchanged so
    // that it survives loading and saving.
    if (GameObject* live = v.target.Get())
        out["target"] = SaveReference(live, ctx);
    else if (!v.targetPath.empty())
        out["target"] = v.targetPath;
    else
        out["target"] = nullptr;
    if (!v.component.empty()) out["component"] = v.component;
    out["operation"] = v.operation;
    if (v.arg) out["arg"] = *v.arg;
    return out;
}

std::string FieldTraits<UIBinding>::Load(const nlohmann::json& j, UIBinding& v, LoadContext& ctx) {
    if (!j.is_object()) return "expected {\"target\", \"component\", \"operation\", \"arg\"}";
    // Cleared first, so keys absent from the JSON end up at their defaults and not at older
    // values.
    v = UIBinding{};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "operation" &&
            it.key() != "arg")
            return "unknown key '" + it.key() + "' in a binding";
    auto op = j.find("operation");
    if (op == j.end() || !op->is_string() || op->get<std::string>().empty())
        return "a binding needs an \"operation\"";
    v.operation = op->get<std::string>();
    if (auto c = j.find("component"); c != j.end()) {
        if (!c->is_string()) return "\"component\" must be a type name";
        v.component = c->get<std::string>();
    }
    if (auto a = j.find("arg"); a != j.end() && !a->is_null()) {
        if (!a->is_number_integer()) return "\"arg\" must be a whole number";
        v.arg = a->get<int>();
    }
    auto target = j.find("target");
    if (target == j.end() || target->is_null()) return {};
    if (!target->is_string() && !target->is_object()) return "\"target\" must be a path";
    if (target->is_string()) v.targetPath = target->get<std::string>();
    // Resolved once the document's tree exists; v stays put (lists are sized before loading).
    ctx.deferred.push_back([&v, reference = *target](const RefResolver& resolver) {
        // Finding nothing is no load error: the path stays for ResolveTarget to search at call
        // time. Once an object is found, the path is cleared and the reference alone names the
        // target.
        if (GameObject* found = resolver.FindObject(reference)) {
            v.target = found;
            v.targetPath.clear();
        }
    });
    return {};
}
