/*
 * Turns JSON documents into trees of GameObjects and live objects back into such documents.
 * BuildNode works from the top down: it starts from a template or an empty object, applies the
 * document's own values over it, then its components, then its children. References met on the way
 * are queued in the LoadContext and run against a TreeResolver once the tree stands. Bad values
 * inside a document are reported as warnings and skipped, so the rest still loads; only a wrong
 * outermost form fails the build.
 */
#include "platform/assets/ObjectBuilder.h"
#include "platform/core/SceneGraph.h"

#include <algorithm>

#include "platform/assets/Reflection.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace {
// Counts templates within templates, not levels of children.
constexpr int kMaxTemplateNesting = 16;

// Keeps a reference to the caller's vector, which must outlive the resolver. Whatever cannot be
// found gives null, and the queued callback reports it.
class TreeResolver final : public RefResolver {
public:
    // single: paths are relative to roots[0]; otherwise their first name picks a root.
    TreeResolver(const std::vector<GameObject*>& roots, bool single)
        : _roots(roots), _single(single) {}

    GameObject* FindObject(const nlohmann::json& reference) const override {
        if (reference.is_object()) return FindByForm(reference);
        if (!reference.is_string() || _roots.empty()) return nullptr;
        std::string path = reference.get<std::string>();
        if (_single) return path == "." ? _roots[0] : _roots[0]->FindChild(path);
        // With several roots, "Level/Points/P1" picks the root named "Level" and searches it for
        // "Points/P1". The first root of that name decides, even when the rest of the path is not
        // found under it.
        auto slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (GameObject* root : _roots)
            if (root->name == first)
                return slash == std::string::npos ? root : root->FindChild(path.substr(slash + 1));
        return nullptr;
    }

private:
    // {"children": [i, j]} (child indices from the root, written for copies whose names repeat)
    // or {"object": index, "generation": g} (a live object outside the copied subtree).
    GameObject* FindByForm(const nlohmann::json& reference) const {
        if (auto steps = reference.find("children"); steps != reference.end()) {
            if (!steps->is_array() || _roots.empty()) return nullptr;
            // With several roots the first index picks the root: [1, 0] is the first child of the
            // second root. With a single root the indices start at its children, and an empty list
            // means the root itself.
            GameObject* at = _single ? _roots[0] : nullptr;
            for (const auto& step : *steps) {
                if (!step.is_number_unsigned()) return nullptr;
                auto index = step.get<std::size_t>();
                if (!at) {
                    if (index >= _roots.size()) return nullptr;
                    at = _roots[index];
                    continue;
                }
                if (index >= at->childCount()) return nullptr;
                at = at->GetChild(index);
            }
            return at;
        }
        auto object = reference.find("object");
        auto generation = reference.find("generation");
        if (object == reference.end() || generation == reference.end() ||
            !object->is_number_unsigned() || !generation->is_number_unsigned())
            return nullptr;
        ObjectId id{object->get<std::uint32_t>(), generation->get<std::uint32_t>()};
        // The cast gives null when the id belongs to an object of another kind.
        return dynamic_cast<GameObject*>(Object::Resolve(id));
    }

    const std::vector<GameObject*>& _roots;
    bool _single;
};

// Touches only the fields the document names; others keep their defaults or the values a template
// gave them. A bad field costs a warning and the loop goes on.
void ApplyComponentFields(Component& component, const TypeInfo& info, const nlohmann::json& doc,
                          LoadContext& ctx) {
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        if (key == "enabled") {
            if (it->is_boolean())
                component.SetEnabled(it->get<bool>());
            else
                ctx.Warn(info.name + ".enabled: expected true or false");
            continue;
        }
        const FieldInfo* field = info.FindField(key);
        if (!field) {
            ctx.Warn(info.name + ": unknown field '" + key + "'");
            continue;
        }
        // Set only while the field loads, so that a reference queued by it can copy the name for
        // its later message.
        ctx.field = info.name + "." + key;
        std::string error = field->load(component, *it, ctx);
        ctx.field.clear();
        if (!error.empty()) ctx.Warn(info.name + "." + key + ": " + error);
    }
}

std::unique_ptr<GameObject> BuildNode(const nlohmann::json& doc, LoadContext& ctx, int depth);

