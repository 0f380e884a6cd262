#pragma once
#include "platform/assets/Reflection.h"

// A coin that flies from wherever it is to a target, in one leg or through a midpoint, and
// switches itself off on arrival.
class EffectCoin final : public Component {
public:
    static constexpr float kOneLeg = 0.5f;
    static constexpr float kFirstLeg = 0.6f;
    static constexpr float kSecondLeg = 0.4f;

    static void Reflect(TypeBuilder<EffectCoin>&) {}

    void SetUp(Vector3 posEnd);
    void SetUp(Vector3 posMid, Vector3 posEnd);
    void SetUpInGame(Vector3 posMid, Vector3 posEnd);
};
