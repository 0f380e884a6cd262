// Weak references: empty as soon as their target is destroyed, and never fooled by a newer object
// that reuses the old one's slot.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "unit/core/EngineTest.h"

namespace {

class Refs : public EngineTest {};

TEST_F(Refs, EmptyRightAfterDestroyWhileTheMemoryLivesToTheFrameEnd) {
    GameObject* a = GameObject::Create("A");
    auto* recorder = a->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("Child", a);
    Ref<GameObject> object(a);
    Ref<Recorder> component(recorder);
    // A ref to the base type is made from the derived one and must go empty with it.
    Ref<Component> base(component);
    Ref<GameObject> below(child);
    GameObject::Destroy(a);
    EXPECT_FALSE(object.IsValid());
    EXPECT_FALSE(component);
    EXPECT_FALSE(base);
    EXPECT_FALSE(below) << "a destroyed object's subtree reads as destroyed too";
    EXPECT_TRUE(object == nullptr);
    EXPECT_TRUE(object == Ref<GameObject>()) << "a dead target compares like an empty ref";
    // The raw pointer may be read only until the next Engine::Frame, which frees the object. After
    // that only the refs are checked.
    EXPECT_TRUE(a->IsDestroyed());  // still readable in this frame
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    Engine::Frame(0.02);
    EXPECT_FALSE(object);
}

TEST_F(Refs, DestroyedComponentReadsEmptyItsObjectDoesNot) {
    GameObject* a = GameObject::Create("A");
    Ref<Recorder> component(a->AddComponent<Recorder>());
    // Only the component goes; a ref made to its object afterwards is still valid.
    GameObject::Destroy(component.Get());
    EXPECT_FALSE(component);
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(a));
}

TEST_F(Refs, ReusedSlotDoesNotAlias) {
    // Same frame (the slot is released by Destroy) and after the frame freed the memory.
    for (bool freeFirst : {false, true}) {
        GameObject* old = GameObject::Create("Old");
        Ref<GameObject> stale(old);
        // Copied now, because with freeFirst the object is gone by the time the ids are compared.
        ObjectId oldId = old->GetInstanceId();
        GameObject::Destroy(old);
        if (freeFirst) Engine::Frame(0.02);
        GameObject* fresh = GameObject::Create("Fresh");
        // With a different index the stale ref would be empty anyway and the test would prove
        // nothing.
        ASSERT_EQ(fresh->GetInstanceId().index, oldId.index) << "the test needs the slot reused";
        // The generation tells two users of one slot apart, so the stale ref cannot resolve to
        // Fresh.
        EXPECT_NE(fresh->GetInstanceId().generation, oldId.generation);
        EXPECT_FALSE(stale);
        EXPECT_FALSE(stale == Ref<GameObject>(fresh));
        EXPECT_TRUE(Ref<GameObject>(fresh));
    }
}

TEST_F(Refs, CastsFollowTheDynamicType) {
    GameObject* a = GameObject::Create("A");
    Ref<Component> base(a->AddComponent<Recorder>());
    // The ref is typed as Component, but the object behind it is a Recorder, so the cast succeeds.
    EXPECT_TRUE(RefCast<Recorder>(base));
    EXPECT_FALSE(RefCast<Recorder>(Ref<Component>()));
    Ref<GameObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(Object::Resolve(ObjectId{}), nullptr);
    // An index far beyond the objects in use must give null, not a read outside the table.
    EXPECT_EQ(Object::Resolve(ObjectId{1u << 30, 1}), nullptr);
}

}  // namespace
