// Checks of a script against the game: what they see, and that they never pass on nothing.
#include <gtest/gtest.h>

#include "platform/script/ScriptExpectations.h"
#include "platform/script/ScriptTargets.h"
#include "unit/core/EngineTest.h"

namespace {

using ScriptExpectationsTest = EngineTest;

// Builds the action as a parsed script line would hold it. The line number is fixed, as no check
// here depends on it.
ScriptAction Action(ScriptVerb verb, std::string name, std::string text = {}, bool flag = false) {
    return ScriptAction{
        .line = 1, .verb = verb, .name = std::move(name), .text = std::move(text), .flag = flag};
}

// Check returns a failure, or nothing when the expectation holds, so EXPECT_FALSE means that it
// passed.
TEST_F(ScriptExpectationsTest, ExpectLogSeesConsoleLinesAndDiagnosticsAlike) {
    LogCapture quiet;
    Debug::Log("ad ready");
    Debug::LogWarning("level 7: no usable template");
    Debug::LogError("prefs.db: cannot be saved");
    for (const char* line :
         {"ad ready", "level 7: no usable template", "prefs.db: cannot be saved"})
        EXPECT_FALSE(ScriptExpectations::Check(Action(ScriptVerb::ExpectLog, "", line))) << line;
    // A part of a line is not enough: "level 7" occurs in a logged warning, yet the check must
    // fail.
    EXPECT_TRUE(ScriptExpectations::Check(Action(ScriptVerb::ExpectLog, "", "level 7")));
}

TEST_F(ScriptExpectationsTest, ObjectsAreFoundByNameOrByAFieldHoldingThem) {
    GameObject* holder = GameObject::Create("Holder");
    auto* recorder = holder->AddComponent<Recorder>();
    GameObject* target = GameObject::Create("Target", holder);
    // Inactive on purpose: with the flag unset an inactive object still passes, and with it set
    // the same object must be reported as inactive.
    target->SetActive(false);
    recorder->target = target;
    struct Case {
        const char* name;
        bool flag;
        const char* found;  // empty: the check passes
    };
    const Case cases[] = {
        {"Target", false, ""},
        {"Recorder.target", false, ""},
        {"Recorder.target", true, "inactive"},
        {"Missing", false, "no object with that name"},
        {"Recorder.peer", false, "Recorder.peer is empty"},
        {"Recorder.value", false, "Recorder.value does not hold a scene object"},
        {"Recorder.nothing", false, "Recorder.nothing is no such field"},
        {"Version.2", false, "no object with that name"},  // not a component: a plain name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto failure =
            ScriptExpectations::Check(Action(ScriptVerb::ExpectActive, c.name, "", c.flag));
        if (*c.found == '\0') {
            // GoogleTest evaluates the message only when the check fails, which is when there is a
            // failure to read from.
            EXPECT_FALSE(failure) << failure->found;
        } else {
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->found, c.found);
        }
    }
    // The result is a variant, and std::get throws if it holds something other than an object.
    EXPECT_EQ(std::get<GameObject*>(ScriptTargets::Find("Recorder.target")), target);
    EXPECT_FALSE(ScriptExpectations::Check(Action(ScriptVerb::ExpectActiveAbsent, "Missing")));
    // Absent means that no such object exists; being inactive does not count, so the failure names
    // the state it was found in.
    auto present = ScriptExpectations::Check(Action(ScriptVerb::ExpectActiveAbsent, "Target"));
    ASSERT_TRUE(present);
    EXPECT_EQ(present->found, "inactive");
}

}  // namespace
