#pragma once
#include "platform/anim/Animator.h"
#include "platform/assets/Reflection.h"
#include "platform/render/SpriteRenderer.h"

// The hint marker of an erasable picture: a granted hint switches on the picture's authored
// animation (its animator starts disabled); the next press on the play area switches it off and
// gives the picture back its plain white tint.
class HintObject final : public Component {
public:
    Ref<Animator> _anim;
    Ref<SpriteRenderer> spriteHint;

    static void Reflect(TypeBuilder<HintObject>& t);

    void Start() override;

    void CallHint();
    void CancelHint();

private:
    void FindCompanions();
};
