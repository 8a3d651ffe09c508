// One seedable generator for all game randomness, so a test can fix it.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t Seed();
    // Integer in [lo, hi); returns lo when hi <= lo.
    static int Range(int lo, int hi);
    // Float in [lo, hi] (order of the bounds does not matter).
    static float Range(float lo, float hi);
    // Float in [0, 1].
    static float Value();
    static uint64_t NextU64();
    static std::mt19937_64& Generator();
};

}  // namespace engine
