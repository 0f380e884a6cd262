/*
 * Answers point and ray queries by syncing the colliders to their objects, then asking Box2D's
 * world through callback objects that keep the best candidate so far. Ties go to the collider with
 * the lower serial, so they don't hang on the order in which Box2D visits fixtures. A ray is cast
 * only when its origin lies in no shape.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonGeometry.h"

namespace {
// Box2D needs a finite ray; the play area is some 20 units across.
constexpr float kLongestRay = 1e4f;

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetBody()->GetUserData().pointer);
}

// With nothing found yet (b null), any collider wins.
bool Older(const Collider2D* a, const Collider2D* b) {
    return !b || a->serial() < b->serial();
}

class PointQuery final : public b2QueryCallback {
public:
    explicit PointQuery(b2Vec2 point) : _point(point) {}
    // Box2D offers fixtures by their tree boxes, so the exact point test decides. Returning true
    // keeps the search going, as an older collider may still come.
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = ColliderOf(fixture);
        if (fixture->TestPoint(_point) && Older(collider, found)) found = collider;
        return true;
    }
    Collider2D* found = nullptr;

private:
    b2Vec2 _point;
};

class NearestRay final : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* collider = ColliderOf(fixture);
        // Equal fractions (two shapes sharing a border) go to the older collider.
        if (!hit.collider || fraction < hit.fraction ||
            (fraction == hit.fraction && Older(collider, hit.collider))) {
            hit.collider = collider;
            hit.point = {point.x, point.y};
            hit.normal = {normal.x, normal.y};
            hit.fraction = fraction;
        }
        return fraction;  // clip the ray here; anything farther cannot be nearer
    }
    RaycastHit2D hit;
};

Collider2D* QueryPoint(b2World& world, Vector2 point) {
    b2Vec2 p{point.x, point.y};
    PointQuery query(p);
    b2AABB box;
    box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
    world.QueryAABB(&query, box);
    return query.found;
}
}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    float length = direction.Magnitude();
    // An infinite distance is allowed and clamped below; only NaN is turned away.
    if (!PolygonGeometry::IsFinite(origin) || !std::isfinite(length) || length <= 0 ||
        std::isnan(distance))
        return {};
    PhysicsWorld& physics = PhysicsWorld::Instance();
    physics.SyncColliders();
    Vector2 unit = direction / length;
    // Box2D's own cast misses a circle or polygon that holds the ray's start, so this is settled
    // first, even for a distance of 0.
    if (Collider2D* inside = QueryPoint(physics.world(), origin)) {
        RaycastHit2D hit;
        hit.collider = inside;
        hit.point = origin;
        hit.normal = -unit;
        return hit;
    }
    float reach = std::min(std::max(distance, 0.f), kLongestRay);
    Vector2 end = origin + unit * reach;
    // Box2D asserts that a ray has length, and a short reach can round away: 1e8 + 1 is still 1e8
    // in a float.
    if (reach <= 0 || end == origin) return {};
    NearestRay ray;
    physics.world().RayCast(&ray, {origin.x, origin.y}, {end.x, end.y});
    // The fraction is of the clamped reach: 0.25 of a reach of 8 is 2 units.
    if (ray.hit) ray.hit.distance = ray.hit.fraction * reach;
    return ray.hit;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    if (!PolygonGeometry::IsFinite(point)) return nullptr;
    PhysicsWorld& physics = PhysicsWorld::Instance();
    physics.SyncColliders();
    return QueryPoint(physics.world(), point);
}
