/*
 * Holds the tree in which objects own their children and components, and turns changes of
 * activity, parent and lifetime into component callbacks. Creating and moving objects first
 * settles links and flags and delivers activation last, so callbacks meet a finished tree.
 * Destruction has two stages: Destroy marks the subtree and flags the ancestors, and
 * RemoveDestroyed later follows those flags, cuts the marked parts out and delivers OnDisable and
 * OnDestroy before freeing them. Callbacks may change the tree again, so the delivery loops go by
 * index and recheck state after each call.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Scene.h"

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() {
    // Children are freed first, while this object's own components still exist.
    _children.clear();
    _components.clear();
}

// A child's own _scene is null, see AdoptChild, so the answer has to come from the root.
Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->_parent) root = root->_parent;
    return root->_scene;
}

// Relies on the parent's cached value being current, which is why changes are passed from the top
// down.
void GameObject::RefreshActiveInHierarchy() {
    bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    if (now == _activeInHierarchy) return;  // then no descendant changes either
    _activeInHierarchy = now;
    for (auto& child : _children) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    // Callbacks depend on the effective state before and after, not on the flag. Switching on a
    // child of an inactive parent gives false both times and delivers nothing; its callbacks come
    // when the parent is activated. An object that is not live yet changes flags only.
    bool was = _live && _activeInHierarchy;
    _activeSelf = value;
    RefreshActiveInHierarchy();
    StructureChanged();
    bool now = _live && _activeInHierarchy;
    if (was == now || IsDestroyed()) return;
    if (now)
        DeliverActivation();
    else
        DeliverDeactivation();
}

// Components come before children. One that a callback adds during the loop has been served by
// AddComponent already, and the awoken and enable checks keep it from being served twice when the
// index reaches it.
void GameObject::DeliverActivation() {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->IsDestroyed()) continue;
        if (!c->awoken()) c->RunAwake();
        if (!_activeInHierarchy || IsDestroyed()) return;  // a callback switched us off again
        if (c->enabled() && !c->isEnabledCallbackLive() && !c->IsDestroyed()) c->RunOnEnable();
        if (!_activeInHierarchy || IsDestroyed()) return;
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        GameObject* child = _children[i].get();
        if (child->_activeSelf && !child->IsDestroyed()) child->DeliverActivation();
        if (!_activeInHierarchy || IsDestroyed()) return;
    }
}

void GameObject::DeliverDeactivation() {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->isEnabledCallbackLive()) c->RunOnDisable();
        // Done for disabled components as well, since disabling does not stop their routines.
        c->StopAllCoroutines();
        if (_activeInHierarchy) return;  // a callback switched us on again
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        GameObject* child = _children[i].get();
        // A child that is itself inactive was already off, so its subtree has nothing to hear.
        if (child->_activeSelf) child->DeliverDeactivation();
        if (_activeInHierarchy) return;
    }
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (auto& child : _children) child->CollectSubtree(out);
}

void GameObject::DeliverDestroy() {
    DeliverDestroy(std::vector<GameObject*>{this});
}

void GameObject::DeliverDestroy(const std::vector<GameObject*>& roots) {
    // Nothing in the subtrees is freed while the callbacks run, so the snapshot stays valid;
    // whatever a callback adds to them is born destroyed and has no callbacks to receive.
    std::vector<GameObject*> subtree;
    for (GameObject* root : roots) root->CollectSubtree(subtree);
    // OnDisable goes through all the subtrees before the first OnDestroy, so no object is told of
    // its destruction while another here still counts as enabled. The live flag falls last, once
    // the callbacks are over.
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->_components.size(); ++i)
            if (Component* c = o->_components[i].get(); c->isEnabledCallbackLive())
                c->RunOnDisable();
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->_components.size(); ++i) o->_components[i]->RunOnDestroy();
    for (GameObject* o : subtree) o->_live = false;
    StructureChanged();
}

void GameObject::Removed::Deliver() {
    if (object) {
        object->DeliverDestroy();
    } else if (component) {
        if (component->isEnabledCallbackLive()) component->RunOnDisable();
        component->RunOnDestroy();
    }
}

void GameObject::SetLiveRecursive(bool live) {
    _live = live;
    for (auto& child : _children) child->SetLiveRecursive(live);
    StructureChanged();
}

// Makes the whole subtree read as destroyed at once, without a callback and without freeing
// anything.
void GameObject::MarkSubtreeDestroyed() {
    MarkDestroyed();
    for (auto& c : _components) c->MarkComponentDestroyed();
    for (auto& child : _children) child->MarkSubtreeDestroyed();
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    object->MarkSubtreeDestroyed();
    object->_pendingRemoval = true;
    // CutDestroyed descends only into flagged objects, so the trail must reach the root.
    // Destroying B in Root/A/B flags B, A and Root, and a sibling branch without the flag is
    // skipped.
    for (GameObject* up = object->_parent; up; up = up->_parent) up->_pendingRemoval = true;
    if (Scene* s = object->scene()) s->MarkDirty();
    StructureChanged();
}

void GameObject::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    component->MarkComponentDestroyed();
    StructureChanged();
    GameObject* owner = component->gameObject();
    if (!owner) return;
    // The trail starts at the owner itself, because its own component list has to be cut.
    for (GameObject* up = owner; up; up = up->_parent) up->_pendingRemoval = true;
    if (Scene* s = owner->scene()) s->MarkDirty();
}

void GameObject::CutDestroyed(std::vector<Removed>& out) {
    if (!_pendingRemoval) return;
    // Cleared before any callback runs, so a Destroy made from OnDestroy can set it again for the
    // next removal.
    _pendingRemoval = false;
    StructureChanged();
    std::vector<std::unique_ptr<Component>> keptComponents;
    for (auto& c : _components) {
        if (c->IsDestroyed())
            out.push_back(Removed{nullptr, std::move(c)});
        else
            keptComponents.push_back(std::move(c));
    }
    _components.swap(keptComponents);
    std::vector<std::unique_ptr<GameObject>> keptChildren;
    for (auto& child : _children) {
        if (child->IsDestroyed()) {
            // Moved out whole: whatever was destroyed deeper inside goes with it and needs no
            // entry of its own.
            out.push_back(Removed{std::move(child), nullptr});
        } else {
            child->CutDestroyed(out);
            keptChildren.push_back(std::move(child));
        }
    }
    _children.swap(keptChildren);
}

void GameObject::RemoveDestroyed() {
    // Owns the cut parts until every callback has run; they are freed when this vector goes out of
    // scope.
    std::vector<Removed> removed;
    CutDestroyed(removed);
    for (Removed& r : removed) r.Deliver();
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->Attach(this);
    _components.push_back(std::move(component));
    StructureChanged();
    if (IsDestroyed()) {
        raw->MarkComponentDestroyed();  // dies with its object, never awakes
        return raw;
    }
    // On an inactive or not yet live object Awake waits for DeliverActivation. Awake itself may
    // switch the object off, destroy the component or cause OnEnable to run, hence the second
    // round of checks.
    if (_live && _activeInHierarchy) {
        raw->RunAwake();
        if (raw->enabled() && _activeInHierarchy && !raw->IsDestroyed() &&
            !raw->isEnabledCallbackLive())
            raw->RunOnEnable();
    }
    return raw;
}

// Hands ownership to the caller, who must put the object back somewhere or it is freed. Returns
// null for an object with neither parent nor scene. No callbacks are sent.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    std::unique_ptr<GameObject> owned;
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](auto& c) { return c.get() == this; });
        assert(it != siblings.end());
        owned = std::move(*it);
        siblings.erase(it);
        _parent = nullptr;
    } else if (_scene) {
        owned = _scene->RemoveRoot(this);
    }
    if (owned) {
        RefreshActiveInHierarchy();
        StructureChanged();
    }
    return owned;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    child->_parent = this;
    child->_scene = nullptr;
    GameObject* raw = child.get();
    _children.push_back(std::move(child));
    raw->RefreshActiveInHierarchy();
    StructureChanged();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // The walk begins at newParent itself, so it also catches an object being made its own parent.
    for (GameObject* up = newParent; up; up = up->_parent)
        assert(up != this && "SetParent would make an object its own ancestor");
    // Scene and world values must be read before detaching, since afterwards the old ancestors
    // they depend on are out of reach.
    Scene* home = scene();
    Vector3 worldPos = transform.position();
    float worldRot = transform.rotation();
    Vector3 worldScale = transform.lossyScale();
    bool was = _live && _activeInHierarchy;
    std::unique_ptr<GameObject> self = DetachFromParent();
    if (!self) return;
    if (newParent)
        newParent->AdoptChild(std::move(self));
    else
        (home ? home : &SceneManager::activeScene())->AddRoot(std::move(self));
    if (worldPositionStays) {
        // The local scale is the world scale divided by the parent's: 6 under a parent of 2
        // becomes 3. On an axis where the parent's scale is 0 the world value is kept, which
        // avoids the division.
        Vector3 parentScale = newParent ? newParent->transform.lossyScale() : Vector3::one();
        auto divide = [](float world, float parent) {
            return parent != 0 ? world / parent : world;
        };
        transform.localScale = {divide(worldScale.x, parentScale.x),
                                divide(worldScale.y, parentScale.y),
                                divide(worldScale.z, parentScale.z)};
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
    }
    bool live = newParent ? newParent->_live : true;
    if (live != _live) SetLiveRecursive(live);
    // Under a dying parent the object dies with it, and reads as destroyed at once.
    if (newParent && newParent->IsDestroyed() && !IsDestroyed()) MarkSubtreeDestroyed();
    // The flags on the old ancestors no longer lead here, so the trail is laid again along the new
    // ones.
    if (_pendingRemoval) {
        for (GameObject* up = _parent; up; up = up->_parent) up->_pendingRemoval = true;
        if (Scene* s = scene()) s->MarkDirty();
    }
    // Only the end states are compared, so a move from one active parent to another sends neither
    // OnDisable nor OnEnable.
    bool now = _live && _activeInHierarchy;
    if (was != now && !IsDestroyed()) {
        if (now)
            DeliverActivation();
        else
            DeliverDeactivation();
    }
}

std::size_t GameObject::GetSiblingIndex() const {
    if (!_parent && !_scene) return 0;
    const auto& siblings = _parent ? _parent->_children : _scene->roots();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

// Looks for "Panel/Button" one level at a time, inactive children included. The first live match
// at a level is final: if a second "Panel" holds the button, the result is null. An empty path
// gives the object itself.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : at->_children)
            if (child->name == part && !child->IsDestroyed()) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const GameObject* up = _parent; up; up = up->_parent) path = up->name + "/" + path;
    return path;
}

GameObject* GameObject::Create(std::string objectName, GameObject* parent) {
    return AttachBuilt(std::make_unique<GameObject>(std::move(objectName)), parent);
}

// The scene argument counts only without a parent. Under a parent that is not live, the subtree
// stays silent until an ancestor is attached to a live tree.
GameObject* GameObject::AttachBuilt(std::unique_ptr<GameObject> built, GameObject* parent,
                                    Scene* scene) {
    GameObject* raw = built.get();
    bool live;
    if (parent) {
        parent->AdoptChild(std::move(built));
        live = parent->_live;
        if (parent->IsDestroyed()) raw->MarkSubtreeDestroyed();
    } else {
        (scene ? scene : &SceneManager::activeScene())->AddRoot(std::move(built));
        live = true;
    }
    if (live) {
        // The whole subtree is made live before the first Awake, so what a callback adds inside it
        // is activated right away.
        raw->SetLiveRecursive(true);
        if (raw->_activeInHierarchy && !raw->IsDestroyed()) raw->DeliverActivation();
    }
    return raw;
}

namespace {
// Depth first, an object before its children. Skipping an inactive object skips its subtree too,
// so an active child of an inactive parent is not found unless includeInactive is set.
GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view name,
                   bool includeInactive) {
    for (auto& o : objects) {
        if (o->IsDestroyed() || (!includeInactive && !o->activeSelf())) continue;
        if (o->name == name) return o.get();
        if (GameObject* found = FindIn(o->children(), name, includeInactive)) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view objectName) {
    for (Scene* s : SceneManager::LoadedScenes())
        if (GameObject* found = FindIn(s->roots(), objectName, false)) return found;
    return nullptr;
}

GameObject* GameObject::FindIncludingInactive(std::string_view objectName) {
    for (Scene* s : SceneManager::LoadedScenes())
        if (GameObject* found = FindIn(s->roots(), objectName, true)) return found;
    return nullptr;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->_parent) object = object->_parent;
    // By now object is the root, so passing a child moves its entire tree. No callbacks are sent.
    Scene* from = object->_scene;
    Scene& to = SceneManager::persistentScene();
    if (from == &to || !from) return;
    auto moved = from->RemoveRoot(object);
    if (!moved) return;
    to.AddRoot(std::move(moved));
    // An earlier Destroy marked the old scene, so the new one has to be told that removals are
    // waiting.
    if (object->_pendingRemoval) to.MarkDirty();
}
