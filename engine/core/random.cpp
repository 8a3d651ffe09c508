// The shared seedable generator. Distributions are written here so that sequences do not depend on the
// standard library's distribution implementations.
#include "engine/core/random.h"

namespace engine {

namespace {
struct State {
    uint64_t seed = 12345;
    std::mt19937_64 gen{12345};
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    S().seed = seed;
    S().gen.seed(seed);
}
uint64_t Random::Seed() {
    return S().seed;
}
uint64_t Random::NextU64() {
    return S().gen();
}
std::mt19937_64& Random::Generator() {
    return S().gen;
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Rejection sampling avoids modulo bias.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = NextU64();
    while (r >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 random bits over [0, 2^24], inclusive of both ends.
    uint64_t r = NextU64() % ((1u << 24) + 1);
    return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float Random::Range(float lo, float hi) {
    return lo + (hi - lo) * Value();
}

}  // namespace engine
