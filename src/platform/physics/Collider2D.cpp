#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonGeometry.h"

namespace {
std::uint32_t NextSerial() {
    static std::uint32_t next = 0;
    return ++next;
}

class WakeQuery final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        b2Body* body = fixture->GetBody();
        if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
        return true;
    }
};

// The broad-phase pairs proxies by their fattened boxes.
b2AABB Fatten(b2AABB box) {
    b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
    box.lowerBound -= margin;
    box.upperBound += margin;
    return box;
}

void WakeBodiesIn(b2World& world, const b2AABB& region) {
    WakeQuery query;
    world.QueryAABB(&query, region);
}

// Rotation noise must not count as a change of scale, or a turning object would rebuild its
// fixtures at every step.
bool SameFrame(const Affine2D& x, const Affine2D& y) {
    float scale = std::fabs(x.a) + std::fabs(x.b) + std::fabs(x.c) + std::fabs(x.d);
    float tolerance = 1e-6f * scale;
    return std::fabs(x.a - y.a) <= tolerance && std::fabs(x.b - y.b) <= tolerance &&
           std::fabs(x.c - y.c) <= tolerance && std::fabs(x.d - y.d) <= tolerance;
}
}  // namespace

Collider2D::Collider2D() : _serial(NextSerial()) {}

Collider2D::~Collider2D() {
    if (_registryIndex != kUnregistered) PhysicsWorld::Instance().Unregister(*this);
    ReleaseBody();
}

void Collider2D::OnEnable() {
    PhysicsWorld::Instance().Register(*this);
}

void Collider2D::OnDisable() {
    PhysicsWorld::Instance().Unregister(*this);
}

void Collider2D::OnDestroy() {
    PhysicsWorld::Instance().Unregister(*this);
}

Collider2D::Pose Collider2D::ComputePose() const {
    Affine2D world = transform().LocalToWorld();
    Pose pose;
    pose.position = {world.tx, world.ty};
    pose.angle = std::atan2(world.b, world.a);
    float cs = std::cos(pose.angle), sn = std::sin(pose.angle);
    pose.frame = {cs * world.a + sn * world.b,
                  -sn * world.a + cs * world.b,
                  cs * world.c + sn * world.d,
                  -sn * world.c + cs * world.d,
                  0,
                  0};
    return pose;
}

void Collider2D::SyncBody(b2World& world) {
    if (world.IsLocked()) return;  // inside a Box2D step: nothing may be created or destroyed
    if (_registryIndex == kUnregistered || !isActiveAndEnabled()) {
        ReleaseBody();
        return;
    }
    Pose pose = ComputePose();
    if (!PolygonGeometry::IsFinite(pose.position) || !std::isfinite(pose.angle)) {
        WarnOnce("its object's transform is not finite");
        ReleaseBody();
        return;
    }
    if (!m_Body) {
        b2BodyDef def;
        def.type = UsesStaticBody() ? b2_staticBody : b2_dynamicBody;
        def.position = {pose.position.x, pose.position.y};
        def.angle = pose.angle;
        def.gravityScale = 0;
        def.awake = true;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
        m_Body = world.CreateBody(&def);
        _pose = pose;
        SyncShape(_pose.frame, true);
        return;
    }
    bool rescaled = !SameFrame(pose.frame, _pose.frame);
    if (rescaled) {
        ClearFixtures();  // so that moving the body below touches no fixture about to go
        _pose.frame = pose.frame;
    }
    if (!(pose.position == _pose.position) || pose.angle != _pose.angle) {
        UnsettleFixtures();
        m_Body->SetTransform({pose.position.x, pose.position.y}, pose.angle);
        _pose.position = pose.position;
        _pose.angle = pose.angle;
        // A small move stays inside the proxies' fattened boxes, where Box2D would not pair
        // again: ask for the pairs the contact filter turned down before.
        for (b2Fixture* f : _fixtures)
            if (f) f->Refilter();
        WakeAroundBody();  // SetTransform wakes nothing by itself
    }
    SyncShape(_pose.frame, rescaled);
}

void Collider2D::ReleaseBody() {
    if (!m_Body) return;
    b2World* world = m_Body->GetWorld();
    UnsettleFixtures();
    _fixtures.clear();
    world->DestroyBody(m_Body);  // ends its contacts at once
    m_Body = nullptr;
}

