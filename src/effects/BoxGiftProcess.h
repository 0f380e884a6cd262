#pragma once
#include "platform/assets/Reflection.h"

// The gift panel's close control: hides the panel it sits on.
class BoxGiftProcess final : public Component {
public:
    static void Reflect(TypeBuilder<BoxGiftProcess>& t);
    void Hide();
};
