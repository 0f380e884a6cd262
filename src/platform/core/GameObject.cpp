#include "platform/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Scene.h"

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() {
    _children.clear();
    _components.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return true;
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->_parent) root = root->_parent;
    return root->_scene;
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    bool was = _live && activeInHierarchy();
    _activeSelf = value;
    bool now = _live && activeInHierarchy();
    if (was == now || IsDestroyed()) return;
    if (now)
        DeliverActivation();
    else
        DeliverDeactivation();
}

void GameObject::DeliverActivation() {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->IsDestroyed()) continue;
        if (!c->awoken()) c->RunAwake();
        if (!activeInHierarchy() || IsDestroyed()) return;  // a callback switched us off again
        if (c->enabled() && !c->isEnabledCallbackLive()) c->RunOnEnable();
        if (!activeInHierarchy() || IsDestroyed()) return;
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        GameObject* child = _children[i].get();
        if (child->_activeSelf && !child->IsDestroyed()) child->DeliverActivation();
    }
}

void GameObject::DeliverDeactivation() {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->isEnabledCallbackLive()) c->RunOnDisable();
        c->StopAllCoroutines();
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        GameObject* child = _children[i].get();
        if (child->_activeSelf) child->DeliverDeactivation();
    }
}

void GameObject::DeliverDestroy() {
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->DeliverDestroy();
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->isEnabledCallbackLive()) c->RunOnDisable();
        c->RunOnDestroy();
    }
    _live = false;
}

void GameObject::SetLiveRecursive(bool live) {
    _live = live;
    for (auto& child : _children) child->SetLiveRecursive(live);
}

void GameObject::MarkSubtreeDestroyed() {
    MarkDestroyed();
    for (auto& c : _components) c->MarkComponentDestroyed();
    for (auto& child : _children) child->MarkSubtreeDestroyed();
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    object->MarkSubtreeDestroyed();
    object->_pendingRemoval = true;
    for (GameObject* up = object->_parent; up; up = up->_parent) up->_pendingRemoval = true;
    if (Scene* s = object->scene()) s->MarkDirty();
}

void GameObject::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    component->MarkComponentDestroyed();
    GameObject* owner = component->gameObject();
    if (!owner) return;
    for (GameObject* up = owner; up; up = up->_parent) up->_pendingRemoval = true;
    if (Scene* s = owner->scene()) s->MarkDirty();
}

void GameObject::RemoveDestroyed() {
    if (!_pendingRemoval) return;
    _pendingRemoval = false;
    std::vector<std::unique_ptr<GameObject>> doomedChildren;
    std::vector<std::unique_ptr<Component>> doomedComponents;
    for (auto it = _children.begin(); it != _children.end();) {
        if ((*it)->IsDestroyed()) {
            doomedChildren.push_back(std::move(*it));
            it = _children.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _components.begin(); it != _components.end();) {
        if ((*it)->IsDestroyed()) {
            doomedComponents.push_back(std::move(*it));
            it = _components.erase(it);
        } else {
            ++it;
        }
    }
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RemoveDestroyed();
    for (auto& child : doomedChildren) child->DeliverDestroy();
    for (auto& c : doomedComponents) {
        if (c->isEnabledCallbackLive()) c->RunOnDisable();
        c->RunOnDestroy();
    }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->Attach(this);
    _components.push_back(std::move(component));
    if (_live && activeInHierarchy() && !IsDestroyed()) {
        raw->RunAwake();
        if (raw->enabled() && activeInHierarchy() && !raw->IsDestroyed()) raw->RunOnEnable();
    }
    return raw;
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](auto& c) { return c.get() == this; });
        assert(it != siblings.end());
        std::unique_ptr<GameObject> owned = std::move(*it);
        siblings.erase(it);
        _parent = nullptr;
        return owned;
    }
    if (_scene) return _scene->RemoveRoot(this);
    return nullptr;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    child->_parent = this;
    child->_scene = nullptr;
    _children.push_back(std::move(child));
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    for (GameObject* up = newParent; up; up = up->_parent)
        assert(up != this && "SetParent would make an object its own ancestor");
    Scene* home = scene();
    Vector3 worldPos = transform.position();
    float worldRot = transform.rotation();
    bool was = _live && activeInHierarchy();
    std::unique_ptr<GameObject> self = DetachFromParent();
    if (!self) return;
    if (newParent)
        newParent->AdoptChild(std::move(self));
    else
        (home ? home : &SceneManager::activeScene())->AddRoot(std::move(self));
    if (worldPositionStays) {
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
    }
    bool now = _live && activeInHierarchy();
    if (was != now && !IsDestroyed()) {
        if (now)
            DeliverActivation();
        else
            DeliverDeactivation();
    }
    if (_pendingRemoval)
        for (GameObject* up = _parent; up; up = up->_parent) up->_pendingRemoval = true;
}

std::size_t GameObject::GetSiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _scene->roots();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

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

GameObject* GameObject::AttachBuilt(std::unique_ptr<GameObject> built, GameObject* parent,
                                    Scene* scene) {
    GameObject* raw = built.get();
    bool live;
    if (parent) {
        parent->AdoptChild(std::move(built));
        live = parent->_live;
    } else {
        (scene ? scene : &SceneManager::activeScene())->AddRoot(std::move(built));
        live = true;
    }
    if (live) {
        raw->SetLiveRecursive(true);
        if (raw->activeInHierarchy()) raw->DeliverActivation();
    }
    return raw;
}

namespace {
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
    Scene* from = object->_scene;
    Scene& to = SceneManager::persistentScene();
    if (from == &to || !from) return;
    to.AddRoot(from->RemoveRoot(object));
    if (object->_pendingRemoval) to.MarkDirty();
}
