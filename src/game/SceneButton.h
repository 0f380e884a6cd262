#pragma once
#include <string>

#include "platform/assets/Reflection.h"

// A control that leaves for another scene with the button click (the menu button of the
// gameplay scene, the menu's entries).
class SceneButton final : public Component {
public:
    std::string sceneName;

    static void Reflect(TypeBuilder<SceneButton>& t);
    void Load();
};
