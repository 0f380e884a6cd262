#include "platform/core/Scene.h"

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
};
Scenes& State() {
    static Scenes scenes;
    return scenes;
}
}  // namespace

Scene::Scene(std::string sceneName) : name(std::move(sceneName)) {}

Scene::~Scene() {
    DestroyAll();
}

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
    root->SetSceneRoot(this);
    _roots.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* root) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& r) { return r.get() == root; });
    if (it == _roots.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _roots.erase(it);
    owned->SetSceneRoot(nullptr);
    return owned;
}

void Scene::DestroyAll() {
    std::vector<std::unique_ptr<GameObject>> doomed;
    doomed.swap(_roots);
    for (auto& root : doomed) {
        GameObject::Destroy(root.get());
        root->DeliverDestroy();
    }
    doomed.clear();
}

void Scene::RemoveDestroyed() {
    if (!_dirty) return;
    _dirty = false;
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (auto it = _roots.begin(); it != _roots.end();) {
        if ((*it)->IsDestroyed()) {
            doomed.push_back(std::move(*it));
            it = _roots.erase(it);
        } else {
            ++it;
        }
    }
    // Survivors first: their destroyed descendants are cut out before any callback runs.
    for (std::size_t i = 0; i < _roots.size(); ++i) _roots[i]->RemoveDestroyed();
    for (auto& root : doomed) root->DeliverDestroy();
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
    for (auto& root : roots) GameObject::AttachBuilt(std::move(root), nullptr, s.active.get());
    return true;
}

void SceneManager::ProcessPendingLoad() {
    Scenes& s = State();
    if (!s.pending) return;
    std::string name = *s.pending;
    s.pending.reset();
    LoadSceneNow(name);
}

void SceneManager::Reset() {
    Scenes& s = State();
    s.pending.reset();
    s.active->DestroyAll();
    s.active->name = "Untitled";
    s.persistent->DestroyAll();
}
