/*
 * Plays the button sound and then loads the scene named in the authored field; an empty name logs
 * the object's name and does neither.
 */
#include "game/SceneButton.h"

#include "game/GameManager.h"
#include "platform/core/Debug.h"

RIDDLEBOX_COMPONENT(SceneButton);

void SceneButton::Reflect(TypeBuilder<SceneButton>& t) {
    t.Field("sceneName", &SceneButton::sceneName);
    t.Operation("Load", &SceneButton::Load);
}

void SceneButton::Load() {
    if (sceneName.empty()) {
        Debug::LogWarning("scene button '" + gameObject()->name + "' names no scene");
        return;
    }
    GameManager* game = GameManager::Instance();
    game->PLaySoundButton();
    game->LoadScene(sceneName);
}