void Collider2D::AddFixture(const b2Shape* shape) {
    if (!shape || !m_Body) {
        _fixtures.push_back(nullptr);
        return;
    }
    b2FixtureDef def;
    def.shape = shape;
    def.isSensor = true;  // transforms drive every object: Box2D only reports overlaps
    def.density = 0;
    // The body names the collider; the fixture names its slot, which for an edge is the segment
    // index that trigger runs are counted in. Slots only go from the end, so it never changes.
    def.userData.pointer = _fixtures.size();
    b2Fixture* fixture = m_Body->CreateFixture(&def);
    _fixtures.push_back(fixture);
    WakeAround(*fixture);
}

void Collider2D::WakeAround(const b2Fixture& fixture) const {
    if (m_Body->GetType() == b2_dynamicBody) {
        m_Body->SetAwake(true);
        return;
    }
    // A static body never updates contacts: wake every dynamic body the new proxy may pair with.
    for (int32 child = 0; child < fixture.GetShape()->GetChildCount(); ++child)
        WakeBodiesIn(*m_Body->GetWorld(), Fatten(fixture.GetAABB(child)));
}

void Collider2D::WakeAroundBody() const {
    if (m_Body->GetType() == b2_dynamicBody) {
        m_Body->SetAwake(true);
        return;
    }
    // Partners left behind need no waking: the refiltering of the move drops every pair whose
    // boxes came apart, and any partner the boxes still reach lies in the region woken here.
    bool any = false;
    b2AABB region;
    region.lowerBound.SetZero();
    region.upperBound.SetZero();
    for (const b2Fixture* f : _fixtures) {
        if (!f) continue;
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            if (any) {
                region.Combine(f->GetAABB(child));
            } else {
                region = f->GetAABB(child);
                any = true;
            }
        }
    }
    if (any) WakeBodiesIn(*m_Body->GetWorld(), Fatten(region));
}

void Collider2D::DestroyFixturesFrom(std::size_t slot) {
    // Newest first: Box2D keeps a body's fixtures newest-first, so each removal is found at once.
    while (_fixtures.size() > slot) {
        if (b2Fixture* f = _fixtures.back(); f && m_Body) {
            PhysicsWorld::Instance().Unsettle(f);
            m_Body->DestroyFixture(f);
        }
        _fixtures.pop_back();
    }
}

void Collider2D::UnsettleFixtures() {
    for (b2Fixture* f : _fixtures)
        if (f) PhysicsWorld::Instance().Unsettle(f);
}

void Collider2D::WarnOnce(const char* what) {
    if (_warned) return;
    _warned = true;
    std::string where = gameObject() ? gameObject()->Path() : std::string("?");
    Debug::LogWarning(std::string(TypeName()) + " on '" + where + "': " + what +
                      "; that part of the shape is left out");
}

bool Collider2D::Same(const std::vector<Vector2>& x, const std::vector<Vector2>& y) {
    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(),
                                              [](Vector2 a, Vector2 b) { return Same(a, b); });
}

void Collider2D::SyncSelf() const {
    const_cast<Collider2D*>(this)->SyncBody(PhysicsWorld::Instance().world());
}

Bounds Collider2D::bounds() const {
    SyncSelf();
    if (!m_Body) return {};
    const b2Transform& xf = m_Body->GetTransform();
    bool any = false;
    b2AABB total;
    total.lowerBound.SetZero();
    total.upperBound.SetZero();
    for (b2Fixture* f : _fixtures) {
        if (!f) continue;
        const b2Shape* shape = f->GetShape();
        // Polygons and edges carry Box2D's skin; the authored shape is the one inside it.
        float skin = shape->GetType() == b2Shape::e_circle ? 0.f : b2_polygonRadius;
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB box;
            shape->ComputeAABB(&box, xf, child);
            box.lowerBound += b2Vec2(skin, skin);
            box.upperBound -= b2Vec2(skin, skin);
            if (any) {
                total.Combine(box);
            } else {
                total = box;
                any = true;
            }
        }
    }
    if (!any) return {};
    return {{total.lowerBound.x, total.lowerBound.y}, {total.upperBound.x, total.upperBound.y}};
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    SyncSelf();
    for (b2Fixture* f : _fixtures)
        if (f && f->TestPoint({worldPoint.x, worldPoint.y})) return true;
    return false;
}
