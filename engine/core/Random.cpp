/*
 * Draws numbers from a PCG32 generator, with both Range overloads built on Next, so each draw
 * moves the same stream on.
 */
#include "engine/core/Random.h"

#include <pcg_random.hpp>
#include <random>

namespace engine {

struct Random::Impl {
    pcg32 rng;
};

Random::Random(int seed) : _impl(std::make_unique<Impl>()) {
    Seed(seed);
}
Random::~Random() = default;

void Random::Seed(int seed) {
    _impl->rng.seed(static_cast<uint64_t>(seed));
}

uint32_t Random::Next() {
    return _impl->rng();
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened to 64 bits first, since b - a can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    // Scales the draw by multiply and shift: 0x80000000 with a span of 10 gives 5.
    return static_cast<int>(static_cast<int64_t>(a) +
                            static_cast<int64_t>((static_cast<uint64_t>(Next()) * span) >> 32));
}

float Random::Range(float a, float b) {
    // 24 bits fit a float exactly, so u stays below 1.
    float u = static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
    return a + (b - a) * u;
}

Random& Random::Shared() {
    static Random shared(0);
    return shared;
}

Random& Random::Platform() {
    static Random platform([] {
        std::random_device rd;
        return static_cast<int>(rd());
    }());
    return platform;
}

}  // namespace engine
