#include "game/play/ThemeColors.h"

namespace game {

const std::array<engine::Color, ThemeColors::Count>& ThemeColors::Colors() {
    static const std::array<engine::Color, Count> colors = {{
        {0.05f, 0.07f, 0.14f, 1},
        {0.15f, 0.64f, 0.18f, 1},
        {0.15f, 0.79f, 0.79f, 1},
        {0.24f, 0.53f, 0.95f, 1},
        {0.52f, 0.27f, 1.0f, 1},
        {0.9f, 0.29f, 0.52f, 1},
        {0.89f, 0.56f, 0.29f, 1},
        {0.79f, 0.24f, 0.77f, 1},
        {0.91f, 0.81f, 0.31f, 1},
        {0.9f, 0.31f, 0.33f, 1},
        {0.91f, 0.49f, 0.69f, 1},
        {0.41f, 0.88f, 0.51f, 1},
    }};
    return colors;
}

engine::Color ThemeColors::GetColor(int index) {
    // A saved index from an older or damaged store must not index past the table.
    if (index < 0 || index >= Count) return Colors()[0];
    return Colors()[static_cast<size_t>(index)];
}

}  // namespace game
