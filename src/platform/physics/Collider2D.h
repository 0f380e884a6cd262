#pragma once
#include <cstdint>
#include <vector>

#include "platform/assets/Reflection.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/Bounds.h"

class b2Body;
class b2Fixture;
class b2Shape;
class b2World;

// Base of the 2D colliders. Every collider is a Box2D sensor on a body of its own that follows
// the object's world transform; nothing is ever pushed by physics. A collider takes part only
// while it is enabled and its object is active in the hierarchy. When a pair of colliders starts
// to overlap and at least one of them is a trigger, every component on both objects gets
// OnTriggerEnter2D with the other collider; an edge collider enters again with each new run of
// its segments that overlaps (TriggerPairs). Units are world units (1 unit = 100 px).
class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset;  // shape centre in the object's local space

    ~Collider2D() override;

    // World AABB of the shape as Box2D holds it (synced first).
    Bounds bounds() const;
    // The world point lies inside the shape (edges contain no points).
    bool OverlapPoint(Vector2 worldPoint) const;

    // Never reused: identifies the collider in overlap pairs.
    std::uint32_t serial() const { return _serial; }

protected:
    Collider2D();

    // Every collider's own fields; a shape adds its one.
    template <typename T>
    static TypeBuilder<T>& ReflectCollider(TypeBuilder<T>& t) {
        return t.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Edges sit on a static body: they only ever touch the other shapes, which are dynamic, and a
    // static body spares Box2D from re-synchronising every segment's proxy at each step.
    virtual bool UsesStaticBody() const { return false; }
    // Adds or replaces fixtures. frame maps the object's local space into body space: the
    // object's world scale and shear without its rotation; shapes apply offset before it.
    // rebuild: the body is new or frame changed, so every fixture must be made again.
    virtual void SyncShape(const Affine2D& frame, bool rebuild) = 0;

    // Fixture slots in creation order; a slot may be empty (a piece with no valid shape). A
    // fixture's user data is its slot; its body's is the collider.
    void AddFixture(const b2Shape* shape);
    void DestroyFixturesFrom(std::size_t slot);
    void ClearFixtures() { DestroyFixturesFrom(0); }
    std::size_t fixtureSlots() const { return _fixtures.size(); }
    // One warning per collider for authored data that cannot make a shape.
    void WarnOnce(const char* what);
    // Equality that lets a NaN match itself, so bad data does not rebuild a shape every step.
    static bool Same(float x, float y) { return x == y || (x != x && y != y); }
    static bool Same(Vector2 x, Vector2 y) { return Same(x.x, y.x) && Same(x.y, y.y); }
    static bool Same(const std::vector<Vector2>& x, const std::vector<Vector2>& y);
    // The start of every SyncShape: false when neither the shape value nor the offset changed
    // since the last build and no rebuild is asked for; else the old fixtures go, both values
    // are remembered as built, and the shape is to be made again.
    template <typename Shape>
    bool StartShape(bool rebuild, const Shape& shape, Shape& built) {
        if (!rebuild && Same(shape, built) && Same(offset, _builtOffset)) return false;
        ClearFixtures();
        built = shape;
        _builtOffset = offset;
        return true;
    }

private:
    Vector2 _builtOffset;
    // The body is the physics world's alone (and its tests', through detail/ColliderBodyAccess).
    friend class PhysicsWorld;
    friend struct ColliderBodyAccess;

    // Brings the Box2D body in line with the object and the authored shape. Moves the body only
    // when the object moved, and rebuilds fixtures only when the shape or the object's scale did.
    void SyncBody(b2World& world);
    void ReleaseBody();
    b2Body* body() const { return m_Body; }

    struct Pose {
        Vector2 position;
        float angle = 0;  // radians
        Affine2D frame;   // scale and shear left once the rotation is taken out
    };
    Pose ComputePose() const;
    void SyncSelf() const;
    // Bodies sleep once still: Box2D then stops re-testing their contacts. Whatever could start
    // or end an overlap (a body moved or reshaped, an edge grew) wakes the bodies concerned.
    void WakeAround(const b2Fixture& fixture) const;
    void WakeAroundBody() const;
    // The body is about to move or lose its fixtures: pairs counted without a Box2D contact end.
    void UnsettleFixtures();

    b2Body* m_Body = nullptr;
    std::vector<b2Fixture*> _fixtures;
    Pose _pose;
    std::uint32_t _serial;
    std::size_t _registryIndex = kUnregistered;
    bool _warned = false;

    static constexpr std::size_t kUnregistered = static_cast<std::size_t>(-1);
};
