#pragma once
#include "engine/screens/ScreenCatalogue.h"

namespace game {

// Every widget, style variant, icon and picture of the game on one page, with a particle
// burst frozen at 0.3 s and a text fitted in all nine languages: what a change to the look
// is checked against (clearway --headless --screen gallery --screenshot FILE).
void BuildWidgetGallery(engine::screens::ScreenSample& sample);

}  // namespace game
