/*
 * Creates the reward screens together on one canvas, for other code to open later.
 */
#include "game/screens/RewardScreens.h"

#include "game/screens/PassLevelNode.h"
#include "game/screens/PropNode.h"
#include "game/screens/RewardNode.h"
#include "game/screens/RewardNodeForce.h"
#include "game/screens/ShowMoneyNode.h"
#include "game/screens/WithDrawGuideNode.h"

namespace game {

void BuildRewardScreens(engine::GameObject* canvas) {
    // The clips come first, so that they are registered by the time the screens with animators are
    // built.
    RegisterRewardClips();
    RewardNode::Create(canvas);
    PassLevelNode::Create(canvas);
    PropNode::Create(canvas);
    WithDrawGuideNode::Create(canvas);
    RewardNodeForce::Create(canvas);
    ShowMoneyNode::Create(canvas);
}

}  // namespace game
