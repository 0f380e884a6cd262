#include "game/EscapeManager.h"

#include "platform/input/Input.h"

RIDDLEBOX_COMPONENT(EscapeManager);

void EscapeManager::Reflect(TypeBuilder<EscapeManager>& t) {
    t.Field("currentPopup", &EscapeManager::currentPopup);
}

void EscapeManager::Open(CurrentPopup popup, std::function<void()> close) {
    currentPopup = popup;
    _close = std::move(close);
}

void EscapeManager::Closed() {
    currentPopup = CurrentPopup::GamePlay;
    _close = nullptr;
}

void EscapeManager::Update() {
    if (!Input::GetBackKeyDown()) return;
    switch (currentPopup) {
        case CurrentPopup::PopupRate:
        case CurrentPopup::Setting: {
            // Moved out first: closing reports back through Closed().
            std::function<void()> close = std::move(_close);
            Closed();
            if (close) close();
            break;
        }
        case CurrentPopup::GamePlay:
            break;
    }
}
