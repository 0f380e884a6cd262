/*
 * Builds an object tree from JSON and runs five frames to pin the order of lifecycle calls, a
 * coroutine and a delayed call. The component appends each call to a shared log, which is compared
 * as a whole. The same tree is then copied and destroyed to check its object references.
 */
#include <gtest/gtest.h>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Reflection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
std::vector<std::string> calls;

class Recorder final : public Component {
public:
    int value = 0;
    Ref<GameObject> target;
    // These names are the link to text: the JSON keys set the fields, and Invoke finds Ping by its
    // string.
    static void Reflect(TypeBuilder<Recorder>& t) {
        t.Field("value", &Recorder::value).Field("target", &Recorder::target);
        t.Operation("Ping", &Recorder::Ping);
    }
    void Awake() override { calls.push_back("Awake"); }
    void OnEnable() override { calls.push_back("OnEnable"); }
    void Start() override {
        calls.push_back("Start");
        // The routine runs up to its first wait inside this call, so "routine begin" precedes the
        // first Update.
        StartCoroutine(Waits());
    }
    void Update() override { calls.push_back("Update"); }
    void Ping() { calls.push_back("Ping"); }
    Routine Waits() {
        calls.push_back("routine begin");
        co_await WaitForSeconds(0.05f);
        calls.push_back("routine after wait");
    }
};
RIDDLEBOX_COMPONENT(Recorder);
}  // namespace

TEST(Smoke, LifecycleRoutineInvokeAndTemplate) {
    Engine::ResetForTests();
    calls.clear();
    Template tpl{"t", nlohmann::json::parse(R"({"name":"Root","components":[{"type":"Recorder","value":3,"target":"A/B"}],
        "children":[{"name":"A","children":[{"name":"B"}]}]})")};
    GameObject* root = Instantiate(tpl);
    ASSERT_TRUE(root);
    auto* rec = root->GetComponent<Recorder>();
    EXPECT_EQ(rec->value, 3);
    ASSERT_TRUE(rec->target);
    EXPECT_EQ(rec->target->name, "B");
    rec->Invoke("Ping", 0.03f);
    for (int i = 0; i < 5; ++i) Engine::Frame(0.02);
    // Frames end at 0.02, 0.04 and so on. Ping, due at 0.03, follows the second Update; the wait
    // begun at 0.02 ends at 0.07 and resumes after the fourth, at 0.08.
    std::vector<std::string> expected{"Awake", "OnEnable", "Start", "routine begin", "Update",
                                      "Update", "Ping", "Update", "Update", "routine after wait", "Update"};
    EXPECT_EQ(calls, expected);
    GameObject* copy = Instantiate(*root);
    EXPECT_EQ(copy->GetComponent<Recorder>()->target->name, "B");
    // The copy's target has the same name but is its own B, so references inside the tree are
    // remapped.
    EXPECT_NE(copy->GetComponent<Recorder>()->target.Get(), rec->target.Get());
    Ref<GameObject> weak(root);
    GameObject::Destroy(root);
    EXPECT_FALSE(weak.IsValid());
    Engine::Frame(0.02);
    Engine::ResetForTests();
}
