#pragma once
#include "names/GameEnums.h"
#include "platform/assets/Reflection.h"
#include "platform/core/Singleton.h"

// Maps the back key (Escape on the desktop) onto the overlay that is open in the gameplay
// scene: it closes the rating popup or the settings panel, and does nothing over plain play.
class EscapeManager final : public Singleton<EscapeManager> {
public:
    CurrentPopup currentPopup = CurrentPopup::GamePlay;

    static void Reflect(TypeBuilder<EscapeManager>& t);

    void Update() override;
    void ChangeCurrentPopup(CurrentPopup popup) { currentPopup = popup; }
};
