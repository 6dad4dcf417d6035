#include "engine/core/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Shortest decimal digits (no point, no trailing zeros) and the power of ten of the first digit.
struct Digits {
    std::string Mantissa;
    int Exponent = 0;
};

template <class T>
T ReadBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// Splits "d.ddde+XX" into its digits and exponent.
Digits Split(const char* text) {
    Digits d;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p != '.') d.Mantissa += *p;
    d.Exponent = std::atoi(p + 1);
    while (d.Mantissa.size() > 1 && d.Mantissa.back() == '0') d.Mantissa.pop_back();
    return d;
}

std::string Scientific(const Digits& d) {
    std::string s = d.Mantissa.substr(0, 1);
    if (d.Mantissa.size() > 1) s += "." + d.Mantissa.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", d.Exponent < 0 ? '-' : '+', std::abs(d.Exponent));
    return s + e;
}

// Positive, finite, non-zero values only.
template <class T>
Digits Shortest(T v) {
    constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    char buf[48];
    for (int p = 1; p <= kMaxDigits; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(v));
        if (ReadBack<T>(buf) == v) return Split(buf);
        // Beside a power of two the interval that reads back is lopsided: the nearest p-digit
        // number may miss it while its neighbour on the far side hits.
        Digits d = Split(buf);
        d.Mantissa.resize(static_cast<size_t>(p), '0');
        for (int step : {-1, 1}) {
            const long long m = std::atoll(d.Mantissa.c_str()) + step;
            char trial[48];
            std::snprintf(trial, sizeof trial, "%llde%d", m, d.Exponent - (p - 1));
            if (m > 0 && ReadBack<T>(trial) == v) {
                Digits hit{std::to_string(m), d.Exponent};
                hit.Exponent += static_cast<int>(hit.Mantissa.size()) - p;
                while (hit.Mantissa.size() > 1 && hit.Mantissa.back() == '0') hit.Mantissa.pop_back();
                return hit;
            }
        }
    }
    std::snprintf(buf, sizeof buf, "%.*e", kMaxDigits - 1, static_cast<double>(v));
    return Split(buf);
}

template <class T>
std::string Fixed(T v, const Digits& d) {
    const int n = static_cast<int>(d.Mantissa.size());
    if (d.Exponent >= n - 1) {
        // A whole number: every digit of the value, not the shortest digits padded with zeros.
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
        return buf;
    }
    if (d.Exponent >= 0)
        return d.Mantissa.substr(0, static_cast<size_t>(d.Exponent + 1)) + "." +
               d.Mantissa.substr(static_cast<size_t>(d.Exponent + 1));
    return "0." + std::string(static_cast<size_t>(-d.Exponent - 1), '0') + d.Mantissa;
}

// Infinity, NaN and zero, which need no digits; empty for the rest.
template <class T>
std::string Special(T v) {
    const char* sign = std::signbit(v) ? "-" : "";
    if (std::isnan(v)) return std::string(sign) + "nan";
    if (std::isinf(v)) return std::string(sign) + "inf";
    if (v == 0) return std::string(sign) + "0";
    return {};
}

template <class T>
std::string ShortestOf(T value) {
    if (std::string s = Special(value); !s.empty()) return s;
    const T v = std::fabs(value);
    const Digits d = Shortest(v);
    std::string fixed = Fixed(v, d);
    std::string sci = Scientific(d);
    return (value < 0 ? "-" : "") + (sci.size() < fixed.size() ? sci : fixed);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

// The end of the number at p, or p when none starts there.
const char* ScanNumber(const char* p, const char* last) {
    if (StartsWithNoCase(p, last, "infinity")) return p + 8;
    if (StartsWithNoCase(p, last, "inf")) return p + 3;
    if (StartsWithNoCase(p, last, "nan")) {
        const char* q = p + 3;
        if (q != last && *q == '(') {
            const char* r = q + 1;
            while (r != last && (IsDigit(*r) || ((*r | 0x20) >= 'a' && (*r | 0x20) <= 'z') || *r == '_')) ++r;
            if (r != last && *r == ')') return r + 1;
        }
        return q;
    }
    const char* q = p;
    int digits = 0;
    for (; q != last && IsDigit(*q); ++q) ++digits;
    if (q != last && *q == '.')
        for (++q; q != last && IsDigit(*q); ++q) ++digits;
    if (digits == 0) return p;
    if (q != last && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        if (e != last && IsDigit(*e)) {
            while (e != last && IsDigit(*e)) ++e;
            q = e;
        }
    }
    return q;
}

}  // namespace

std::string ShortestText(float value) {
    return ShortestOf(value);
}
std::string ShortestText(double value) {
    return ShortestOf(value);
}

std::string ShortestFixed(float value) {
    if (std::string s = Special(value); !s.empty()) return s;
    const float v = std::fabs(value);
    return (value < 0 ? "-" : "") + Fixed(v, Shortest(v));
}

std::string ScientificText(double value, int precision) {
    if (std::string s = Special(value); !s.empty() && value != 0) return s;
    std::string buf(static_cast<size_t>(precision) + 32, '\0');
    int n = std::snprintf(buf.data(), buf.size(), "%.*e", precision, value);
    buf.resize(static_cast<size_t>(n));
    return buf;
}

ParseEnd ParseDouble(const char* first, const char* last, double& out) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const char* end = ScanNumber(p, last);
    if (end == p) return {first, std::errc::invalid_argument};
    const std::string text(first, end);
    errno = 0;
    const double v = std::strtod(text.c_str(), nullptr);
    // A value that only lost precision (a subnormal such as 5e-324) is still a result.
    if (errno == ERANGE && (v == 0 || std::isinf(v))) return {end, std::errc::result_out_of_range};
    out = v;
    return {end, std::errc()};
}

}  // namespace engine
