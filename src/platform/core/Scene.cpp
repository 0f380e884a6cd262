#include "platform/core/Scene.h"
#include "platform/core/SceneGraph.h"

#include <algorithm>
#include <optional>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace {
struct Scenes {
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    std::optional<std::string> pending;
    SceneLoader loader;
    // Roots of unloaded scenes: already destroyed and notified, freed at the end of the frame
    // because the frame's sweep (or the routine that loaded a scene) may still point into them.
    std::vector<std::unique_ptr<GameObject>> graveyard;
};
Scenes& State() {
    // Never destroyed: tearing scenes down from a static destructor would run game callbacks
    // after the statics they use are gone. Shutdown calls SceneManager::Reset instead.
    static Scenes* scenes = new Scenes;
    return *scenes;
}
}  // namespace

Scene::Scene(std::string sceneName) : name(std::move(sceneName)) {}

Scene::~Scene() {
    DestroyAll();
}

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
    SceneGraph::SetSceneRoot(*root, this);
    _roots.push_back(std::move(root));
    SceneGraph::StructureChanged();
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* root) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& r) { return r.get() == root; });
    if (it == _roots.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _roots.erase(it);
    SceneGraph::SetSceneRoot(*owned, nullptr);
    SceneGraph::StructureChanged();
    return owned;
}

void Scene::DestroyAll() {
    std::vector<std::unique_ptr<GameObject>> doomed;
    doomed.swap(_roots);
    _dirty = false;
    SceneGraph::StructureChanged();
    // Everything reads as destroyed before the first OnDisable runs.
    std::vector<GameObject*> roots;
    for (auto& root : doomed) {
        GameObject::Destroy(root.get());
        roots.push_back(root.get());
    }
    SceneGraph::DeliverDestroy(roots);
    auto& graveyard = State().graveyard;
    for (auto& root : doomed) graveyard.push_back(std::move(root));
}

void Scene::RemoveDestroyed() {
    if (!_dirty) return;
    _dirty = false;
    // Cut everything out first, in hierarchy order, then notify: callbacks see a tree that no
    // longer holds anything destroyed.
    std::vector<SceneGraph::Removed> removed;
    std::vector<std::unique_ptr<GameObject>> kept;
    kept.reserve(_roots.size());
    for (auto& root : _roots) {
        if (root->IsDestroyed()) {
            removed.push_back(SceneGraph::Removed{std::move(root), nullptr});
        } else {
            SceneGraph::CutDestroyed(*root, removed);
            kept.push_back(std::move(root));
        }
    }
    _roots.swap(kept);
    SceneGraph::StructureChanged();
    for (auto& r : removed) r.Deliver();
}

Scene& SceneManager::activeScene() {
    return *State().active;
}

Scene& SceneManager::persistentScene() {
    return *State().persistent;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    return {State().active.get(), State().persistent.get()};
}

void SceneManager::LoadScene(const std::string& name) {
    State().pending = name;
}

bool SceneManager::HasPendingLoad() {
    return State().pending.has_value();
}

void SceneManager::SetLoader(SceneLoader loader) {
    State().loader = std::move(loader);
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    Scenes& s = State();
    std::vector<std::unique_ptr<GameObject>> roots;
    if (!s.loader || !s.loader(name, roots)) {
        Debug::LogError("Scene '" + name + "' could not be loaded");
        return false;
    }
    s.active->DestroyAll();
    s.active->name = name;
    for (auto& root : roots) SceneGraph::AttachBuilt(std::move(root), nullptr, s.active.get());
    return true;
}

void SceneManager::ProcessPendingLoad() {
    Scenes& s = State();
    if (!s.pending) return;
    std::string name = *s.pending;
    s.pending.reset();
    LoadSceneNow(name);
}

void SceneManager::FreeUnloaded() {
    // Freeing may run destructors that unload more; take the list first.
    std::vector<std::unique_ptr<GameObject>> freeing;
    freeing.swap(State().graveyard);
}

void SceneManager::Reset() {
    Scenes& s = State();
    s.pending.reset();
    s.active->DestroyAll();
    s.active->name = "Untitled";
    s.persistent->DestroyAll();
    FreeUnloaded();
}
