#pragma once
#include <string>

namespace app {

// Draws the board of a level (a number, or a level file) as the game shows it once its lines
// have grown, without the bars, into a PNG. Headless; the exit status.
int RenderLevelPicture(const std::string& levelOrFile, const std::string& out, int width, int height);

}  // namespace app
