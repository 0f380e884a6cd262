#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameObject;

// A loaded scene: an ordered list of root objects it owns.
class Scene final {
public:
    explicit Scene(std::string sceneName);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    std::string name;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }

private:
    // Engine side, through SceneGraph.
    friend class GameObject;
    friend class SceneManager;
    friend class SceneGraph;
    void AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> RemoveRoot(GameObject* root);
    // Destroys every object and delivers OnDisable/OnDestroy; the memory goes at the end of the
    // frame (SceneManager::FreeUnloaded).
    void DestroyAll();
    void RemoveDestroyed();
    void MarkDirty() { _dirty = true; }

    std::vector<std::unique_ptr<GameObject>> _roots;
    bool _dirty = false;
};

// Builds the root objects of a scene by name, detached; false when the scene does not exist.
using SceneLoader =
    std::function<bool(const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots)>;

// The active scene plus the scene of objects that survive scene changes.
class SceneManager final {
public:
    SceneManager() = delete;

    static Scene& activeScene();
    static Scene& persistentScene();
    // Loaded scenes in update order: the active scene, then the surviving objects.
    static std::vector<Scene*> LoadedScenes();

    // Replaces the active scene at the end of this frame.
    static void LoadScene(const std::string& name);
    // Replaces it now (start-up, tests). False, with one console line, when there is no such scene.
    static bool LoadSceneNow(const std::string& name);
    static void ProcessPendingLoad();
    static bool HasPendingLoad();
    static void SetLoader(SceneLoader loader);

    // Frees the objects of unloaded scenes; the frame loop calls it when nothing points into
    // them any more.
    static void FreeUnloaded();

    // Destroys every scene and object (tests, shutdown).
    static void Reset();
};
