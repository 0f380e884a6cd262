#pragma once
#include "platform/assets/Reflection.h"

// A developer's tap probe: names the collider under each press on the console.
class RaycastClick final : public Component {
public:
    static void Reflect(TypeBuilder<RaycastClick>&) {}
    void FixedUpdate() override;
};
