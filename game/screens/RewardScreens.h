#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The level-end screens (level passed, result, cash offer, prop offer, gained money, withdrawal
// gift) under a canvas, closed until opened, with their animation clips.
void BuildRewardScreens(engine::GameObject* canvas);

}  // namespace game
