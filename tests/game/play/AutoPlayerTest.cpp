#include "game/play/AutoPlayer.h"

#include "tests/game/play/PlayRig.h"

namespace {
using namespace game;
using namespace game::testing;

using AutoPlay = PlayRig;

// The rig's shell opens no screen: after the last heart no game-over screen comes, and the run
// must say so instead of waiting for ever.
TEST_F(AutoPlay, LoseFirstFailsWhenNoGameOverScreenFollowsTheLastHeart) {
    StartLevel(12);  // untimed
    int blocked = 0;
    for (const auto& [id, cells] : Grid().Lines()) blocked += Grid().CanGo(id) != -1;
    ASSERT_GE(blocked, AutoPlayer::kLoseTaps);

    AutoPlayer autoplay(1);
    autoplay.SetLoseFirst(true);
    auto process = rig.engine.Hook.Input;
    rig.engine.Hook.Input = [&] {
        autoplay.BeforeInput(queue);
        process();
    };
    for (int i = 0; i < 2 * AutoPlayer::kMaxIdleFrames && !autoplay.Done(); ++i) Frames(1);
    EXPECT_EQ(Manager().Heart(), 0);
    ASSERT_TRUE(autoplay.Error().has_value())
        << "still waiting after " << 2 * AutoPlayer::kMaxIdleFrames << " frames";
    EXPECT_NE(autoplay.Error()->find("no game-over screen after three bumps"), std::string::npos)
        << *autoplay.Error();
}

}  // namespace
