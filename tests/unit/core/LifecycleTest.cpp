// Order of lifecycle callbacks across creation, activation, adding and removing during a frame.
// Each case runs a short script and compares the recorder's journal; "|" marks a frame.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "unit/core/EngineTest.h"

namespace {

void Frame() {
    // The bar is written before the engine runs, so lines after it belong to that frame, or to
    // calls made between it and the next one.
    Recorder::Journal().push_back("|");
    Engine::Frame(0.02);
}

// The name is set before the recorder is added because an active object gets Awake and OnEnable
// inside AddComponent, and the recorder builds its lines from the name.
GameObject* WithRecorder(const std::string& name, GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<Recorder>();
    return object;
}

// Runs the hook only on its first call.
Recorder::Hook Once(std::function<void(Recorder&)> action) {
    // The flag is shared because Recorder::Note runs a copy of the stored hook. A flag held by
    // value would be set in that copy and lost, and the action would run on every call.
    auto done = std::make_shared<bool>(false);
    // The flag is set before the action runs, so an action that triggers the same callback again
    // does not recurse.
    return [done, action](Recorder& r) {
        if (*done) return;
        *done = true;
        action(r);
    };
}

// The expected journal is compared whole, bars included, so an extra, missing or late callback
// fails the case.
struct LifecycleCase {
    const char* name;
    std::function<void()> run;
    std::vector<std::string> expected;
};
// The case's name, not a dump of its bytes, in test listings.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

// Building the table touches no engine state. Objects are created only when a test calls run,
// after the fixture has emptied the world.
std::vector<LifecycleCase> Cases() {
    return {
        {"CreatedActive",
         [] {
             WithRecorder("A");
             // The first frame gives Start and then Update, the second only Update.
             Frame();
             Frame();
         },
         {"A.Awake", "A.OnEnable", "|", "A.Start", "A.Update", "|", "A.Update"}},

        {"CreatedInactiveThenActivated",
         [] {
             GameObject* a = GameObject::Create("A");
             // Switched off before the recorder is added, so the first frame shows nothing but its
             // bar. Awake waits for the activation.
             a->SetActive(false);
             a->AddComponent<Recorder>();
             Frame();
             a->SetActive(true);
             Frame();
             // Off and on again between two frames gives OnDisable and OnEnable at once, but no
             // second Awake or Start, as those come once per component.
             a->SetActive(false);
             a->SetActive(true);
             Frame();
         },
         {"|", "A.Awake", "A.OnEnable", "|", "A.Start", "A.Update", "A.OnDisable", "A.OnEnable",
          "|", "A.Update"}},

        {"ChildCreatedUnderInactiveParentAwakesWithIt",
         [] {
             GameObject* p = GameObject::Create("P");
             p->SetActive(false);
             p->AddComponent<Recorder>();
             // C is active itself but silent, since its parent is off. On activation the sweep
             // finishes P, Awake and OnEnable, before it goes down to C. In the frame both Starts
             // come before the first Update.
             WithRecorder("C", p);
             Frame();
             p->SetActive(true);
             Frame();
         },
         {"|", "P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "|", "P.Start", "C.Start",
          "P.Update", "C.Update"}},

        {"DeactivatingParentDisablesSubtree",
         [] {
             GameObject* p = WithRecorder("P");
             WithRecorder("C", p);
             GameObject* off = WithRecorder("Off", p);
             // Off is switched off by its own flag, so it gets its OnDisable here. It gets no
             // second one when P goes off and stays silent when P comes back.
             off->SetActive(false);
             Frame();
             p->SetActive(false);
             Frame();
             p->SetActive(true);
             Frame();
         },
         {"P.Awake",      "P.OnEnable",    "C.Awake",     "C.OnEnable",  "Off.Awake",
          "Off.OnEnable", "Off.OnDisable", "|",           "P.Start",     "C.Start",
          "P.Update",     "C.Update",      "P.OnDisable", "C.OnDisable", "|",
          "P.OnEnable",   "C.OnEnable",    "|",           "P.Update",    "C.Update"}},

        {"ReparentingUnderInactiveParentDisables",
         [] {
             // Hidden has no recorder, so only lines of A appear in the journal.
             GameObject* hidden = GameObject::Create("Hidden");
             hidden->SetActive(false);
             GameObject* a = WithRecorder("A");
             Frame();
             // The move itself disables A: OnDisable is written before the next bar, not during
             // the frame. Moving back to the root enables it in the same way.
             a->SetParent(hidden);
             Frame();
             a->SetParent(nullptr);
             Frame();
         },
         {"A.Awake", "A.OnEnable", "|", "A.Start", "A.Update", "A.OnDisable", "|", "A.OnEnable",
          "|", "A.Update"}},

        {"ComponentDisabledAndEnabled",
         [] {
             GameObject* a = WithRecorder("A");
             Frame();
             // Switching the component gives the same lines as switching the object. Start is not
             // repeated after it is enabled again.
             a->GetComponent<Recorder>()->SetEnabled(false);
             Frame();
             a->GetComponent<Recorder>()->SetEnabled(true);
             Frame();
         },
         {"A.Awake", "A.OnEnable", "|", "A.Start", "A.Update", "A.OnDisable", "|", "A.OnEnable",
          "|", "A.Update"}},

        {"DisabledComponentAwakesButStartsOnlyWhenEnabled",
         [] {
             GameObject* a = GameObject::Create("A");
             a->SetActive(false);
             // Awake depends only on the object being active, while OnEnable and Start also need
             // the component enabled. So activation writes just A.Awake, and the frame after it is
             // empty.
             a->AddComponent<Recorder>()->SetEnabled(false);
             a->SetActive(true);
             Frame();
             a->GetComponent<Recorder>()->SetEnabled(true);
             Frame();
         },
         {"A.Awake", "|", "A.OnEnable", "|", "A.Start", "A.Update"}},

        {"AddComponentOnLiveObjectDuringUpdate",
         [] {
             WithRecorder("A");
             GameObject::Create("B");
             // B gets Awake and OnEnable inside A.Update, but no Start or Update in that frame. In
             // the next frame B.Start comes before A.Update, because pending Starts run ahead of
             // the updates.
             Recorder::On("A.Update",
                          Once([](Recorder&) { GameObject::Find("B")->AddComponent<Recorder>(); }));
             Frame();
             Frame();
         },
         {"A.Awake", "A.OnEnable", "|", "A.Start", "A.Update", "B.Awake", "B.OnEnable", "|",
          "B.Start", "A.Update", "B.Update"}},

        {"ObjectCreatedDuringUpdateJoinsNextFrame",
         [] {
             WithRecorder("A");
             // Once is needed here, or each A.Update would create another N.
             Recorder::On("A.Update", Once([](Recorder&) { WithRecorder("N"); }));
             Frame();
             Frame();
         },
         {"A.Awake", "A.OnEnable", "|", "A.Start", "A.Update", "N.Awake", "N.OnEnable", "|",
          "N.Start", "A.Update", "N.Update"}},

        {"LaterObjectDestroyedDuringUpdateIsSkipped",
         [] {
             WithRecorder("A");
             WithRecorder("B");
             Frame();
             // Registered after the first frame, so that B has one normal Update. In the second
             // frame B is skipped as soon as A destroys it, yet its OnDisable and OnDestroy come
             // only after the updates.
             Recorder::On("A.Update",
                          Once([](Recorder&) { GameObject::Destroy(GameObject::Find("B")); }));
             Frame();
             Frame();
         },
         {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "|", "A.Start", "B.Start", "A.Update",
          "B.Update", "|", "A.Update", "B.OnDisable", "B.OnDestroy", "|", "A.Update"}},

        {"EarlierObjectDestroyedDuringUpdate",
         [] {
             WithRecorder("A");
             WithRecorder("B");
             Frame();
             // A has already had its Update when B destroys it. B is still updated exactly once,
             // and the callbacks of A follow at the end of the frame.
             Recorder::On("B.Update",
                          Once([](Recorder&) { GameObject::Destroy(GameObject::Find("A")); }));
             Frame();
         },
         {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "|", "A.Start", "B.Start", "A.Update",
          "B.Update", "|", "A.Update", "B.Update", "A.OnDisable", "A.OnDestroy"}},

        {"ObjectDestroysItselfAndIsNotCalledAgain",
         [] {
             WithRecorder("A");
             // No Once here: the hook would run again if the object were updated again. The second
             // frame must show only its bar.
             Recorder::On("A.Update", [](Recorder& r) { GameObject::Destroy(r.gameObject()); });
             Frame();
             Frame();
         },
         {"A.Awake", "A.OnEnable", "|", "A.Start", "A.Update", "A.OnDisable", "A.OnDestroy", "|"}},

        {"DestroyingParentNotifiesSubtreeInHierarchyOrder",
         [] {
             GameObject* p = WithRecorder("P");
             GameObject* c = WithRecorder("C", p);
             WithRecorder("G", c);
             WithRecorder("D", p);
             // Drops the creation lines, leaving only the destruction to compare.
             Recorder::Journal().clear();
             // Called between frames, so the callbacks wait for the next one and follow its bar.
             // The whole subtree gets OnDisable before the first OnDestroy. Both passes go depth
             // first: G, a child of C, comes before D.
             GameObject::Destroy(p);
             Frame();
         },
         {"|", "P.OnDisable", "C.OnDisable", "G.OnDisable", "D.OnDisable", "P.OnDestroy",
          "C.OnDestroy", "G.OnDestroy", "D.OnDestroy"}},

        {"InactiveObjectGetsOnlyOnDestroyAndNeverAwokenNothing",
         [] {
             // A has awoken and received its OnDisable when it was switched off, a line cleared
             // below, so OnDestroy is all that remains. Never has not awoken and gets no callback
             // at all.
             GameObject* a = WithRecorder("A");
             a->SetActive(false);
             GameObject* never = GameObject::Create("Never");
             never->SetActive(false);
             never->AddComponent<Recorder>();
             Recorder::Journal().clear();
             GameObject::Destroy(a);
             GameObject::Destroy(never);
             Frame();
         },
         {"|", "A.OnDestroy"}},

        {"DestroyingOneComponentLeavesTheObject",
         [] {
             GameObject* a = WithRecorder("A");
             WithRecorder("B", a);
             Frame();
             // The recorder of A stops updating at once and says goodbye after the updates, hence
             // B.Update before A.OnDisable. B still updates, which shows that the parent object
             // was not destroyed with its component.
             GameObject::Destroy(a->GetComponent<Recorder>());
             Frame();
         },
         {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "|", "A.Start", "B.Start", "A.Update",
          "B.Update", "|", "B.Update", "A.OnDisable", "A.OnDestroy"}},

        {"ObjectCreatedInOnDestroyOfAnother",
         [] {
             WithRecorder("A");
             // The hook runs while the engine is clearing destroyed objects, so this adds an
             // object in the middle of that work. Heir awakes on the spot and starts in the next
             // frame. A has no Update in the second frame, as it was destroyed before it.
             Recorder::On("A.OnDestroy", [](Recorder&) { WithRecorder("Heir"); });
             Frame();
             GameObject::Destroy(GameObject::Find("A"));
             Frame();
             Frame();
         },
         {"A.Awake", "A.OnEnable", "|", "A.Start", "A.Update", "|", "A.OnDisable", "A.OnDestroy",
          "Heir.Awake", "Heir.OnEnable", "|", "Heir.Start", "Heir.Update"}},

        {"ChildAddedUnderDestroyedParentIsBornDestroyed",
         [] {
             GameObject* p = WithRecorder("P");
             Recorder::Journal().clear();
             GameObject::Destroy(p);
             // The parent is only marked as destroyed here and its memory lasts until the frame
             // ends, so it can still be given a child. Late reads as destroyed from the start,
             // gets no Awake, and so no OnDestroy either.
             GameObject* late = WithRecorder("Late", p);
             Recorder::Journal().push_back(late->IsDestroyed() ? "late destroyed" : "late alive");
             Frame();
         },
         {"late destroyed", "|", "P.OnDisable", "P.OnDestroy"}},

        {"SceneChangeDestroysOldSceneAndKeepsSurvivors",
         [] {
             // The loader builds roots that are not yet in the world: adding the recorder to New
             // writes nothing. New.Awake appears only after Old.OnDestroy, when the scenes have
             // been exchanged.
             SceneManager::SetLoader([](const std::string&, auto& roots) {
                 auto fresh = std::make_unique<GameObject>("New");
                 fresh->AddComponent<Recorder>();
                 roots.push_back(std::move(fresh));
                 return true;
             });
             WithRecorder("Old");
             GameObject::DontDestroyOnLoad(WithRecorder("Kept"));
             Frame();
             // The change waits for the end of the next frame, so Old still gets an Update in it.
             // After that New is updated before Kept, although Kept is older: the survivor comes
             // after the objects of the new scene.
             SceneManager::LoadScene("Next");
             Frame();
             Frame();
             // The loader was set through a static call, so it is taken back for the cases that
             // follow.
             SceneManager::SetLoader(nullptr);
         },
         {"Old.Awake",
          "Old.OnEnable",
          "Kept.Awake",
          "Kept.OnEnable",
          "|",
          "Old.Start",
          "Kept.Start",
          "Old.Update",
          "Kept.Update",
          "|",
          "Old.Update",
          "Kept.Update",
          "Old.OnDisable",
          "Old.OnDestroy",
          "New.Awake",
          "New.OnEnable",
          "|",
          "New.Start",
          "New.Update",
          "Kept.Update"}},
    };
}

class Lifecycle : public EngineTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(Lifecycle, CallbackOrder) {
    GetParam().run();
    EXPECT_EQ(Take(), GetParam().expected);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Lifecycle, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// For cases that check state between steps, which one journal comparison at the end cannot do.
class LifecycleEdges : public EngineTest {};

// A callback that switches its own object off must stop the rest of the activation sweep.
TEST_F(LifecycleEdges, DeactivatedFromOnEnableStopsTheSweep) {
    GameObject* p = GameObject::Create("P");
    p->SetActive(false);
    p->AddComponent<Recorder>();
    WithRecorder("C", p);
    // P.OnDisable is written from inside P.OnEnable. C would be next to awake, so its absence from
    // the journal shows that the sweep looked at P again after the callback.
    Recorder::On("P.OnEnable", [](Recorder& r) { r.gameObject()->SetActive(false); });
    p->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.Awake", "P.OnEnable", "P.OnDisable"}));
    EXPECT_FALSE(p->activeInHierarchy());
}

TEST_F(LifecycleEdges, ActiveInHierarchyFollowsEveryAncestor) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a);
    GameObject* c = GameObject::Create("C", b);
    b->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    // C never changes its own flag in this test. Each answer comes from where it hangs: off under
    // B, on under A, on again at the root even though A is off.
    c->SetParent(a);
    EXPECT_TRUE(c->activeInHierarchy());
    a->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    c->SetParent(nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
    c->SetParent(b);
    b->SetActive(true);
    EXPECT_FALSE(c->activeInHierarchy());  // a is still off
    a->SetActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST_F(LifecycleEdges, LoadSceneNowFromUpdateKeepsTheFrameSafe) {
    // The old scene's objects are freed only at the end of the frame the sweep walks.
    SceneManager::SetLoader([](const std::string&, auto& roots) {
        roots.push_back(std::make_unique<GameObject>("Fresh"));
        return true;
    });
    WithRecorder("A");
    WithRecorder("B");
    Frames(1);
    // Unlike LoadScene, this changes the scene inside A.Update. B loses its Update in that frame,
    // and both objects are told OnDisable before either gets OnDestroy.
    Recorder::On("A.Update", Once([](Recorder&) { SceneManager::LoadSceneNow("Other"); }));
    // Drops the lines of the setup and of the first frame.
    Take();
    // The second frame adds no lines, because Fresh carries no recorder. It shows that nothing of
    // the old scene is still being updated.
    Frames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Update", "A.OnDisable", "B.OnDisable",
                                                "A.OnDestroy", "B.OnDestroy"}));
    EXPECT_TRUE(GameObject::Find("Fresh"));
    SceneManager::SetLoader(nullptr);
}

TEST_F(LifecycleEdges, WorldPositionStaysAcrossReparenting) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform.localPosition = {10, 0};
    parent->transform.localRotation = 90;
    parent->transform.localScale = {2, 2, 1};
    GameObject* a = GameObject::Create("A");
    a->transform.localPosition = {1, 2};
    a->transform.localScale = {4, 4, 1};
    // With true the world values stay and the local ones are worked out anew. A world scale of 4
    // under a parent scaled by 2 becomes a local scale of 2, and a world rotation of 0 has to
    // cancel the parent's 90.
    a->SetParent(parent, true);
    Vector3 world = a->transform.position();
    // The tolerance allows for float rounding on the way to local values and back.
    EXPECT_NEAR(world.x, 1, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    EXPECT_NEAR(a->transform.rotation(), 0, 1e-4);
    EXPECT_NEAR(a->transform.lossyScale().x, 4, 1e-4);
    EXPECT_NEAR(a->transform.localScale.x, 2, 1e-4);
}

}  // namespace
