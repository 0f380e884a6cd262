// Delayed calls: by reflected name or callable, once or repeating, cancelled from anywhere, bound
// to their component's life and to game time.
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "unit/core/CaseName.h"
#include "unit/core/EngineTest.h"

namespace {

// Shared by every test in this file and filled by NoteAt, so the fixture empties it before and
// after each one. Entries read "what@frame", which lets one comparison check the order, the count
// and the frame of the calls.
std::vector<std::string> calls;

// Frames count from 1: a call made during the first Frame of a test is noted as "@1".
void NoteAt(const std::string& what) {
    calls.push_back(what + "@" + std::to_string(Time::frameCount));
}

class Caller final : public Component {
public:
    void Update() override {
        // Empties the member before the callback runs, so the callback may set onUpdate again for
        // the next Update without it being wiped afterwards.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    std::function<void()> onUpdate;  // runs once, inside the next Update
};

class Delays : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
        object = GameObject::Create("A");
        caller = object->AddComponent<Caller>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        calls.clear();
    }
    // The callable holds its own copy of the text, so it can run long after the caller's string is
    // gone.
    std::function<void()> Noting(const std::string& what) {
        return [what] { NoteAt(what); };
    }
    GameObject* object = nullptr;
    Caller* caller = nullptr;
};

// The call is scheduled after frame 1, so expectedFrame is 1 plus the delay divided by the frame
// length, rounded up, and at least 2. A delay of 0.05 with 0.02 s frames is 2.5 frames, rounded up
// to 3: frame 4.
struct DelayCase {
    double frameLength;
    float delay;
    std::uint64_t expectedFrame;
};
// Readable in test listings: "delay 0.05 s, 0.02 s frames".
void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << "delay " << c.delay << " s, " << c.frameLength << " s frames";
}

class DelayFrame : public Delays, public ::testing::WithParamInterface<DelayCase> {};

// Scheduled between frames after frame 1: the call runs in the first frame whose game time
// reaches the moment it was asked for plus the delay.
TEST_P(DelayFrame, RunsInFirstFrameReachingItsTime) {
    const DelayCase& c = GetParam();
    Engine::Frame(c.frameLength);
    caller->Invoke("call", Noting("call"), c.delay);
    // The limit ends the loop if the call never comes; the longest case needs 515 frames after the
    // first. An empty list then fails the comparison.
    for (int i = 0; i < 600 && calls.empty(); ++i) Engine::Frame(c.frameLength);
    EXPECT_EQ(calls, std::vector<std::string>{"call@" + std::to_string(c.expectedFrame)});
}

// 0.3f and 10.3f lie slightly above their decimal values and are still expected exactly on frames
// 4 and 516, so the due check has to tolerate float rounding. Test names may hold only letters,
// digits and underscores and must be unique, hence both numbers in the name with "." turned into
// "_".
INSTANTIATE_TEST_SUITE_P(Table, DelayFrame,
                         ::testing::Values(DelayCase{0.02, 0.05f, 4}, DelayCase{0.02, 0.04f, 3},
                                           DelayCase{0.02, 0.0f, 2}, DelayCase{0.1, 0.05f, 2},
                                           DelayCase{0.1, 0.3f, 4}, DelayCase{1.0 / 30, 0.5f, 16},
                                           DelayCase{0.25, 1.7f, 8}, DelayCase{0.02, 10.3f, 516}),
                         [](const auto& info) {
                             // "After0_05sWith0_02sFrames": the case, readable in listings
                             return "After" + NumberForName(info.param.delay) + "sWith" +
                                    NumberForName(info.param.frameLength) + "sFrames";
                         });

// Delayed calls run after the Updates of a frame, so one scheduled with no delay in frame 2's
// Update is still due in frame 2.
TEST_F(Delays, ZeroDelayFromUpdateRunsLaterInTheSameFrame) {
    Frames(1);
    caller->onUpdate = [this] { caller->Invoke("call", Noting("call"), 0); };
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"call@2"});
}

// A call added while the due calls are running waits a frame. Otherwise one that reschedules
// itself with zero delay would keep the frame from ending.
TEST_F(Delays, CallScheduledFromACallWaitsForTheNextFrame) {
    caller->Invoke(
        "first",
        [this] {
            NoteAt("first");
            caller->Invoke("second", Noting("second"), 0);
        },
        0);
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first@1", "second@2"}));
}

TEST_F(Delays, ReflectedOperationByName) {
    auto* recorder = object->AddComponent<Recorder>();
    Recorder::Journal().clear();
    Engine::Frame(0.02);
    // Asked for at 0.02 s, due at 0.07 s: frames 2 and 3 reach 0.04 and 0.06, frame 4 reaches
    // 0.08.
    recorder->Invoke("Ping", 0.05f);
    EXPECT_TRUE(recorder->IsInvoking("Ping"));
    Frames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Start", "A.Update", "A.Update", "A.Update"}));
    Frames(1);
    // Take() returned the earlier entries already, so only frame 4 is left here, with the
    // operation after Update.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Update", "A.Ping"}));
    EXPECT_FALSE(recorder->IsInvoking("Ping"));
}

TEST_F(Delays, UnknownOperationIsOneErrorAndNothingScheduled) {
    auto* recorder = object->AddComponent<Recorder>();
    LogCapture log;
    recorder->Invoke("Pong", 0.1f);
    recorder->InvokeRepeating("Pong", 0.1f, 0.1f);
    EXPECT_FALSE(recorder->IsInvoking("Pong"));
    // One line for each of the two calls; a failed request isn't remembered or tried again.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("'Pong'"), std::string::npos) << log.All();
}

