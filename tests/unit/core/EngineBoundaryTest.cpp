// Game code that throws from an engine boundary costs one error line naming the component and
// the callback; the frame, and the rest of the game, go on.
#include <stdexcept>

#include "platform/anim/TweenShortcuts.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/sdk/ads/AdSignal.h"
#include "unit/core/EngineTest.h"
#include "unit/physics/PhysicsTestScene.h"

namespace {

using EngineBoundary = EngineTest;

// Shared by all the tests, so each expected log line ends in the same "boom".
[[noreturn]] void Throw() {
    throw std::runtime_error("boom");
}

TEST_F(EngineBoundary, StartAndUpdateThrowingAreLoggedAndTheFrameGoesOn) {
    LogCapture log;
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    GameObject::Create("B")->AddComponent<Recorder>();
    Recorder::On("A.Start", [](Recorder&) { Throw(); });
    Recorder::On("A.Update", [](Recorder&) { Throw(); });
    // Start runs once even though it threw, and A's Update still follows in the same frame: one
    // Start line and two Update lines for two frames.
    Frames(2);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Recorder on 'A': Start threw: boom",
                                                     "Recorder on 'A': Update threw: boom",
                                                     "Recorder on 'A': Update threw: boom"}));
    // B's callbacks ran after A's in both frames.
    std::vector<std::string> journal = Take();
    // B was created after A, so its Updates would be the ones lost if A's exception escaped.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "B.Update"), 2)
        << ::testing::PrintToString(journal);
}

TEST_F(EngineBoundary, ContinuationsTweenEndsAndAdNotificationsThatThrowAreLogged) {
    LogCapture log;
    GameObject* a = GameObject::Create("A");
    auto* owner = a->AddComponent<Recorder>();
    bool after = false;
    MainThreadQueue::Post([] { Throw(); });
    // Queued behind the throwing one: it runs only if the queue goes on after a failure.
    MainThreadQueue::Post([&] { after = true; });
    // 0.01 s is shorter than one frame, so the tween completes well within the three frames below.
    DOMove(a->transform, Vector3(1, 0, 0), 0.01f).OnComplete([] { Throw(); });
    AdSignal<> signal;
    int heard = 0;
    // The owner passed here is what the log line names. It subscribes twice, and the throwing
    // handler comes first, so the second is heard only if Emit carries on.
    signal.Subscribe(*owner, [] { Throw(); });
    signal.Subscribe(*owner, [&] { ++heard; });
    Frames(3);
    // Emitted outside any frame, so the guard must sit in the signal itself. Coming after the
    // frames, it also fixes this line as the last of the three.
    signal.Emit();
    EXPECT_TRUE(after);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "main thread: a continuation threw: boom",
                               "'A': a tween's completion threw: boom",
                               "Recorder on 'A': an ad notification threw: boom",
                           }));
}

using TriggerBoundary = PhysicsTest;

TEST_F(TriggerBoundary, ATriggerCallbackThatThrowsIsLoggedAndTheOtherSideStillHears) {
    LogCapture log;
    GameObject* a = Spawn("A", {0, 0});
    // Only A's collider is a trigger, yet both objects are told of the overlap. B is placed 0.2
    // away, close enough for the two shapes to touch.
    a->AddComponent<CircleCollider2D>()->isTrigger = true;
    a->AddComponent<TriggerRecorder>()->react = [](Collider2D&) { Throw(); };
    GameObject* b = Spawn("B", {0.2f, 0});
    b->AddComponent<BoxCollider2D>();
    auto* heard = b->AddComponent<TriggerRecorder>();
    Step();
    // B hears of the overlap exactly once, although A's handler for the same contact threw.
    EXPECT_EQ(heard->count(), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    // Matches the part of the line from the object's name on, so the test doesn't depend on how
    // the recorder's type is written.
    EXPECT_NE(log.Lines()[0].find("on 'A': OnTriggerEnter2D threw: boom"), std::string::npos)
        << log.All();
}

}  // namespace
