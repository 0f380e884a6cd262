#pragma once
// A collider's Box2D body, for the engine's own physics tests; game code has no business with it.
#ifndef RIDDLEBOX_ENGINE_INTERNAL
#error "platform/physics/detail/ColliderBodyAccess.h is internal to the engine"
#endif

#include "platform/physics/Collider2D.h"

struct ColliderBodyAccess {
    static const b2Body* Of(const Collider2D& collider) { return collider.body(); }
};
