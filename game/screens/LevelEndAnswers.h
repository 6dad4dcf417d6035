#pragma once
#include "engine/input/InputEvents.h"

namespace game {

// What a player does on the level-end screens, for the autoplay run: closes the rating prompt
// with the back key, answers the cash offer (its ad button or its close button) and presses the
// result's next button, each by a tap through the input queue; on the home screen (where a
// daily challenge's result leads) it goes to the home tab and presses start. True when it
// pressed something.
bool AnswerLevelEndScreens(engine::input::InputQueue& queue, bool acceptAds);

// The level-end screens have led back to the home screen, with nothing left open over it.
bool LevelEndedAtHome();

// During play: follows a guide mask by tapping its target, then closes what that opened (the
// spin wheel) by its close button. True when it pressed something.
bool AnswerPlayScreens(engine::input::InputQueue& queue);

}  // namespace game
