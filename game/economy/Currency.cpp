/*
 * Turns a float cash amount into display text for a country. ConvertCurrency looks up the
 * country's setting, has Decimal::FromFloat reduce the float to seven significant decimal digits,
 * and then works in integers only, so no binary rounding reaches the text. FormatGrouped first
 * groups with commas, which are then swapped for the country's separator. TruncateDecimal and
 * ToString serve the same Decimal type outside that path.
 */
#include "game/economy/Currency.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/FloatText.h"
#include "engine/core/Log.h"

namespace game {

namespace {

constexpr int SignificantDigits = 7;

struct CountryEntry {
    const char* Code;
    CurrencySetting Setting;
};

// The first row is also the fallback for unknown countries, so it must stay first.
constexpr std::array<CountryEntry, 8> Table{{
    {"us", {1, 2, u' '}},
    {"id", {10000, 0, u'.'}},
    {"br", {5, 2, u' '}},
    {"jp", {155, 0, u','}},
    {"kr", {1350, 0, u','}},
    {"ru", {100, 0, u'.'}},
    {"de", {1, 2, u' '}},
    {"in", {85, 0, u','}},
}};

// Holds up to n = 18; 10^19 would overflow int64_t, so callers limit n. Zero or less gives 1.
int64_t Pow10(int n) {
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

void AppendUtf8(std::string& out, char16_t c) {
    auto u = static_cast<uint32_t>(c);
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// Digits of a non-negative scaled integer (units of 10^-decimals) as "#,##0.00".
std::string FormatGrouped(std::string digits, int decimals) {
    size_t d = static_cast<size_t>(std::max(decimals, 0));
    // Pads so that at least one digit stands before the point: "5" with 2 decimals becomes "005"
    // and then "0.05".
    if (digits.size() <= d) digits.insert(0, d + 1 - digits.size(), '0');
    std::string intPart = digits.substr(0, digits.size() - d);
    std::string out;
    for (size_t i = 0; i < intPart.size(); ++i) {
        if (i > 0 && (intPart.size() - i) % 3 == 0) out += ',';
        out += intPart[i];
    }
    if (d > 0) {
        out += '.';
        out.append(digits, digits.size() - d, d);
    }
    return out;
}

}  // namespace

std::optional<Decimal> Decimal::FromFloat(float value) {
    if (!std::isfinite(value)) return std::nullopt;
    // Zero, negative zero included, must leave here, because the loop that strips trailing zeros
    // would never end on it.
    if (value == 0.0f) return Decimal{};
    // The exact decimal expansion of the float: 24 bits of mantissa never need more than
    // about 110 significant digits, so this precision loses nothing.
    const std::string exact = engine::ScientificText(static_cast<double>(value), 120);
    std::string_view text(exact);
    bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    auto ePos = text.find('e');
    std::string digits;
    for (char c : text.substr(0, ePos))
        if (c != '.') digits += c;
    int exponent = 0;
    auto expText = text.substr(ePos + 1);
    // std::from_chars does not accept a leading plus sign.
    if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    int64_t m = 0;
    for (int i = 0; i < SignificantDigits; ++i) m = m * 10 + (digits[static_cast<size_t>(i)] - '0');
    // Round half to even on what follows the seventh digit.
    std::string_view rest = std::string_view(digits).substr(SignificantDigits);
    bool up = false;
    if (!rest.empty()) {
        char first = rest.front();
        bool tailNonZero = rest.substr(1).find_first_not_of('0') != std::string_view::npos;
        // On an exact tie the odd mantissa goes up: 1234565|5 becomes 1234566, while 1234564|5
        // stays.
        up = first > '5' || (first == '5' && (tailNonZero || (m % 2) == 1));
    }
    if (up) ++m;
    int e = exponent - (SignificantDigits - 1);
    // Rounding 9999999 up gives eight digits, so one is moved into the exponent.
    if (m == Pow10(SignificantDigits)) {
        m /= 10;
        ++e;
    }
    // Leaves the shortest mantissa: 1.5 arrives as 1500000 with exponent -6 and ends as 15 with
    // exponent -1.
    while (m % 10 == 0) {
        m /= 10;
        ++e;
    }
    return Decimal{negative ? -m : m, e};
}

std::string Decimal::ToString() const {
    std::string digits = std::to_string(Mantissa < 0 ? -Mantissa : Mantissa);
    std::string out;
    if (Exponent >= 0) {
        out = digits + std::string(static_cast<size_t>(Exponent), '0');
    } else {
        size_t frac = static_cast<size_t>(-Exponent);
        // Mantissa 5 with exponent -3 is padded to "0005" and reads "0.005".
        if (digits.size() <= frac) digits.insert(0, frac + 1 - digits.size(), '0');
        out = digits.substr(0, digits.size() - frac) + "." + digits.substr(digits.size() - frac);
    }
    return (Mantissa < 0 ? "-" : "") + out;
}

// The match is exact and case-sensitive. The reference points into the static table, so it stays
// valid.
const CurrencySetting& CurrencySettingFor(std::string_view country) {
    for (const auto& entry : Table) {
        if (country == entry.Code) return entry.Setting;
    }
    return Table[0].Setting;
}

// Cuts toward zero without rounding: 12345 with exponent -3 and 2 decimals becomes 1234 with
// exponent -2. A value that is already coarse enough, or a negative decimals, comes back
// unchanged.
Decimal TruncateDecimal(Decimal value, int decimals) {
    if (decimals < 0 || value.Exponent >= -decimals) return value;
    int k = -decimals - value.Exponent;
    // No int64_t reaches 10^19, so zero is the exact result beyond 18 and Pow10 stays in range.
    value.Mantissa = k > 18 ? 0 : value.Mantissa / Pow10(k);
    value.Exponent = -decimals;
    return value;
}

std::string ConvertCurrency(std::string_view country, float cashCount, bool forward) {
    const CurrencySetting& setting = CurrencySettingFor(country);
    int decimals = std::max(setting.DecimalDigits, 0);
    auto amount = Decimal::FromFloat(cashCount);
    if (!amount) {
        engine::log::Error("Cash amount is not a number; showing zero");
        amount = Decimal{};
    }
    // Exact: amount x Rate / 10000, as (mantissa x Rate) x 10^(exponent - 4). The mantissa has at
    // most 7 digits and the rate fits 31 bits, so the product stays below 10^17.
    int64_t n = amount->Mantissa * static_cast<int64_t>(setting.Rate);
    bool negative = n < 0;
    if (negative) n = -n;
    // Cash is in ten-thousandths of a dollar; the scaled result is n x 10^shift.
    int shift = amount->Exponent + decimals - 4;
    std::string digits;
    if (shift >= 0) {
        digits = std::to_string(n);
        if (n != 0) digits += std::string(static_cast<size_t>(shift), '0');
    } else {
        int k = -shift;
        int64_t q = 0;
        // n < 10^17, so beyond 18 digits of shift nothing is left, not even a half.
        if (k <= 18) {
            int64_t p = Pow10(k);
            q = n / p;
            int64_t r = n % p;
            // For "us", 12350 gives n = 1235 and k = 1, so q = 123 and r = 5: forward shows 1.24,
            // otherwise 1.23.
            if (forward && r >= p - r) ++q;  // half away from zero, on the magnitude
        }
        digits = std::to_string(q);
    }
    // A small negative amount that ends as zero shows no minus sign.
    bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string grouped = FormatGrouped(digits, decimals);
    std::string out = negative && !zero ? "-" : "";
    for (char c : grouped) {
        if (c == ',') {
            AppendUtf8(out, setting.ThousandSeparator);
        } else {
            out += c;
        }
    }
    // Countries whose separator is a space end up with no grouping at all: "1 234.50" becomes
    // "1234.50".
    std::erase(out, ' ');
    return out;
}

}  // namespace game
