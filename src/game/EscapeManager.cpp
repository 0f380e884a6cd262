#include "game/EscapeManager.h"

#include "erase_mode/GameManagerModeDelete.h"
#include "game/GamePlayManager.h"
#include "platform/input/Input.h"

RIDDLEBOX_COMPONENT(EscapeManager);

void EscapeManager::Reflect(TypeBuilder<EscapeManager>& t) {
    t.Field("currentPopup", &EscapeManager::currentPopup);
}

namespace {
// The erase-mode scene's controller when that scene is loaded; looked up, never created.
GameManagerModeDelete* EraseModeController() {
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& root : scene->roots())
            if (auto* found = root->GetComponentInChildren<GameManagerModeDelete>()) return found;
    return nullptr;
}
}  // namespace

void EscapeManager::Update() {
    if (!Input::GetBackKeyDown()) return;
    switch (currentPopup) {
        case CurrentPopup::PopupRate:
            currentPopup = CurrentPopup::GamePlay;
            // The erase-mode scene has a rate popup of its own and no gameplay controller.
            if (GameManagerModeDelete* eraseMode = EraseModeController())
                eraseMode->ClosePopRate();
            else
                GamePlayManager::Instance()->ClosePopRate();
            break;
        case CurrentPopup::Setting:
            // The settings button closes the open panel and sets GamePlay itself.
            currentPopup = CurrentPopup::GamePlay;
            GamePlayManager::Instance()->ClickButtonSetting();
            break;
        case CurrentPopup::GamePlay:
            break;
    }
}
