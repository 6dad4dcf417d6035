/*
 * Checks the engine's number formatting and parsing against three tables of inputs and expected
 * results. Check formats each float in two ways, formats each double and parses its text back,
 * then parses the texts of the last table and compares error, length and value. Failures go to a
 * callable the caller supplies, so the code here depends on no test framework and can run in
 * either build.
 */
#pragma once
// The number texts both builds must give, checked by the unit tests and by the browser build's
// check under node. The expected texts are what std::to_chars prints.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <string>
#include <system_error>

#include "engine/core/FloatText.h"

namespace floattext_cases {

struct FloatCase {
    float Value;
    const char* Shortest;
    const char* Fixed;
};
// Shortest takes whichever notation needs fewer characters: 1e20f is 5 characters as 1e+20 but 21
// as plain digits, while 123456.7f stays plain. Fixed never uses an exponent, so a large value
// shows its exact digits and a tiny one is filled with zeros. The texts are compared as strings,
// which is what tells -0 from 0.
inline const FloatCase kFloats[] = {
    {0.1f, "0.1", "0.1"},
    {299792448.f, "299792448", "299792448"},  // every digit of a whole number, not 299792450
    {1e20f, "1e+20", "100000002004087734272"},
    {16777216.f, "16777216", "16777216"},
    {-2.25f, "-2.25", "-2.25"},
    {0.f, "0", "0"},
    {-0.f, "-0", "-0"},
    {1e-5f, "1e-05", "0.00001"},
    {0.001f, "0.001", "0.001"},  // as long as 1e-03: fixed wins the tie
    {123456.7f, "123456.7", "123456.7"},
    {3.4028235e38f, "3.4028235e+38", "340282346638528859811704183484516925440"},
    {1.17549435e-38f, "1.1754944e-38", "0.000000000000000000000000000000000000011754944"},
    {1.4e-45f, "1e-45", "0.000000000000000000000000000000000000000000001"},
    {33554436.f, "33554436", "33554436"},
    {2.f / 3, "0.6666667", "0.6666667"},
};

struct DoubleCase {
    double Value;
    const char* Shortest;
};
// 9007199254740993 is 2^53 + 1, which no double can hold; the literal itself rounds to the even
// neighbour, hence the text ending in 992.
inline const DoubleCase kDoubles[] = {
    {0.1, "0.1"},
    {5e-324, "5e-324"},
    {1.7976931348623157e308, "1.7976931348623157e+308"},
    {1e23, "1e+23"},
    {9007199254740993.0, "9007199254740992"},
    {1e15, "1e+15"},
    {2.2250738585072014e-308, "2.2250738585072014e-308"},
    {0.30000000000000004, "0.30000000000000004"},
    {-1.2345e-7, "-1.2345e-07"},
    {9.5e21, "9.5e+21"},
    {HUGE_VAL, "inf"},
    {-HUGE_VAL, "-inf"},
};

struct ParseCase {
    const char* Text;
    std::errc Error;
    size_t Used;   // characters read
    double Value;  // what out holds afterwards (it starts at 7)
};
// Reading stops at the first character that cannot continue the number, so 1e and 1e+ give 1 with
// the exponent mark left unread, and 0x10 gives 0. Overflow and underflow both count as out of
// range: the whole number is consumed, yet out keeps its 7. Invalid text consumes nothing.
inline const ParseCase kParses[] = {
    {"5e-324", std::errc(), 6, 5e-324},
    {"2.2250738585072014e-308", std::errc(), 23, 2.2250738585072014e-308},
    {"-0.5", std::errc(), 4, -0.5},
    {"1.5x", std::errc(), 3, 1.5},
    {".5", std::errc(), 2, 0.5},
    {"5.", std::errc(), 2, 5},
    {"1e", std::errc(), 1, 1},
    {"1e+", std::errc(), 1, 1},
    {"2E3", std::errc(), 3, 2000},
    {"0x10", std::errc(), 1, 0},
    {"inf", std::errc(), 3, HUGE_VAL},
    {"-Infinity", std::errc(), 9, -HUGE_VAL},
    {"1e400", std::errc::result_out_of_range, 5, 7},
    {"1e-400", std::errc::result_out_of_range, 6, 7},
    {"", std::errc::invalid_argument, 0, 7},
    {"abc", std::errc::invalid_argument, 0, 7},
    {".", std::errc::invalid_argument, 0, 7},
    {"-", std::errc::invalid_argument, 0, 7},
    {"+1", std::errc::invalid_argument, 0, 7},
    {" 1", std::errc::invalid_argument, 0, 7},
};

// Calls fail(what) for every case that comes out wrong; returns the number of failures.
template <class Fail>
int Check(Fail fail) {
    int failures = 0;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) {
            ++failures;
            fail(what);
        }
    };
    for (const FloatCase& c : kFloats) {
        const std::string s = engine::ShortestText(c.Value), f = engine::ShortestFixed(c.Value);
        expect(s == c.Shortest, "ShortestText(float " + std::string(c.Shortest) + ") gave " + s);
        expect(f == c.Fixed, "ShortestFixed(float " + std::string(c.Fixed) + ") gave " + f);
    }
    for (const DoubleCase& c : kDoubles) {
        const std::string s = engine::ShortestText(c.Value);
        expect(s == c.Shortest, "ShortestText(double " + std::string(c.Shortest) + ") gave " + s);
        // No value in kDoubles is zero, so a parse that leaves back untouched fails the
        // comparison.
        double back = 0;
        engine::ParseDouble(s.data(), s.data() + s.size(), back);
        expect(back == c.Value, "ParseDouble(" + s + ") did not give the value back");
    }
    // Widening 0.1f to double is exact and exposes the float's true value, whose 26 digits after
    // the point are then padded with four zeros to reach 30.
    const std::string sci = engine::ScientificText(static_cast<double>(0.1f), 30);
    expect(sci == "1.000000014901161193847656250000e-01", "ScientificText(0.1f, 30) gave " + sci);
    for (const ParseCase& c : kParses) {
        // ptr points into this string, so it must live until the count of characters read has been
        // taken.
        const std::string text = c.Text;
        double out = 7;
        auto [ptr, ec] = engine::ParseDouble(text.data(), text.data() + text.size(), out);
        // NaN differs from itself, so an expected NaN needs its own test.
        const bool same = std::isnan(c.Value) ? std::isnan(out) : out == c.Value;
        expect(ec == c.Error && static_cast<size_t>(ptr - text.data()) == c.Used && same,
               "ParseDouble(\"" + text + "\") read " + std::to_string(ptr - text.data()) +
                   " characters, gave " + engine::ShortestText(out) + " and error " +
                   std::to_string(static_cast<int>(ec)));
    }
    return failures;
}

}  // namespace floattext_cases
