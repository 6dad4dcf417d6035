#pragma once
#include "engine/screens/ScreenCatalogue.h"

namespace game {

// The loss screens and the guide mask over the play screen's bar, for the screen catalogue.
void BuildGameOverNodeSample(engine::screens::ScreenSample& sample);
void BuildTimeUpNodeSample(engine::screens::ScreenSample& sample);
void BuildClickMaskNodeSample(engine::screens::ScreenSample& sample);

}  // namespace game
