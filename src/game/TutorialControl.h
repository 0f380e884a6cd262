#pragma once
#include "platform/assets/Reflection.h"
#include "platform/core/Component.h"

// A marker for tutorial objects; it carries no behaviour.
class TutorialControl final : public Component {
public:
    static void Reflect(TypeBuilder<TutorialControl>&) {}
};
