#include "game/EscapeManager.h"

#include "game/GamePlayManager.h"
#include "platform/input/Input.h"

RIDDLEBOX_COMPONENT(EscapeManager);

void EscapeManager::Reflect(TypeBuilder<EscapeManager>& t) {
    t.Field("currentPopup", &EscapeManager::currentPopup);
}

void EscapeManager::Update() {
    if (!Input::GetBackKeyDown()) return;
    switch (currentPopup) {
        case CurrentPopup::PopupRate:
            currentPopup = CurrentPopup::GamePlay;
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
