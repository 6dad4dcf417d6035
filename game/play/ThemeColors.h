#pragma once
#include <array>

#include "engine/core/Math.h"

namespace game {

// The twelve line colours a player picks between; the theme screen lists the same table.
class ThemeColors {
public:
    static constexpr int Count = 12;
    static const std::array<engine::Color, Count>& Colors();
    // The colour of a skin index; out of range falls back to the first colour.
    static engine::Color GetColor(int index);
};

}  // namespace game
