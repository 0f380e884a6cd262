#pragma once
// The engine's side of the object model: building, attaching, cutting out and notifying. Only
// engine files (and the engine's own tests) include this; the game works through the public
// GameObject and Component API, so it cannot bypass lifecycle delivery or the frame's removal.
#ifndef RIDDLEBOX_ENGINE_INTERNAL
#error "platform/core/SceneGraph.h is internal to the engine; use the GameObject/Component API"
#endif

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

class SceneGraph final {
public:
    SceneGraph() = delete;

    using Removed = GameObject::Removed;

    // Hangs a detached, fully built subtree under parent (or as a root of scene, else of the
    // active scene) and delivers Awake/OnEnable to it in hierarchy order. Under a destroyed
    // parent it is born destroyed.
    static GameObject* AttachBuilt(std::unique_ptr<GameObject> built, GameObject* parent,
                                   Scene* scene = nullptr) {
        return GameObject::AttachBuilt(std::move(built), parent, scene);
    }
    // Adds a child to an object still being built (not live): no callback runs.
    static void AdoptChild(GameObject& parent, std::unique_ptr<GameObject> child) {
        parent.AdoptChild(std::move(child));
    }
    static void SetSceneRoot(GameObject& root, Scene* scene) { root.SetSceneRoot(scene); }
    static void CutDestroyed(GameObject& root, std::vector<Removed>& out) {
        root.CutDestroyed(out);
    }
    static void DeliverDestroy(const std::vector<GameObject*>& roots) {
        GameObject::DeliverDestroy(roots);
    }
    static void StructureChanged() { GameObject::StructureChanged(); }

    static void RunStart(Component& component) { component.RunStart(); }
    static bool HasRoutines(const Component& component) { return component.HasRoutines(); }
    static void TickRoutines(Component& component) { component.TickRoutines(); }

    static void AddRoot(Scene& scene, std::unique_ptr<GameObject> root) {
        scene.AddRoot(std::move(root));
    }
    static std::unique_ptr<GameObject> RemoveRoot(Scene& scene, GameObject* root) {
        return scene.RemoveRoot(root);
    }
    static void MarkDirty(Scene& scene) { scene.MarkDirty(); }
    static void DestroyAll(Scene& scene) { scene.DestroyAll(); }
    static void RemoveDestroyed(Scene& scene) { scene.RemoveDestroyed(); }
};
