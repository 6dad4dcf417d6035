/*
 * Runs the shared tables under GoogleTest, then compares the engine's formatter and parser with
 * the standard library on a repeatable stream of bit patterns.
 */
#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>

#include "tests/engine/core/FloatTextCases.h"

namespace {

TEST(FloatText, TableOfTextsBothBuildsMustGive) {
    EXPECT_EQ(floattext_cases::Check([](const std::string& what) { ADD_FAILURE() << what; }), 0);
}

// Spread over every exponent: each bit pattern's text equals std::to_chars and reads back.
TEST(FloatText, MatchesTheStandardLibraryOverManyValues) {
    // The xorshift state must not be zero, since it would then stay zero. The fixed seed gives
    // every run the same values.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state] {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        return state;
    };
    char buf[512];
    for (int i = 0; i < 200000; ++i) {
        const uint64_t bits = next();
        float f;
        // The float takes the low 32 bits of the pattern; the double takes all 64.
        const uint32_t fb = static_cast<uint32_t>(bits);
        std::memcpy(&f, &fb, sizeof f);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        // A NaN never equals itself, so the read-back check below could not pass for one.
        if (std::isnan(f) || std::isnan(d)) continue;
        auto r = std::to_chars(buf, buf + sizeof buf, f);
        ASSERT_EQ(engine::ShortestText(f), std::string(buf, r.ptr)) << "float bits " << fb;
        r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed);
        ASSERT_EQ(engine::ShortestFixed(f), std::string(buf, r.ptr)) << "float bits " << fb;
        r = std::to_chars(buf, buf + sizeof buf, d);
        const std::string text(buf, r.ptr);
        ASSERT_EQ(engine::ShortestText(d), text) << "double bits " << bits;
        double back = 0;
        auto [ptr, ec] = engine::ParseDouble(text.data(), text.data() + text.size(), back);
        ASSERT_TRUE(ec == std::errc() && ptr == text.data() + text.size() && back == d) << text;
    }
}

}  // namespace
