// Cost of one engine frame over a scene of idle objects: the sweep that collects components,
// runs Start/FixedUpdate/Update, ticks routines and delayed calls and removes nothing.
#include <benchmark/benchmark.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

class IdleBehaviour final : public Component {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

// Builds `count` objects as roots (depth 1) or as chains of `depth` objects each.
void BuildScene(int count, int depth) {
    Engine::ResetForTests();
    int made = 0;
    while (made < count) {
        GameObject* parent = nullptr;
        for (int level = 0; level < depth && made < count; ++level, ++made) {
            GameObject* object = GameObject::Create("Idle", parent);
            object->AddComponent<IdleBehaviour>();
            parent = object;
        }
    }
    Engine::Frame(0.02);  // Start runs here, not in the measured frames
}

void BM_FrameIdleObjects(benchmark::State& state) {
    Debug::SetEcho(false);
    const int count = static_cast<int>(state.range(0));
    const int depth = static_cast<int>(state.range(1));
    BuildScene(count, depth);
    for (auto _ : state) Engine::Frame(0.02);
    state.SetItemsProcessed(state.iterations() * count);
    Engine::ResetForTests();
}
BENCHMARK(BM_FrameIdleObjects)
    ->ArgNames({"objects", "depth"})
    ->Args({10000, 1})
    ->Args({10000, 5})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

// A frame in which one object is created and one destroyed: the structure changes every frame.
void BM_FrameWithChurn(benchmark::State& state) {
    Debug::SetEcho(false);
    BuildScene(10000, 5);
    for (auto _ : state) {
        GameObject* extra = GameObject::Create("Extra");
        extra->AddComponent<IdleBehaviour>();
        Engine::Frame(0.02);
        GameObject::Destroy(extra);
    }
    Engine::ResetForTests();
}
BENCHMARK(BM_FrameWithChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
