// Cost of one frame of drawing: the stroke grows by one point, the whole point list is handed to
// the edge collider, and the physics step runs over 24 checkpoint triggers. The incremental
// edge collider is compared with a full rebuild of the same shape at every step, in the same run.
// Reported per stroke length: median and 95th percentile of the step cost, in microseconds.
// Two workloads: sparse (a serpentine, one point every 0.1 units, each checkpoint crossed once)
// and dense (1.33 laps of a circle through the checkpoints, points 0.0168 units apart, so
// thousands of segments lie inside triggers and a third of them are crossed twice).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"

namespace {

constexpr std::size_t kStrokePoints = 2000;
constexpr std::size_t kReported[] = {100, 1000, 2000};
constexpr std::size_t kWindow = 10;  // steps on either side of a reported length are sampled
constexpr float kSpacing = 0.1f;     // the game adds a point once the finger moved 0.1 units
constexpr float kDenseSpacing = 0.0168f;
constexpr float kDenseRadius = 4.f;
constexpr int kCheckpoints = 24;

class EnterCounter final : public Component {
public:
    int* enters = nullptr;
    void OnTriggerEnter2D(Collider2D&) override { ++*enters; }
};

// A serpentine over the play area, one point every 0.1 units: 20 rows 0.8 apart.
std::vector<Vector2> MakeStroke() {
    std::vector<Vector2> corners;
    for (int row = 0; row < 20; ++row) {
        float y = 7.6f - 0.8f * row;
        float from = row % 2 == 0 ? -4.95f : 4.95f;
        corners.push_back({from, y});
        corners.push_back({-from, y});
    }
    std::vector<Vector2> points{corners[0]};
    float carried = 0;
    for (std::size_t i = 1; i < corners.size() && points.size() < kStrokePoints; ++i) {
        Vector2 a = corners[i - 1], b = corners[i];
        float length = Vector2::Distance(a, b);
        for (float t = kSpacing - carried; t <= length && points.size() < kStrokePoints;
             t += kSpacing)
            points.push_back(Vector2::Lerp(a, b, t / length));
        carried = std::fmod(length + carried, kSpacing);
    }
    return points;
}

// One point per step along a circle, starting at angle 0.
std::vector<Vector2> MakeDenseStroke() {
    std::vector<Vector2> points;
    for (std::size_t i = 0; i < kStrokePoints; ++i) {
        float angle = static_cast<float>(i) * kDenseSpacing / kDenseRadius;
        points.push_back({kDenseRadius * std::cos(angle), kDenseRadius * std::sin(angle)});
    }
    return points;
}

// 24 checkpoints on six of the rows, four to a row: the serpentine crosses each exactly once.
std::vector<Vector2> SparseCheckpoints() {
    std::vector<Vector2> at;
    for (int row : {1, 4, 7, 10, 13, 16})
        for (float x : {-3.75f, -1.25f, 1.25f, 3.75f}) at.push_back({x, 7.6f - 0.8f * row});
    return at;
}

// 24 checkpoints evenly round the circle, the first one on the stroke's start.
std::vector<Vector2> DenseCheckpoints() {
    std::vector<Vector2> at;
    for (int i = 0; i < kCheckpoints; ++i) {
        float angle = 2.f * 3.14159265f * static_cast<float>(i) / kCheckpoints;
        at.push_back({kDenseRadius * std::cos(angle), kDenseRadius * std::sin(angle)});
    }
    return at;
}

struct Workload {
    std::vector<Vector2> stroke;
    std::vector<Vector2> checkpoints;
};

void MakeCheckpoints(const std::vector<Vector2>& at, int* enters) {
    for (Vector2 position : at) {
        GameObject* marker = GameObject::Create("Checkpoint");
        marker->transform.localPosition = position;
        auto* circle = marker->AddComponent<CircleCollider2D>();
        circle->isTrigger = true;
        circle->radius = 0.3f;
        marker->AddComponent<EnterCounter>()->enters = enters;
    }
}

struct Samples {
    std::map<std::size_t, std::vector<double>> micros;  // by reported stroke length
    int enters = 0;
};

// One whole stroke, timing every step near the reported lengths.
void DrawStroke(const Workload& workload, bool fullRebuild, Samples& out) {
    const std::vector<Vector2>& stroke = workload.stroke;
    Engine::ResetForTests();
    int enters = 0;
    MakeCheckpoints(workload.checkpoints, &enters);
    GameObject* line = GameObject::Create("Line");
    line->tag = "line";
    auto* edge = line->AddComponent<EdgeCollider2D>();
    std::vector<Vector2> points{stroke[0], stroke[0]};
    edge->SetPoints(points);
    Engine::Frame(0.02);
    for (std::size_t n = 2; n <= stroke.size(); ++n) {
        points.push_back(stroke[n - 1]);
        auto start = std::chrono::steady_clock::now();
        if (fullRebuild) edge->SetPoints({});
        edge->SetPoints(points);
        Engine::Frame(0.02);
        auto end = std::chrono::steady_clock::now();
        for (std::size_t reported : kReported)
            if (n + kWindow >= reported && n <= reported + kWindow)
                out.micros[reported].push_back(
                    std::chrono::duration<double, std::micro>(end - start).count());
    }
    out.enters += enters;
    Engine::ResetForTests();
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    std::size_t index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

void Report(benchmark::State& state, Samples& incremental, Samples& rebuild, int runs) {
    std::printf("\n%8s %14s %14s %14s %14s %10s\n", "points", "median us", "p95 us", "rebuild med",
                "rebuild p95", "speed-up");
    for (std::size_t n : kReported) {
        double median = Percentile(incremental.micros[n], 0.5);
        double p95 = Percentile(incremental.micros[n], 0.95);
        double rebuildMedian = Percentile(rebuild.micros[n], 0.5);
        double rebuildP95 = Percentile(rebuild.micros[n], 0.95);
        std::printf("%8zu %14.2f %14.2f %14.2f %14.2f %9.1fx\n", n, median, p95, rebuildMedian,
                    rebuildP95, rebuildMedian / median);
        std::string tag = std::to_string(n);
        state.counters["median_us_" + tag] = median;
        state.counters["p95_us_" + tag] = p95;
        state.counters["rebuild_median_us_" + tag] = rebuildMedian;
        state.counters["speedup_" + tag] = rebuildMedian / median;
    }
    double growth =
        Percentile(incremental.micros[2000], 0.5) / Percentile(incremental.micros[100], 0.5);
    std::printf("median step at 2000 points / at 100 points: %.2f (budget 2.00)\n", growth);
    state.counters["growth_2000_vs_100"] = growth;
    // Sparse: each checkpoint is crossed once, 24 enters. Dense: 24 on the first lap and one more
    // for each checkpoint the third of a second lap crosses again. Both ways must agree.
    state.counters["enters_per_stroke"] =
        static_cast<double>(incremental.enters) / (runs * static_cast<double>(state.iterations()));
    state.counters["rebuild_enters_per_stroke"] =
        static_cast<double>(rebuild.enters) / (runs * static_cast<double>(state.iterations()));
}

// range(0): strokes drawn each way; range(1): 0 sparse, 1 dense.
void BM_StrokeGrowth(benchmark::State& state) {
    const bool dense = state.range(1) == 1;
    const Workload workload = dense ? Workload{MakeDenseStroke(), DenseCheckpoints()}
                                    : Workload{MakeStroke(), SparseCheckpoints()};
    const int runs = static_cast<int>(state.range(0));
    Samples incremental, rebuild;
    for (auto _ : state) {
        for (int run = 0; run < runs; ++run) {
            DrawStroke(workload, false, incremental);
            DrawStroke(workload, true, rebuild);
        }
    }
    std::printf("\n%s stroke\n", dense ? "dense" : "sparse");
    Report(state, incremental, rebuild, runs);
}
BENCHMARK(BM_StrokeGrowth)
    ->ArgNames({"runs", "dense"})
    ->Args({5, 0})
    ->Args({5, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
