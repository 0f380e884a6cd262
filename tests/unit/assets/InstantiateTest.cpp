// Copying live objects through their reflected fields: references inside the copied subtree move
// to the copy, references outside keep their target.
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "unit/assets/AssetsTest.h"

namespace {

// The originals have lived through one frame before a test begins, so what gets recorded
// afterwards comes from the test's own steps.
class InstantiateLive : public AssetsTest {
protected:
    // Level
    //   Points: Point (value 0), Point (1), Point (2)   names repeat on purpose
    //   Disabled: its Recorder is switched off
    // Outside
    void SetUp() override {
        AssetsTest::SetUp();
        outside = GameObject::Create("Outside");
        outside->AddComponent<Recorder>();
        level = GameObject::Create("Level");
        level->transform.localPosition = {2, 3};
        auto* root = level->AddComponent<Recorder>();
        GameObject* points = GameObject::Create("Points", level);
        for (int i = 0; i < 3; ++i) {
            GameObject* point = GameObject::Create("Point", points);
            // The value equals the child index. As all three share one name, it is what tells them
            // apart after copying.
            point->AddComponent<Recorder>()->value = i;
            root->targets.push_back(point);
        }
        // The list ends with five entries: the three points at 0 to 2, Outside at 3 and Level
        // itself at 4. It thus mixes targets inside the subtree, outside it and at its root.
        root->targets.push_back(outside);
        root->targets.push_back(level);
        root->target = points;
        // This is a reference to a component rather than to an object, and it leads out of the
        // subtree.
        root->peer = outside->GetComponent<Recorder>();
        GameObject::Create("Disabled", level)->AddComponent<Recorder>()->SetEnabled(false);
        // The frame lets the originals get their Start over with, and Take then drops their
        // events, so later lists hold no leftovers from setting up.
        Frames(1);
        Take();
    }
    GameObject* level = nullptr;
    GameObject* outside = nullptr;
};

TEST_F(InstantiateLive, ReferencesInsideMoveToTheCopyOutsideOnesStay) {
    GameObject* copy = Instantiate(*level);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "Level(Clone)");
    EXPECT_EQ(copy->transform.localPosition, level->transform.localPosition);
    auto* recorder = copy->GetComponent<Recorder>();
    EXPECT_EQ(recorder->target.Get(), copy->FindChild("Points"));
    EXPECT_EQ(recorder->peer.Get(), outside->GetComponent<Recorder>());
    ASSERT_EQ(recorder->targets.size(), 5u);
    // The copied points are compared by child index, because a path such as "Points/Point" cannot
    // tell three equal names apart.
    GameObject* copiedPoints = copy->FindChild("Points");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(recorder->targets[i].Get(), copiedPoints->GetChild(i)) << "point " << i;
        EXPECT_EQ(recorder->targets[i]->GetComponent<Recorder>()->value, i);
    }
    EXPECT_EQ(recorder->targets[3].Get(), outside);
    // A reference to the copied root counts as inside, so it leads to the copy and not to the
    // original Level.
    EXPECT_EQ(recorder->targets[4].Get(), copy);
    // The original is untouched.
    EXPECT_EQ(level->GetComponent<Recorder>()->targets[0].Get(), level->FindChild("Points/Point"));
}

TEST_F(InstantiateLive, CopyAwakesLikeANewObjectAndKeepsEnabledFlags) {
    GameObject* copy = Instantiate(*level, outside);
    EXPECT_EQ(copy->parent(), outside);
    // Parents come before children, and Awake is directly followed by OnEnable. Points has no
    // Recorder and leaves no entry, while the switched-off Recorder on Disabled awakes but gets no
    // OnEnable.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Level(Clone).Awake", "Level(Clone).OnEnable",
                                                "Point.Awake", "Point.OnEnable", "Point.Awake",
                                                "Point.OnEnable", "Point.Awake", "Point.OnEnable",
                                                "Disabled.Awake"}));
    EXPECT_FALSE(copy->FindChild("Disabled")->GetComponent<Recorder>()->enabled());
    // Start is not part of Instantiate; it comes with the next frame.
    Frames(1);
    std::vector<std::string> frame = Take();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "Level(Clone).Start"), 1);
    // The original had its Start during SetUp, and being copied must not start it again.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "Level.Start"), 0);
}

TEST_F(InstantiateLive, InactiveOriginalGivesAnInactiveCopy) {
    level->SetActive(false);
    // Drops whatever switching off the original recorded, so that the empty list below speaks for
    // the copy alone.
    Take();
    GameObject* copy = Instantiate(*level);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(Take().empty());
    copy->SetActive(true);
    // The references were moved to the copy even though it was inactive when it was made.
    EXPECT_EQ(copy->GetComponent<Recorder>()->target.Get(), copy->FindChild("Points"));
}

TEST_F(InstantiateLive, DestroyedPartsAreNotCopiedAndDoNotShiftReferences) {
    GameObject* firstPoint = level->FindChild("Points")->GetChild(0);
    // No frame runs between this and the copy, so Instantiate must itself leave out an object that
    // was only just destroyed.
    GameObject::Destroy(firstPoint);
    GameObject* copy = Instantiate(*level);
    GameObject* copiedPoints = copy->FindChild("Points");
    ASSERT_EQ(copiedPoints->childCount(), 2u);
    auto& targets = copy->GetComponent<Recorder>()->targets;
    // The list keeps its slots: entry 0 becomes empty and the others stay at 1 and 2. Matching by
    // child index without regard to the missing point would give entry 1 the value 2.
    EXPECT_FALSE(targets[0]);
    EXPECT_EQ(targets[1]->GetComponent<Recorder>()->value, 1);
    EXPECT_EQ(targets[2]->GetComponent<Recorder>()->value, 2);
}

TEST_F(InstantiateLive, CopyOfACopiedTemplateKeepsAllFieldKinds) {
    auto tpl = Resources::Load("templates/AllFields");
    ASSERT_TRUE(tpl);
    GameObject* first = Instantiate(*tpl);
    // The first object is built from JSON, the second from the live fields of the first, so a
    // field kind that can be read but not written back would differ here.
    GameObject* second = Instantiate(*first);
    auto* a = first->GetComponent<FieldProbe>();
    auto* b = second->GetComponent<FieldProbe>();
    EXPECT_EQ(b->label, a->label);
    EXPECT_EQ(b->shadeByName, a->shadeByName);
    EXPECT_EQ(b->hexTintAlpha, a->hexTintAlpha);
    EXPECT_EQ(b->point, a->point);
    EXPECT_EQ(b->numbers, a->numbers);
    EXPECT_EQ(b->target.Get(), second->FindChild("Parts/Leaf"));
    // The anchor has no member pointer, so its reference must be moved through the getter and
    // setter pair.
    EXPECT_EQ(b->anchor.Get(), second->FindChild("Other"));
    EXPECT_EQ(second->transform.localScale, first->transform.localScale);
}

}  // namespace
