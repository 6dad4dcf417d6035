/*
 * Looks the code up in a small compile-time table; the returned views point at string literals, so
 * they stay valid for the whole run.
 */
#include "game/economy/CurrencySymbols.h"

#include <array>
#include <utility>

namespace game {

std::string_view GetUnifyCurrency(std::string_view country) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> symbols{{
        {"id", "Rp"},
        {"in", "\u20B9"},
        {"ru", "\u20BD"},
        {"br", "R$"},
        {"kr", "\u20A9"},
        {"de", "\u20AC"},
        {"jp", "\u00A5"},
    }};
    for (const auto& [code, symbol] : symbols) {
        if (code == country) return symbol;
    }
    return "$";
}

}  // namespace game
