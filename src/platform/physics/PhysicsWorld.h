#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/SettledContacts.h"
#include "platform/physics/TriggerPairs.h"

class b2Fixture;
class b2World;
class Collider2D;

// The Box2D world behind every collider, joined to the frame as an engine system. Each fixed
// step: sync the live colliders' bodies to their objects, step Box2D, then (outside Box2D's
// callbacks) deliver OnTriggerEnter2D for the pairs that started to overlap in that step.
class PhysicsWorld final : public EngineSystem {
public:
    // Made and added to the engine on first use (the first collider to become active). It is
    // never destroyed, so colliders torn down at process exit still find it.
    static PhysicsWorld& Instance();
    // Makes sure the world is part of the frame before any collider appears.
    static void Install() { Instance(); }

    void FixedStep(float dt) override;

    // Brings every live collider's body up to date; queries call it first so that they see
    // objects where they are now.
    void SyncColliders();

    b2World& world() { return *_world; }
    const TriggerPairs& pairs() const { return _pairs; }
    // Colliders that are enabled on active objects.
    const std::vector<Collider2D*>& colliders() const { return _colliders; }

    // Collider side: called on enable and on disable or destroy.
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    // Before a fixture is destroyed or its body moved: its settled pairs stop touching (as Box2D
    // ends a live contact), and Box2D finds whatever still touches again at the next step.
    void Unsettle(b2Fixture* fixture);

private:
    class ContactRecorder;

    PhysicsWorld();
    ~PhysicsWorld() override;
    void Deliver(const TriggerPairs::Enter& enter);
    // After a step: the contacts of edge segments that Box2D has tested leave its contact list;
    // touching ones go on counting (SettledContacts).
    void SettleEdgeContacts();

    std::unique_ptr<b2World> _world;
    std::unique_ptr<ContactRecorder> _recorder;
    TriggerPairs _pairs;
    SettledContacts _settled;
    std::vector<Collider2D*> _colliders;
};
