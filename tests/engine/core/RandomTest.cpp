/*
 * Pins the numbers Random gives for fixed seeds and checks how its ranges treat their ends, empty
 * spans and very wide ones.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Random;

TEST(Random, PinnedOutputsAfterSeeding) {
    struct Case {
        int seed;
        std::vector<uint32_t> first;
    };
    const Case cases[] = {
        {0, {3894649422u, 2055130073u, 2315086854u, 2925816488u, 3443325253u}},
        {42, {3270867926u, 1795671209u, 1924641435u, 1143034755u, 4121910957u}},
    };
    for (const auto& c : cases) {
        Random r(c.seed);
        for (uint32_t expected : c.first) EXPECT_EQ(r.Next(), expected) << "seed " << c.seed;
    }
}

// Matches the raw seed 0 outputs scaled to the range: 3894649422 / 2^32 * 10000 is about 9067.9,
// giving 9067.
TEST(Random, LevelSeedStreamBeginsAsPinned) {
    Random r(0);
    const int expected[] = {9067, 4784, 5390, 6812, 8017, 3828, 998, 2890, 8199, 788};
    for (int e : expected) EXPECT_EQ(r.Range(0, 10000), e);
}

// Both generators share a seed, so their next outputs agree only if the two empty ranges, one of
// them reversed, consumed nothing.
TEST(Random, EmptyIntRangeReturnsLowerEndAndDrawsNothing) {
    Random a(7), b(7);
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 3), 5);
    EXPECT_EQ(a.Next(), b.Next());
}

TEST(Random, RangesStayInBounds) {
    Random r(1);
    for (int i = 0; i < 10000; ++i) {
        int v = r.Range(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
        float f = r.Range(2.0f, 3.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LT(f, 3.0f);
    }
    // Extreme spans do not overflow.
    Random big(3);
    // This span is 2^32 - 1, more than an int can hold.
    for (int i = 0; i < 100; ++i) {
        int v = big.Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(Random, PlatformStreamDoesNotDisturbSharedStream) {
    // Seeding with 0 makes the first pinned output the expected one, unless the platform draw
    // advanced this stream.
    Random::Shared().Seed(0);
    Random::Platform().Next();
    EXPECT_EQ(Random::Shared().Next(), 3894649422u);
}
