#pragma once
#include "platform/physics/Collider2D.h"

// A rectangle of size around offset, in the object's local space; scaled, rotated and sheared
// with the object.
class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1, 1};

    static void Reflect(TypeBuilder<BoxCollider2D>& t) {
        ReflectCollider(t).Field("size", &BoxCollider2D::size);
    }

protected:
    void SyncShape(const Affine2D& frame, bool rebuild) override;

private:
    Vector2 _builtSize;
};
