#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

// A closed outline (points in order, either winding, in the object's local space, moved by
// offset). Convex outlines become one or a few convex pieces; concave ones are cut into
// triangles. An outline that crosses itself falls back to its convex hull, with a warning.
class PolygonCollider2D final : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    static void Reflect(TypeBuilder<PolygonCollider2D>& t) {
        ReflectCollider(t).Field("points", &PolygonCollider2D::points);
    }

protected:
    void SyncShape(const Affine2D& frame, bool rebuild) override;

private:
    void AddConvex(const std::vector<Vector2>& hull);

    std::vector<Vector2> _builtPoints;
};
