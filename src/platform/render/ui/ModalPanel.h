#pragma once
#include "platform/assets/Reflection.h"

// Marks a full-screen UI panel (an ad card, a popup) that owns the pointer while it is active
// and enabled: UI below it gets nothing (it should be a raycast target covering the screen), and
// the game gets no pointer at all, so no mode has to check for it. See InputFeed::SetCapturedByUI.
class ModalPanel final : public Component {
public:
    static void Reflect(TypeBuilder<ModalPanel>&) {}
};
