#pragma once
#include <functional>

#include "names/GameEnums.h"
#include "platform/assets/Reflection.h"
#include "platform/core/Singleton.h"

// Maps the back key (Escape on the desktop) onto the overlay that is open in the scene: the
// overlay says how it closes when it opens (a rating popup, the settings panel), and the back
// key does nothing over plain play.
class EscapeManager final : public Singleton<EscapeManager> {
public:
    CurrentPopup currentPopup = CurrentPopup::GamePlay;

    static void Reflect(TypeBuilder<EscapeManager>& t);

    void Update() override;
    void ChangeCurrentPopup(CurrentPopup popup) { currentPopup = popup; }
    // `close` is what the back key does while this overlay is open.
    void Open(CurrentPopup popup, std::function<void()> close);
    // The open overlay closed by its own button.
    void Closed();

private:
    std::function<void()> _close;
};
