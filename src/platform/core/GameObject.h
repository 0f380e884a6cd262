#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class Scene;

// A node of the scene graph. Owned by its parent or its scene; everyone else holds Ref<GameObject>.
// Destroy marks the object (Refs read empty at once); the frame's end removes it.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    Transform transform{*this};

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    GameObject* parent() const { return _parent; }
    Scene* scene() const;
    std::size_t childCount() const { return _children.size(); }
    GameObject* GetChild(std::size_t index) const { return _children[index].get(); }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    // Moves this object under another parent (nullptr: a root of its scene), keeping its local
    // transform unless worldPositionStays.
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    std::size_t GetSiblingIndex() const;
    // Descendant by "a/b/c" relative path (inactive ones included), like Transform.Find.
    GameObject* FindChild(std::string_view path) const;
    // Slash-separated names from the scene root, e.g. "Canvas/HintButton".
    std::string Path() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AddComponent(std::move(owned));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) found.push_back(t);
        return found;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Creates an object as a root of the active scene, or under parent when given.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // First active object with that name in the loaded scenes.
    static GameObject* Find(std::string_view name);
    // Any object with that name, active or not.
    static GameObject* FindIncludingInactive(std::string_view name);
    static void DontDestroyOnLoad(GameObject* object);

    // Engine side -----------------------------------------------------------------------------
    // True once the object hangs in a loaded scene: lifecycle callbacks are delivered from then.
    bool live() const { return _live; }
    // Hangs a detached, fully built subtree under parent (or as a root of scene) and delivers
    // Awake/OnEnable to it in hierarchy order.
    static GameObject* AttachBuilt(std::unique_ptr<GameObject> built, GameObject* parent,
                                   Scene* scene = nullptr);
    std::unique_ptr<GameObject> DetachFromParent();
    void AdoptChild(std::unique_ptr<GameObject> child);
    void SetSceneRoot(Scene* scene) { _scene = scene; }
    // Removes objects and components that were destroyed this frame, with OnDisable/OnDestroy.
    void RemoveDestroyed();
    void DeliverActivation();
    void DeliverDeactivation();
    void DeliverDestroy();
    void SetLiveRecursive(bool live);

private:
    void MarkSubtreeDestroyed();

    bool _activeSelf = true;
    bool _live = false;
    bool _pendingRemoval = false;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;  // set on roots only
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

template <typename T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (auto& child : _children)
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (auto& child : _children)
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
    return found;
}