std::unique_ptr<GameObject> StartFromTemplate(const std::string& path, LoadContext& ctx,
                                              int depth) {
    // Without this limit a template that includes itself would recurse without end. Depth starts
    // at 0, so 16 nested loads pass and the next one is refused; BuildNode then falls back to an
    // empty object.
    if (depth >= kMaxTemplateNesting) {
        ctx.Warn("templates nest deeper than " + std::to_string(kMaxTemplateNesting) +
                 " levels (a template that includes itself?)");
        return nullptr;
    }
    auto tpl = Resources::Load(path);
    if (!tpl) {
        ctx.Warn("template '" + path + "' not found");
        return nullptr;
    }
    // The nested template resolves its own references against its own root.
    LoadContext inner;
    inner.document = tpl->path + ".json";
    auto built = BuildNode(tpl->document, inner, depth + 1);
    if (!built) return nullptr;
    std::vector<GameObject*> roots{built.get()};
    TreeResolver resolver(roots, true);
    // Must run before returning, because the callbacks refer to inner. It also has to come before
    // the outer document's references: those resolve later, so they override the template's.
    for (auto& resolve : inner.deferred) resolve(resolver);
    ctx.warnings += inner.warnings;
    return built;
}

void BuildComponents(GameObject& object, const nlohmann::json& list, LoadContext& ctx) {
    if (!list.is_array()) {
        ctx.Warn("components: expected a list");
        return;
    }
    // Components that came from a nested template: the document's k-th component of a type
    // overrides the template's k-th one of that type; further ones are added.
    std::vector<Component*> inherited;
    // Taken before anything is added, so a component created by this list is never overridden by a
    // later item. If the template brought one component of a type and the list has two, the first
    // item changes the existing one and the second adds another.
    for (auto& c : object.components()) inherited.push_back(c.get());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& cdoc = list[i];
        auto type = cdoc.is_object() ? cdoc.find("type") : cdoc.end();
        if (!cdoc.is_object() || type == cdoc.end() || !type->is_string()) {
            ctx.Warn("components: item " + std::to_string(i) + " needs a \"type\"");
            continue;
        }
        std::string typeName = type->get<std::string>();
        const TypeInfo* info = ComponentRegistry::Find(typeName);
        if (!info) {
            ctx.Warn("unknown component type '" + typeName + "'");
            continue;
        }
        Component* component = nullptr;
        for (Component*& candidate : inherited)
            if (candidate && candidate->TypeName() == typeName) {
                component = candidate;
                // Clearing the slot marks it as used, so the next item of this type goes on to the
                // following one.
                candidate = nullptr;
                break;
            }
        if (!component) component = object.AddComponent(info->create());
        ApplyComponentFields(*component, *info, cdoc, ctx);
    }
}

// Returns null only when doc is not an object. The depth is passed on unchanged to children and
// grows only inside StartFromTemplate.
std::unique_ptr<GameObject> BuildNode(const nlohmann::json& doc, LoadContext& ctx, int depth) {
    if (!doc.is_object()) {
        ctx.Warn("an object must be a JSON object");
        return nullptr;
    }
    // The path is extended for messages about this node and put back at the end, so that siblings
    // do not pile up in it.
    std::string saved = ctx.objectPath;
    auto nameField = doc.find("name");
    bool named = nameField != doc.end() && nameField->is_string();
    std::string name = named ? nameField->get<std::string>() : std::string("GameObject");
    ctx.objectPath = saved.empty() ? name : saved + "/" + name;
    if (nameField != doc.end() && !named) ctx.Warn("name: expected a string");

    static const char* known[] = {"name",  "tag",        "active",   "position", "rotation",
                                  "scale", "components", "children", "template"};
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
            ctx.Warn("unknown key '" + it.key() + "'");

    std::unique_ptr<GameObject> object;
    if (auto t = doc.find("template"); t != doc.end()) {
        if (t->is_string())
            object = StartFromTemplate(t->get<std::string>(), ctx, depth);
        else
            ctx.Warn("template: expected a resource path");
    }
    // A missing or refused template still yields an object, so the document's own components and
    // children are not lost.
    if (!object) object = std::make_unique<GameObject>(name);
    // Without a name of its own, the object keeps the one from its template.
    if (named) object->name = name;

    // An absent key leaves the target alone, which lets a document override just part of its
    // template. The target's type selects the FieldTraits.
    auto load = [&](const char* key, auto& target) {
        if (auto it = doc.find(key); it != doc.end()) {
            std::string error = FieldTraits<std::decay_t<decltype(target)>>::Load(*it, target, ctx);
            if (!error.empty()) ctx.Warn(std::string(key) + ": " + error);
        }
    };
    load("tag", object->tag);
    load("position", object->transform.localPosition);
    load("rotation", object->transform.localRotation);
    load("scale", object->transform.localScale);
    // Starts from the current state, so an absent or bad "active" sets the same value again.
    bool active = object->activeSelf();
    load("active", active);
    object->SetActive(active);

    if (auto comps = doc.find("components"); comps != doc.end())
        BuildComponents(*object, *comps, ctx);
    // Children are not matched against those of the template, unlike components: each one listed
    // here is built anew and adopted. A child that is not a JSON object is warned about and left
    // out.
    if (auto kids = doc.find("children"); kids != doc.end()) {
        // Walk the list in place: a copy per level made deep trees quadratic in time and memory.
        if (!kids->is_array())
            ctx.Warn("children: expected a list");
        else
            for (const auto& kid : *kids)
                if (auto child = BuildNode(kid, ctx, depth))
                    SceneGraph::AdoptChild(*object, std::move(child));
    }
    ctx.objectPath = saved;
    return object;
}
}  // namespace

