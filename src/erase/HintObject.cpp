#include "erase/HintObject.h"

#include "platform/core/GameObject.h"

RIDDLEBOX_COMPONENT(HintObject);

void HintObject::Reflect(TypeBuilder<HintObject>& t) {
    t.Field("_anim", &HintObject::_anim).Field("spriteHint", &HintObject::spriteHint);
    t.Operation("CallHint", &HintObject::CallHint).Operation("CancelHint", &HintObject::CancelHint);
}

void HintObject::FindCompanions() {
    // Whatever was authored, the marker works on its own object's animator and sprite.
    spriteHint = GetComponent<SpriteRenderer>();
    _anim = GetComponent<Animator>();
}

void HintObject::Start() {
    FindCompanions();
}

void HintObject::CallHint() {
    // A hint granted before the marker's first frame still finds its animator.
    if (!started()) FindCompanions();
    if (Animator* anim = _anim.Get()) anim->SetEnabled(true);
}

void HintObject::CancelHint() {
    if (!started()) FindCompanions();
    Animator* anim = _anim.Get();
    if (!anim || !anim->isActiveAndEnabled()) return;
    if (SpriteRenderer* sprite = spriteHint.Get()) sprite->color = Color{1, 1, 1, 1};
    anim->SetEnabled(false);
}
