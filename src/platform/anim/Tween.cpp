/*
 * Each call looks its id up with Tweens::Find and edits the record it gets; null, for an ended or
 * unknown id, makes the call do nothing. Setters return the same handle so that calls can be
 * chained.
 */
#include "platform/anim/Tween.h"

#include "platform/anim/Tweens.h"
#include "platform/core/GameObject.h"

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* r = Tweens::Instance().Find(_id)) r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* r = Tweens::Instance().Find(_id)) r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* r = Tweens::Instance().Find(_id); r && !r->started)
        r->delayLeft = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    if (auto* r = Tweens::Instance().Find(_id)) r->realTime = realTime;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* r = Tweens::Instance().Find(_id)) {
        // Any negative count means forever, and 0 is taken as one play.
        r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetLink(const Object& owner) {
    if (auto* r = Tweens::Instance().Find(_id)) {
        r->link = owner.GetInstanceId();
        r->hasLink = true;
    }
    return *this;
}

void Tween::Kill(bool complete) {
    Tweens& tweens = Tweens::Instance();
    if (auto* r = tweens.Find(_id)) {
        tweens.Finish(*r, complete);
        // During the frame pass the record is only marked as ended, since erasing it would shift
        // the list being walked by index.
        if (!tweens._advancing) tweens.Sweep();
    }
}

bool Tween::IsActive() const {
    auto* r = Tweens::Instance().Find(_id);
    return r && r->target.IsValid();
}
