#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"
#include "platform/physics/Collider2D.h"

namespace {
Collider2D& ColliderOf(b2Fixture* fixture) {
    return *reinterpret_cast<Collider2D*>(fixture->GetBody()->GetUserData().pointer);
}

// Which segment of an edge collider the contact is on (its fixture slot); 0 for other pairs.
// Box2D has no edge-edge contact, so at most one side is an edge.
std::uint32_t SegmentOf(b2Contact& contact) {
    for (b2Fixture* f : {contact.GetFixtureA(), contact.GetFixtureB()})
        if (f->GetType() == b2Shape::e_edge)
            return static_cast<std::uint32_t>(f->GetUserData().pointer);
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
    explicit ContactRecorder(TriggerPairs& pairs) : _pairs(pairs) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Colliders on one object never report each other, as if they shared a body.
        if (ColliderOf(a).gameObject() == ColliderOf(b).gameObject()) return false;
        // Box2D pairs proxies whose fattened boxes overlap and then re-tests every such contact
        // at each step. Shapes whose own boxes are apart cannot touch, so no contact is kept
        // for them; a body that moves is filtered again (Collider2D::SyncBody).
        return b2TestOverlap(ShapeBox(*a), ShapeBox(*b));
    }
    void BeginContact(b2Contact* contact) override { Record(contact, +1); }
    void EndContact(b2Contact* contact) override { Record(contact, -1); }

private:
    void Record(b2Contact* contact, int delta) {
        _pairs.Touch(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()), delta,
                     SegmentOf(*contact));
    }
    TriggerPairs& _pairs;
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
      _recorder(std::make_unique<ContactRecorder>(_pairs)) {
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
    // A local list: callbacks may start or end overlaps (destroying, moving, reshaping), which
    // are recorded for the next step while this one is delivered as it stood.
    std::vector<TriggerPairs::Enter> enters;
    _pairs.CollectEnters(enters);
    for (const TriggerPairs::Enter& enter : enters) Deliver(enter);
}

void PhysicsWorld::Deliver(const TriggerPairs::Enter& enter) {
    DeliverSide(enter.first, enter.second);
    DeliverSide(enter.second, enter.first);
}
