#pragma once
#include "platform/assets/Reflection.h"

// The glass's trigger: reports each hidden item (or x-ray target) the first time the glass
// passes over it.
class CheckMask final : public Component {
public:
    static void Reflect(TypeBuilder<CheckMask>&) {}
    void OnTriggerEnter2D(Collider2D& other) override;
};
