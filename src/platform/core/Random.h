#pragma once
#include <cstdint>
#include <random>

// The game's one source of randomness, seeded once (--seed) so headless runs repeat exactly.
class Random final {
public:
    Random() = delete;
    static void InitState(std::uint64_t seed) { Engine().seed(seed); }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
    }
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Engine());
    }
    static float value() { return Range(0.f, 1.f); }
    static std::mt19937_64& Engine() {
        static std::mt19937_64 engine(20261223);
        return engine;
    }
};
