/*
 * Moves a coin by one or two tweens and deactivates its object when the last completes; SetUp
 * activates it first, so a coin that switched itself off can fly again.
 */
#include "effects/EffectCoin.h"

#include "platform/anim/TweenShortcuts.h"

RIDDLEBOX_COMPONENT(EffectCoin);

void EffectCoin::SetUp(Vector3 posEnd) {
    gameObject()->SetActive(true);
    Ref<GameObject> coin(gameObject());
    DOMove(transform(), posEnd, kOneLeg).OnComplete([coin] {
        if (GameObject* c = coin.Get()) c->SetActive(false);
    });
}

void EffectCoin::SetUp(Vector3 posMid, Vector3 posEnd) {
    gameObject()->SetActive(true);
    // Looked up again after the first leg: a coin destroyed meanwhile gets no second tween.
    Ref<EffectCoin> self(this);
    DOMove(transform(), posMid, kFirstLeg).OnComplete([self, posEnd] {
        EffectCoin* coin = self.Get();
        if (!coin) return;
        Ref<GameObject> object(coin->gameObject());
        DOMove(coin->transform(), posEnd, kSecondLeg).OnComplete([object] {
            if (GameObject* c = object.Get()) c->SetActive(false);
        });
    });
}

void EffectCoin::SetUpInGame(Vector3 posMid, Vector3 posEnd) {
    SetUp(posMid, posEnd);
}
