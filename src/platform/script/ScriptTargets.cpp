/*
 * Turns the name in a script line into a live scene object, or into a message saying why there is
 * none. Find first tries the name as COMPONENT.FIELD, and when FieldOwnerType knows no such
 * component it falls back to a search by object name. For a field path it locates a component
 * instance, reads the field as JSON and resolves the object id found there.
 */
#include "platform/script/ScriptTargets.h"

#include <typeindex>
#include <vector>

#include "platform/assets/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
const TypeInfo* FieldOwnerType(std::string_view name) {
    auto dot = name.find('.');
    // Splits at the first dot and needs text on both sides: ".x", "x." and "x" all give null. A
    // dotted name whose first part is no registered component also gives null, so Find still
    // treats it as an object name.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return nullptr;
    return ComponentRegistry::Find(std::string(name.substr(0, dot)));
}
}  // namespace

bool ScriptTargets::IsFieldPath(std::string_view name) {
    return FieldOwnerType(name) != nullptr;
}

Component* ScriptTargets::FindComponentOfType(const TypeInfo& info) {
    Component* inactive = nullptr;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        std::vector<GameObject*> stack;
        // Pushed in reverse because the stack pops from the back, so roots and children are
        // visited in hierarchy order and "first" means topmost.
        for (auto it = scene->roots().rbegin(); it != scene->roots().rend(); ++it)
            stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            // Skipping here, before the children are pushed, leaves out the whole subtree of a
            // destroyed object.
            if (o->IsDestroyed()) continue;
            for (auto& c : o->components())
                if (const Component& component = *c;
                    !c->IsDestroyed() && std::type_index(typeid(component)) == info.type) {
                    if (o->activeInHierarchy()) return c.get();
                    if (!inactive) inactive = c.get();
                }
            for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
                stack.push_back(it->get());
        }
    }
    return inactive;
}

std::variant<GameObject*, std::string> ScriptTargets::Find(std::string_view name) {
    const TypeInfo* info = FieldOwnerType(name);
    if (!info) {
        if (GameObject* o = GameObject::FindIncludingInactive(std::string(name))) return o;
        return std::string("no object with that name");
    }
    std::string field(name.substr(name.find('.') + 1));
    if (!info->FindField(field)) return info->name + "." + field + " is no such field";
    Component* c = FindComponentOfType(*info);
    if (!c) return "no " + info->name + " in the loaded scenes";
    // A reference field saves as the live object's id when no subtree is being copied.
    nlohmann::json value = ComponentRegistry::ReadField(*c, field);
    if (value.is_null()) return std::string(name) + " is empty";
    auto object = value.is_object() ? value.find("object") : value.end();
    auto generation = value.is_object() ? value.find("generation") : value.end();
    if (object == value.end() || generation == value.end() || !object->is_number_unsigned() ||
        !generation->is_number_unsigned())
        return std::string(name) + " does not hold a scene object";
    // The generation goes along with the id for the lookup. A null result fails both casts below
    // and ends in "points at nothing".
    Object* target =
        Object::Resolve(ObjectId{object->get<std::uint32_t>(), generation->get<std::uint32_t>()});
    if (auto* o = dynamic_cast<GameObject*>(target)) return o;
    // The field may refer to a component instead of an object; its owning object is the answer
    // then.
    if (auto* component = dynamic_cast<Component*>(target)) return component->gameObject();
    return std::string(name) + " points at nothing";
}
