#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// An exact decimal: Mantissa x 10^Exponent. Enough for money: a float keeps at most 7
// significant digits here, and exchange rates are small integers.
struct Decimal {
    int64_t Mantissa = 0;
    int Exponent = 0;

    // The float's value kept to at most 7 significant digits, rounded half to even.
    // Not finite: nothing.
    static std::optional<Decimal> FromFloat(float value);
    // Exact digits, "-12.3400" style, for messages and tests.
    std::string ToString() const;
    bool operator==(const Decimal&) const = default;
};

struct CurrencySetting {
    int Rate = 1;           // local currency units per US dollar
    int DecimalDigits = 2;  // digits after the decimal point
    char16_t ThousandSeparator = u' ';
};

// The display rules of a country; "us" for any country without its own entry.
const CurrencySetting& CurrencySettingFor(std::string_view country);

// Drops the digits beyond `decimals` (toward zero); a negative `decimals` leaves the value.
Decimal TruncateDecimal(Decimal value, int decimals);

// The amount text of a cash count (ten-thousandths of a dollar) in a country's currency,
// without the symbol: rounded half away from zero when `forward`, else truncated.
std::string ConvertCurrency(std::string_view country, float cashCount, bool forward);

}  // namespace game
