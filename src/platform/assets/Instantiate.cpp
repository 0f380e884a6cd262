/*
 * Builds a detached object tree from JSON first and only then hands it to SceneGraph::AttachBuilt,
 * so references are resolved before the copy joins the scene. A live object takes the same path
 * after SaveObject turns it into JSON. A failed build gives null and attaches nothing.
 */
#include "platform/assets/Instantiate.h"
#include "platform/core/SceneGraph.h"

#include "platform/assets/ObjectBuilder.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

GameObject* Instantiate(const Template& original, GameObject* parent) {
    auto built = ObjectBuilder::Build(original.document, original.path + ".json");
    if (!built) return nullptr;
    return SceneGraph::AttachBuilt(std::move(built), parent);
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    auto built = ObjectBuilder::Build(SaveObject(original), original.name);
    if (!built) return nullptr;
    // Renamed before attaching, so code that runs on attaching already sees the clone's name.
    built->name = original.name + "(Clone)";
    return SceneGraph::AttachBuilt(std::move(built), parent);
}

void InstallSceneFiles() {
    SceneManager::SetLoader(
        [](const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots) {
            auto doc = Resources::LoadJson("scenes/" + name + ".json");
            if (!doc) return false;
            if (!doc->is_object() || !doc->contains("objects")) {
                Debug::LogError("scenes/" + name + ".json: a scene needs an \"objects\" list");
                return false;
            }
            return ObjectBuilder::BuildRoots((*doc)["objects"], "scenes/" + name + ".json", roots);
        });
}
