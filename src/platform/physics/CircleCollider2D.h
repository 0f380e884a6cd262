#pragma once
#include "platform/physics/Collider2D.h"

// A circle of radius around offset. Under non-uniform scale it stays a circle, sized by the
// larger of the two scaled axes.
class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

    static void Reflect(TypeBuilder<CircleCollider2D>& t) {
        ReflectCollider(t).Field("radius", &CircleCollider2D::radius);
    }

protected:
    void SyncShape(const Affine2D& frame, bool rebuild) override;

private:
    float _builtRadius = 0;
};
