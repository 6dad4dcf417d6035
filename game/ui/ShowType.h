#pragma once

namespace game {

// How a pop-up screen appears; Close plays the same one backwards.
enum class ShowType { Fade = 0, Pop = 1, None = 2 };

}  // namespace game
