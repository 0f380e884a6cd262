#pragma once
#include <cassert>
#include <cstdint>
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
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);

    GameObject* parent() const { return _parent; }
    Scene* scene() const;
    std::size_t childCount() const { return _children.size(); }
    GameObject* GetChild(std::size_t index) const {
        assert(index < _children.size() && "GetChild index out of range; check childCount()");
        return _children[index].get();
    }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    // Moves this object under another parent (nullptr: a root of its scene), keeping its local
    // transform unless worldPositionStays (then world position, rotation and scale stay).
    // Lifecycle follows the move: OnEnable/OnDisable when the object's activeInHierarchy changes.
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
    // Refs read empty at once; at the frame's end the subtree gets OnDisable (where OnEnable ran),
    // then OnDestroy (where Awake ran), both in hierarchy order, and is freed.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // First active object with that name in the loaded scenes.
    static GameObject* Find(std::string_view name);
    // Any object with that name, active or not.
    static GameObject* FindIncludingInactive(std::string_view name);
    static void DontDestroyOnLoad(GameObject* object);

    // True once the object hangs in a loaded scene: lifecycle callbacks are delivered from then.
    bool live() const { return _live; }

    // Changes whenever objects or components are added, removed, (de)activated or moved; the
    // frame loop reuses its list of components while it stays the same.
    static std::uint64_t structureVersion() { return _structureVersion; }

private:
    // The engine side: reached through SceneGraph (platform/core/SceneGraph.h), which only
    // engine files can include.
    friend class SceneGraph;
    friend class Component;
    friend class Scene;
    // Hangs a detached, fully built subtree under parent (or as a root of scene) and delivers
    // Awake/OnEnable to it in hierarchy order. Under a destroyed parent it is born destroyed.
    static GameObject* AttachBuilt(std::unique_ptr<GameObject> built, GameObject* parent,
                                   Scene* scene = nullptr);
    std::unique_ptr<GameObject> DetachFromParent();
    void AdoptChild(std::unique_ptr<GameObject> child);
    void SetSceneRoot(Scene* scene) { _scene = scene; }

    // A destroyed object (with its subtree) or component, cut out of the tree and awaiting its
    // OnDisable/OnDestroy; freed with this.
    struct Removed {
        std::unique_ptr<GameObject> object;
        std::unique_ptr<Component> component;
        void Deliver();
    };
    // Cuts everything destroyed below this object out of the tree, in hierarchy order, without
    // running any callback.
    void CutDestroyed(std::vector<Removed>& out);
    // Cuts, delivers and frees what was destroyed below this object.
    void RemoveDestroyed();
    void DeliverActivation();
    void DeliverDeactivation();
    // OnDisable to every component of the subtree whose OnEnable ran, then OnDestroy to every
    // awoken one, both in hierarchy order.
    void DeliverDestroy();
    // The same over several subtrees at once (a scene being unloaded).
    static void DeliverDestroy(const std::vector<GameObject*>& roots);
    void SetLiveRecursive(bool live);

    static void StructureChanged() { ++_structureVersion; }

    void MarkSubtreeDestroyed();
    void RefreshActiveInHierarchy();
    void CollectSubtree(std::vector<GameObject*>& out);

    static inline std::uint64_t _structureVersion = 1;

    bool _activeSelf = true;
    bool _activeInHierarchy = true;  // own flag and every ancestor's, kept up to date
    bool _live = false;
    bool _pendingRemoval = false;  // this or a descendant (object or component) was destroyed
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
