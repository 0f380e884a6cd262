#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"
#include "platform/physics/Collider2D.h"

namespace {
Collider2D& ColliderOf(b2Fixture* fixture) {
    return *reinterpret_cast<Collider2D*>(fixture->GetBody()->GetUserData().pointer);
}

bool IsEdge(const b2Fixture* fixture) {
    return fixture->GetType() == b2Shape::e_edge;
}

// Which segment of an edge collider the pair is on (its fixture slot); 0 for other pairs.
// Box2D has no edge-edge contact, so at most one side is an edge.
std::uint32_t SegmentOf(b2Fixture* a, b2Fixture* b) {
    for (b2Fixture* f : {a, b})
        if (IsEdge(f)) return static_cast<std::uint32_t>(f->GetUserData().pointer);
    return 0;
}

// The proxy's own box (the shape's AABB at its body's transform), not the fattened tree box.
b2AABB ShapeBox(const b2Fixture& fixture) {
    b2AABB box = fixture.GetAABB(0);
    for (int32 child = 1; child < fixture.GetShape()->GetChildCount(); ++child)
        box.Combine(fixture.GetAABB(child));
    return box;
}

// Delivers to every component of one side, disabled ones included. A callback may destroy or
// deactivate either object: each call checks both sides again first.
void DeliverSide(const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
    Collider2D* receiver = self.Get();
    if (!receiver || !other.IsValid()) return;
    GameObject* object = receiver->gameObject();
    std::vector<Ref<Component>> targets;
    targets.reserve(object->components().size());
    for (auto& c : object->components())
        if (!c->IsDestroyed()) targets.emplace_back(c.get());
    for (const Ref<Component>& target : targets) {
        Component* component = target.Get();
        Collider2D* argument = other.Get();
        if (!component || !argument || !self.IsValid()) continue;
        if (!object->activeInHierarchy()) return;
        Guarded::Call(component, "OnTriggerEnter2D",
                      [component, argument] { component->OnTriggerEnter2D(*argument); });
    }
}
}  // namespace

// Records contact changes only: Box2D's world is locked inside these callbacks.
class PhysicsWorld::ContactRecorder final : public b2ContactListener, public b2ContactFilter {
public:
    ContactRecorder(TriggerPairs& pairs, const SettledContacts& settled)
        : _pairs(pairs), _settled(settled) {}

    // While muted, ended contacts are not counted: they are being settled, not left.
    void SetMuted(bool muted) { _muted = muted; }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Colliders on one object never report each other, as if they shared a body.
        if (ColliderOf(a).gameObject() == ColliderOf(b).gameObject()) return false;
        // Already counted as touching; the edge side has the shorter list of partners.
        if (!_settled.empty() && _settled.Contains(IsEdge(a) ? a : b, IsEdge(a) ? b : a))
            return false;
        // Box2D pairs proxies whose fattened boxes overlap and then re-tests every such contact
        // at each step. Shapes whose own boxes are apart cannot touch, so no contact is kept
        // for them; a body that moves is filtered again (Collider2D::SyncBody).
        return b2TestOverlap(ShapeBox(*a), ShapeBox(*b));
    }
    void BeginContact(b2Contact* contact) override { Record(contact, +1); }
    void EndContact(b2Contact* contact) override {
        if (!_muted) Record(contact, -1);
    }
    void Record(b2Fixture* a, b2Fixture* b, int delta) {
        _pairs.Touch(ColliderOf(a), ColliderOf(b), delta, SegmentOf(a, b));
    }

private:
    void Record(b2Contact* contact, int delta) {
        Record(contact->GetFixtureA(), contact->GetFixtureB(), delta);
    }
    TriggerPairs& _pairs;
    const SettledContacts& _settled;
    bool _muted = false;
};

PhysicsWorld& PhysicsWorld::Instance() {
    // Deliberately immortal: scenes are torn down by static destructors at exit, after which
    // colliders still release their bodies into this world.
    static PhysicsWorld* instance = [] {
        auto* world = new PhysicsWorld();
        Engine::AddSystem(world);
        return world;
    }();
    return *instance;
}

PhysicsWorld::PhysicsWorld()
    : _world(std::make_unique<b2World>(b2Vec2(0, 0))),
      _recorder(std::make_unique<ContactRecorder>(_pairs, _settled)) {
    _world->SetContactListener(_recorder.get());
    _world->SetContactFilter(_recorder.get());
    // Bodies never move by velocity: skip time-of-impact, which walks every contact each step.
    _world->SetContinuousPhysics(false);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Register(Collider2D& collider) {
    if (collider._registryIndex != Collider2D::kUnregistered) return;
    collider._registryIndex = _colliders.size();
    _colliders.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider2D& collider) {
    collider.ReleaseBody();
    std::size_t index = collider._registryIndex;
    if (index == Collider2D::kUnregistered) return;
    Collider2D* last = _colliders.back();
    _colliders[index] = last;
    last->_registryIndex = index;
    _colliders.pop_back();
    collider._registryIndex = Collider2D::kUnregistered;
}

void PhysicsWorld::SyncColliders() {
    if (_world->IsLocked()) return;
    for (Collider2D* collider : _colliders) collider->SyncBody(*_world);
}

void PhysicsWorld::FixedStep(float dt) {
    SyncColliders();
    // Velocities are always zero, so one solver iteration each is plenty.
    _world->Step(dt, 1, 1);
    SettleEdgeContacts();
    // A local list: callbacks may start or end overlaps (destroying, moving, reshaping), which
    // are recorded for the next step while this one is delivered as it stood.
    std::vector<TriggerPairs::Enter> enters;
    _pairs.CollectEnters(enters);
    for (const TriggerPairs::Enter& enter : enters) Deliver(enter);
}

void PhysicsWorld::SettleEdgeContacts() {
    // GetContactManager is only offered const; the manager itself is the world's own, mutable
    // object, and Destroy is its public way to drop a contact outside a step.
    auto& manager = const_cast<b2ContactManager&>(_world->GetContactManager());
    _recorder->SetMuted(true);
    for (b2Contact* contact = _world->GetContactList(); contact;) {
        b2Contact* next = contact->GetNext();
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        b2Fixture* edge = IsEdge(a) ? a : IsEdge(b) ? b : nullptr;
        if (edge) {
            b2Fixture* other = edge == a ? b : a;
            if (contact->IsTouching()) {
                _settled.Add(edge, other);
                manager.Destroy(contact);
            } else if (other->GetBody()->IsAwake()) {
                // Tested in this step (a sensor contact never wakes a body inside it) and apart:
                // nothing changes that until one side moves or is rebuilt, when Box2D pairs
                // them again.
                manager.Destroy(contact);
            }
        }
        contact = next;
    }
    _recorder->SetMuted(false);
}

void PhysicsWorld::Unsettle(b2Fixture* fixture) {
    _settled.Forget(fixture, [this](b2Fixture* a, b2Fixture* b) { _recorder->Record(a, b, -1); });
}

void PhysicsWorld::Deliver(const TriggerPairs::Enter& enter) {
    DeliverSide(enter.first, enter.second);
    DeliverSide(enter.second, enter.first);
}
