#include "app/CurrentLevel.h"

#include "erase_mode/LevelControl.h"
#include "modes/LevelManager.h"
#include "platform/core/Scene.h"

Component* CurrentLevel() {
    // Look without creating: an empty scene has no level, and that is an answer.
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& root : scene->roots()) {
            if (auto* level = root->GetComponentInChildren<LevelManager>()) return level;
            if (auto* level = root->GetComponentInChildren<LevelControl>()) return level;
        }
    return nullptr;
}
