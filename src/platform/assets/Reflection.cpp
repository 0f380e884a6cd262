/*
 * Keeps one process-wide table of component types, searchable by name and by C++ type, and reaches
 * their fields and operations through it. Registration stores a new entry and hands it back by
 * reference, so that its fields and operations are filled in afterwards. Later lookups go from a
 * component's dynamic type to its entry and from there to the named member, and a miss comes back
 * as null.
 */
#include "platform/assets/Reflection.h"

#include <cassert>

#include "platform/core/TypeNames.h"

namespace {
// `types` owns the entries and both maps point into it. The pointers survive growth of the vector
// because each entry has its own allocation.
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};
// Built on first use, so registrations run by static initialisers of other source files find it
// ready in whatever order they run.
Registry& Types() {
    static Registry registry;
    return registry;
}

// Lets delayed calls name reflected operations of any registered component.
const bool operationFinderInstalled = [] {
    SetOperationFinder([](Component& component, std::string_view name) -> std::function<void()> {
        const TypeInfo* info = ComponentRegistry::Of(component);
        const OperationInfo* op = info ? info->FindOperation(name) : nullptr;
        // An operation registered only in its int form has an empty `call`, so it counts as not
        // found here.
        if (!op || !op->call) return nullptr;
        // The returned function may run after the component is gone, so it holds a Ref and does
        // nothing once that yields null.
        Ref<Component> target(&component);
        auto call = op->call;
        return [target, call] {
            if (Component* c = target.Get()) call(*c);
        };
    });
    return true;
}();
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    auto it = operations.find(operationName);
    return it == operations.end() ? nullptr : &it->second;
}

TypeInfo& ComponentRegistry::Add(std::string name, std::type_index type,
                                 std::function<std::unique_ptr<Component>()> create) {
    (void)operationFinderInstalled;
    Registry& r = Types();
    assert(!r.byName.count(name) && "component type registered twice");
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    info->create = std::move(create);
    TypeInfo* raw = info.get();
    r.types.push_back(std::move(info));
    r.byName[name] = raw;
    r.byType[type] = raw;
    RegisterTypeName(type, name);
    return *raw;
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) {
    auto& byName = Types().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) {
    auto& byType = Types().byType;
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> ComponentRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (auto& t : Types().types) all.push_back(t.get());
    return all;
}

nlohmann::json ComponentRegistry::ReadField(const Component& component, std::string_view field) {
    // Answered before the type lookup, so it works for unregistered component types too.
    if (field == "enabled") return component.enabled();
    const TypeInfo* info = Of(component);
    const FieldInfo* f = info ? info->FindField(field) : nullptr;
    if (!f) return nullptr;
    SaveContext ctx;
    return f->save(component, ctx);
}