std::unique_ptr<GameObject> ObjectBuilder::Build(const nlohmann::json& doc,
                                                 const std::string& document) {
    if (!doc.is_object()) {
        Debug::LogError(document + ": a scene object must be a JSON object");
        return nullptr;
    }
    LoadContext ctx;
    ctx.document = document;
    auto root = BuildNode(doc, ctx, 0);
    std::vector<GameObject*> roots{root.get()};
    TreeResolver resolver(roots, true);
    // The callbacks refer to ctx and to fields inside the tree, so they run here, while both
    // exist. An object may refer to one that was built after it.
    for (auto& resolve : ctx.deferred) resolve(resolver);
    return root;
}

// Returns true even when some entries were skipped; only a value that is not a list fails. Roots
// are appended to out, whose earlier contents are neither cleared nor visible to references.
bool ObjectBuilder::BuildRoots(const nlohmann::json& objects, const std::string& document,
                               std::vector<std::unique_ptr<GameObject>>& out) {
    if (!objects.is_array()) {
        Debug::LogError(document + ": \"objects\" must be a list");
        return false;
    }
    LoadContext ctx;
    ctx.document = document;
    std::vector<GameObject*> roots;
    for (const auto& doc : objects)
        if (auto root = BuildNode(doc, ctx, 0)) {
            // Taken before the move. Moving the unique_ptr leaves the object where it is, so this
            // pointer and the queued references to its fields stay valid.
            roots.push_back(root.get());
            out.push_back(std::move(root));
        }
    TreeResolver resolver(roots, false);
    // Waits until all roots are built, so that objects can refer to each other across roots in
    // either direction.
    for (auto& resolve : ctx.deferred) resolve(resolver);
    return true;
}

namespace {
// Writes the keys that BuildNode reads, with no "template" key: what came from a template is saved
// in full. The same ctx goes down the whole tree, so references stay relative to the object first
// saved, not to the current node.
nlohmann::json SaveNode(const GameObject& object, const SaveContext& ctx) {
    nlohmann::json doc;
    doc["name"] = object.name;
    doc["tag"] = object.tag;
    doc["active"] = object.activeSelf();
    const Transform& t = object.transform;
    doc["position"] = FieldTraits<Vector3>::Save(t.localPosition, ctx);
    doc["rotation"] = t.localRotation;
    doc["scale"] = FieldTraits<Vector3>::Save(t.localScale, ctx);
    nlohmann::json comps = nlohmann::json::array();
    for (auto& c : object.components()) {
        if (c->IsDestroyed()) continue;
        const TypeInfo* info = ComponentRegistry::Of(*c);
        if (!info) continue;  // engine-internal helpers are not copied
        nlohmann::json cdoc{{"type", info->name}, {"enabled", c->enabled()}};
        // Stored under the name by which ApplyComponentFields looks the field up again.
        for (const FieldInfo& f : info->fields) cdoc[f.name] = f.save(*c, ctx);
        comps.push_back(std::move(cdoc));
    }
    doc["components"] = std::move(comps);
    nlohmann::json kids = nlohmann::json::array();
    // Destroyed children are left out here and in SaveReference's count, and the two must agree or
    // index paths would lead to the wrong child.
    for (auto& child : object.children())
        if (!child->IsDestroyed()) kids.push_back(SaveNode(*child, ctx));
    doc["children"] = std::move(kids);
    return doc;
}
}  // namespace

nlohmann::json SaveObject(const GameObject& object) {
    // Makes the object its own reference root, so a reference to it becomes "." and leads to the
    // copy.
    SaveContext ctx{&object};
    return SaveNode(object, ctx);
}
