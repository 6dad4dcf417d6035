#pragma once
#include <string_view>

namespace game {

// Currency symbol for a country code, compared exactly (lower case); "$" for any other.
std::string_view GetUnifyCurrency(std::string_view country);

}  // namespace game
