#include "game/play/ThemeColors.h"

namespace game {

const std::array<engine::Color, ThemeColors::Count>& ThemeColors::Colors() {
    // Every line colour stands 3:1 against the play background and the theme cards; those that
    // did not were moved the shortest way (darker) until they do.
    static const std::array<engine::Color, Count> colors = {{
        {0.05f, 0.07f, 0.14f, 1},
        {0.144f, 0.611f, 0.170f, 1},
        {0.111f, 0.587f, 0.587f, 1},
        {0.238f, 0.526f, 0.943f, 1},
        {0.52f, 0.27f, 1.0f, 1},
        {0.9f, 0.29f, 0.52f, 1},
        {0.740f, 0.465f, 0.240f, 1},
        {0.79f, 0.24f, 0.77f, 1},
        {0.595f, 0.530f, 0.202f, 1},
        {0.9f, 0.31f, 0.33f, 1},
        {0.770f, 0.415f, 0.584f, 1},
        {0.277f, 0.593f, 0.342f, 1},
    }};
    return colors;
}

engine::Color ThemeColors::GetColor(int index) {
    // A saved index from an older or damaged store must not index past the table.
    if (index < 0 || index >= Count) return Colors()[0];
    return Colors()[static_cast<size_t>(index)];
}

}  // namespace game
