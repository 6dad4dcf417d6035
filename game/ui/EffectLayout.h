#pragma once
#include "game/ui/UIBase.h"

namespace game {

// The container praise effects and bursts are placed under; found through NodeManager.
class EffectLayout : public UIBase {};

}  // namespace game
