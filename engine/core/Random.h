#pragma once
#include <cstdint>
#include <memory>

namespace engine {

// Seeded random source. The numbers are fixed by this code alone (PCG32 plus our own range
// mapping), so every build on every platform draws the same sequence.
class Random {
public:
    explicit Random(int seed = 0);
    ~Random();
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    void Seed(int seed);
    uint32_t Next();
    // a <= value < b; returns a and draws nothing when b <= a.
    int Range(int a, int b);
    // a + (b - a) * u with u in [0, 1) from the top 24 bits of one draw.
    float Range(float a, float b);

    // The game's shared seeded stream (the board seeds it per level).
    static Random& Shared();
    // A separate stream seeded from real entropy, for draws the game never replays (rewards, spin).
    static Random& Platform();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
