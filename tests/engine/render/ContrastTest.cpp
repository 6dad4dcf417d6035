/*
 * Checks contrast ratios, the search for the nearest colour that reaches a wanted ratio, and the
 * grey picked from a set of luminances. Colours are mostly written as hex numbers and converted by
 * one helper. The search is tested by relations instead of fixed colours: its result must pass,
 * and a slightly smaller move must fail.
 */
#include "engine/render/Contrast.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace engine::render;

namespace {
// Takes 0xRRGGBB; each cast keeps the low 8 bits, so 0x1F2541 gives 0x1F, 0x25 and 0x41.
Color Hex(uint32_t rgb) {
    return Color::Rgba8(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                        static_cast<uint8_t>(rgb));
}
}  // namespace

// Ratios the guidelines' own examples and any checker give.
TEST(Contrast, RatiosMatchThePublishedFigures) {
    struct Case {
        uint32_t a, b;
        float ratio;
    };
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 21.0f}, {0xFFFFFF, 0xFFFFFF, 1.0f},  {0x777777, 0xFFFFFF, 4.48f},
        {0x767676, 0xFFFFFF, 4.54f}, {0xFF0000, 0xFFFFFF, 4.00f}, {0x0000FF, 0x000000, 2.44f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ContrastRatio(Hex(c.a), Hex(c.b)), c.ratio, 0.01f) << std::hex << c.a << " on " << c.b;
        EXPECT_FLOAT_EQ(ContrastRatio(Hex(c.a), Hex(c.b)), ContrastRatio(Hex(c.b), Hex(c.a)));
    }
    // Half-transparent white over black: 1 * 0.5 + 0 * 0.5 = 0.5.
    EXPECT_EQ(Over({1, 1, 1, 0.5f}, Color::Black()).r, 0.5f);
}

TEST(Contrast, TheNearestPassingColourPassesAndMovesNoFurtherThanNeeded) {
    const Color navy = Hex(0x1F2541);
    const Color red = Hex(0xE04040);
    ASSERT_LT(ContrastRatio(red, navy), kTextContrast);
    const Color fixed = NearestPassing(red, navy, kTextContrast);
    EXPECT_GE(ContrastRatio(fixed, navy), kTextContrast);
    EXPECT_GT(fixed.r, red.r) << "on dark navy the way out is lighter";
    // One step less would not pass: it is the nearest on its way.
    const float t = (fixed.r - red.r) / (1 - red.r);
    // t is the share of the way from red to white, recovered from the red channel alone. Backing
    // off by 1/256 must already fail, which bounds how far the search may overshoot.
    EXPECT_LT(ContrastRatio(Lerp(red, Color::White(), t - 1.0f / 256), navy), kTextContrast);
    const Color already = Hex(0x000000);
    EXPECT_EQ(NearestPassing(already, Hex(0xFFFFFF), kTextContrast), already);
    // A light colour on white goes darker.
    const Color yellow = Hex(0xE8CF4F);
    EXPECT_LT(RelativeLuminance(NearestPassing(yellow, Color::White(), kLargeTextContrast)),
              RelativeLuminance(yellow));
}

TEST(Contrast, TheMedianIgnoresAFewOddPixels) {
    // Sorted, the middle of the five values is 0.9; a mean would be pulled down to 0.72 by the
    // single zero.
    const std::vector<float> pixels{0.9f, 0.9f, 0.9f, 0.0f, 0.9f};
    EXPECT_NEAR(RelativeLuminance(MedianGrey(pixels)), 0.9f, 0.005f);
    EXPECT_NEAR(RelativeLuminance(MedianGrey({})), 0.0f, 1e-6f);
}
