// Cost of the preference store's operations on a real file (WAL, synchronous=NORMAL): every set
// is its own committed transaction, as the game does it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/store/PreferenceDatabase.h"

namespace {

std::filesystem::path& BenchFolder() {
    static std::filesystem::path folder;
    return folder;
}

std::unique_ptr<PreferenceDatabase> OpenStore(const std::string& name) {
    const auto file = BenchFolder() / (name + ".db");
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(file.string() + suffix, ec);
    }
    return std::make_unique<PreferenceDatabase>(file);
}

void BM_SetInt(benchmark::State& state) {
    auto store = OpenStore("set_int");
    int value = 0;
    for (auto _ : state) store->SetInt("time_play", ++value);
    if (!store->IsFileBacked()) state.SkipWithError("store fell back to memory");
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
    auto store = OpenStore("set_string");
    std::string value = "2024-03-01 10:00:00";
    int n = 0;
    for (auto _ : state) {
        value.back() = static_cast<char>('0' + (++n % 10));
        store->SetString("last_day_play", value);
    }
    if (!store->IsFileBacked()) state.SkipWithError("store fell back to memory");
}
BENCHMARK(BM_SetString);

// Reads hit the page cache; the store holds a realistic number of entries.
void BM_GetInt(benchmark::State& state) {
    auto store = OpenStore("get_int");
    for (int i = 0; i < 40; ++i) store->SetInt("key" + std::to_string(i), i);
    store->SetInt("CurrentLevel", 12);
    const std::string key = "CurrentLevel";
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key, 1));
}
BENCHMARK(BM_GetInt);

// Reference point: the same write with no file behind it.
void BM_SetIntInMemory(benchmark::State& state) {
    PreferenceDatabase store;
    int value = 0;
    for (auto _ : state) store.SetInt("time_play", ++value);
}
BENCHMARK(BM_SetIntInMemory);

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "riddlebox-bench-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    BenchFolder() = pattern;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::error_code ec;
    std::filesystem::remove_all(BenchFolder(), ec);
    return 0;
}
