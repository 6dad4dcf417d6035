#pragma once
// Numbers as text, the same in every build: the browser build's standard library has no
// floating-point std::to_chars/std::from_chars, so both builds use these instead. The results
// are those std::to_chars and std::from_chars give: saved values and shown amounts must not
// depend on the build.
#include <string>
#include <system_error>

namespace engine {

// The shortest text that reads back as the same value, fixed or scientific, whichever is shorter
// (fixed on a tie); a whole number is written with all its digits ("299792448", not "299792450").
std::string ShortestText(float value);
std::string ShortestText(double value);
// The same digits, always fixed ("1e+20" is written "100000000000000000000").
std::string ShortestFixed(float value);
// Scientific notation with this many digits after the point, rounded from the exact value.
std::string ScientificText(double value, int precision);

struct ParseEnd {
    const char* ptr;
    std::errc ec;
};
// Reads a decimal number ("-1.5", "2e-3", "inf", "nan") from the start of [first, last): no
// leading spaces or plus sign. A number too large or too small for a double leaves out as it was
// and says result_out_of_range; text that starts with no number says invalid_argument.
ParseEnd ParseDouble(const char* first, const char* last, double& out);

}  // namespace engine
