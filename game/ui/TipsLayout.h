#pragma once
#include "game/ui/UIBase.h"

namespace game {

// The container tips are placed under; found through NodeManager.
class TipsLayout : public UIBase {};

}  // namespace game
