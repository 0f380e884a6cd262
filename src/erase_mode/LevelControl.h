/*
 * Carries what a level template hands the scene's controller: the question text to display and the
 * objects and animator for its win.
 */
#pragma once
#include <string>

#include "platform/anim/Animator.h"
#include "platform/assets/Reflection.h"
#include "platform/core/Component.h"

// The per-level component of the erase-mode scene's templates.
class LevelControl final : public Component {
public:
    Ref<GameObject> _contentObj;
    Ref<GameObject> _winObj;
    Ref<Animator> _anim;
    float _waitToWin = 0;
    std::string _questEN;

    static void Reflect(TypeBuilder<LevelControl>& t);
    void CallWin();
};
