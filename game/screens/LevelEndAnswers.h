#pragma once
#include "engine/input/InputEvents.h"

namespace game {

// What a player does on the level-end screens, for the autoplay run: closes the rating prompt
// with the back key, answers the cash offer (its ad button or its close button) and presses the
// result's next button, each by a tap through the input queue. True when it pressed something.
bool AnswerLevelEndScreens(engine::input::InputQueue& queue, bool acceptAds);

}  // namespace game