TEST_F(Delays, RepeatingCallKeepsItsPhaseAndRunsAtMostOncePerFrame) {
    Engine::Frame(0.02);
    caller->InvokeRepeating("tick", Noting("tick"), 0.05f, 0.1f);  // due 0.07, 0.17, 0.27, ...
    Frames(18);
    // The due times fall in the frames ending at 0.08, 0.18, 0.28 and 0.38 s.
    EXPECT_EQ(calls, (std::vector<std::string>{"tick@4", "tick@9", "tick@14", "tick@19"}));
    calls.clear();
    // Ends at 0.88 s, past the due times 0.47, 0.57, 0.67, 0.77 and 0.87. Missed periods are
    // dropped, not made up for.
    Engine::Frame(0.5);  // five periods in one frame: one call
    EXPECT_EQ(calls, std::vector<std::string>{"tick@20"});
    calls.clear();
    caller->CancelInvoke("tick");
    // Runs to 1.08 s, beyond the next due time of 0.97 s, so a call that survived the cancel would
    // show.
    Frames(10);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Delays, RepeatingReflectedOperation) {
    auto* recorder = object->AddComponent<Recorder>();
    // A disabled recorder gets no Start or Update, which leaves only the Ping entries in the
    // journal.
    recorder->SetEnabled(false);
    Recorder::Journal().clear();
    recorder->InvokeRepeating("Ping", 0, 0.04f);  // due 0, 0.04, 0.08, 0.12
    std::vector<std::string> seen;
    for (int frame = 1; frame <= 6; ++frame) {
        Engine::Frame(0.02);
        for (const auto& line : Take()) seen.push_back(line + "@" + std::to_string(frame));
    }
    // The next due time counts from the previous due time, not from the run: the first run comes
    // at 0.02 s, and 0.04 s added to that would give frame 3 instead of 2.
    EXPECT_EQ(seen, (std::vector<std::string>{"A.Ping@1", "A.Ping@2", "A.Ping@4", "A.Ping@6"}));
}

TEST_F(Delays, CancelInvokeFromInsideTheCancelledCall) {
    int runs = 0;
    caller->InvokeRepeating(
        "self",
        [this, &runs] {
            ++runs;
            // The callable is cancelled while it is still executing, so the scheduler must neither
            // destroy it underfoot nor put it back for another round.
            caller->CancelInvoke("self");
        },
        0, 0.02f);
    caller->InvokeRepeating("other", Noting("other"), 0, 0.02f);
    Frames(5);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(caller->IsInvoking("self"));
    EXPECT_TRUE(caller->IsInvoking("other"));
    // One run in each of the five frames: cancelling by name leaves the component's other calls
    // alone.
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(Delays, CancelInvokeFromACallCancelsOnesDueInTheSameFrame) {
    caller->Invoke(
        "first",
        [this] {
            NoteAt("first");
            // Without a name, every call of the component is cancelled. "second" is due in this
            // very frame and comes after "first", so it must be checked again just before it would
            // run.
            caller->CancelInvoke();
        },
        0.02f);
    caller->Invoke("second", Noting("second"), 0.02f);
    Frames(3);
    EXPECT_EQ(calls, std::vector<std::string>{"first@1"});
}

TEST_F(Delays, KeepRunningWhileTheObjectIsInactiveOrTheComponentDisabled) {
    caller->InvokeRepeating("tick", Noting("tick"), 0.02f, 0.02f);
    object->SetActive(false);
    Frames(2);
    object->SetActive(true);
    caller->SetEnabled(false);
    Frames(1);
    // The first two ticks come while the object is inactive, the third while only the component is
    // disabled.
    EXPECT_EQ(calls, (std::vector<std::string>{"tick@1", "tick@2", "tick@3"}));
}

TEST_F(Delays, EndWithTheirComponent) {
    auto* second = GameObject::Create("B")->AddComponent<Caller>();
    caller->Invoke("a", Noting("a"), 0.04f);
    second->InvokeRepeating("b", Noting("b"), 0.04f, 0.02f);
    // Reaches 0.02 s, so both calls are still waiting for 0.04 s when their objects are destroyed.
    Frames(1);
    GameObject::Destroy(object);
    GameObject::Destroy(second);
    EXPECT_FALSE(second->IsInvoking("b"));  // destroyed components read as not invoking
    Frames(5);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Delays, ComponentDestroyedByAnEarlierCallInTheSameFrame) {
    auto* second = GameObject::Create("B")->AddComponent<Caller>();
    caller->Invoke(
        "kill", [second] { GameObject::Destroy(second); }, 0.02f);
    second->Invoke("b", Noting("b"), 0.02f);
    Frames(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Delays, FrozenWhileTimeScaleIsZero) {
    caller->Invoke("call", Noting("call"), 0.04f);
    Time::timeScale = 0;
    // Game time stands at 0 while the frame count goes on to 10. The call then needs frames 11 and
    // 12 to reach 0.04 s.
    Frames(10);
    EXPECT_TRUE(calls.empty());
    Time::timeScale = 1;
    Frames(2);
    EXPECT_EQ(calls, std::vector<std::string>{"call@12"});
}

TEST_F(Delays, ThrowingCallIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    caller->InvokeRepeating(
        "bad", [] { throw std::runtime_error("broken"); }, 0.02f, 0.02f);
    caller->InvokeRepeating("good", Noting("good"), 0.02f, 0.02f);
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"good@1", "good@2"}));
    // One line per frame: a repeating call that throws is not dropped and runs again at its next
    // due time.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("broken"), std::string::npos) << log.All();
}

}  // namespace
