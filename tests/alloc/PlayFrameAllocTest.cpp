// A steady frame of a level in play (lines settled, a hint line blinking, the board drawn
// into a draw list) must not touch the heap either.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RenderCollector.h"
#include "game/economy/GameData.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/FingerManager.h"
#include "game/play/LineGeneratorScene.h"
#include "game/play/PlayScene.h"
#include "game/save/PrefsStore.h"
#include "tests/support/AllocCounter.h"

// Plays a level up to a steady state, with the hint line blinking and one tap already handled,
// then counts heap allocations over 120 further steps, two seconds of play.
TEST(PlayFrame, ALevelInPlayAllocatesNothingPerFrame) {
    engine::Resources::SetRoot(CLEARWAY_SOURCE_ASSETS);
    game::PrefsStore::OpenInMemory();
    game::GameData::Reset();
    // These stand outside the inner block because the engine and scene inside it work on them and
    // must be gone first.
    engine::Clock clock;
    engine::Timers timers;
    engine::Routines routines{&clock};
    engine::Tweens tweens{&clock};
    engine::render::DrawList list;
    engine::render::RenderCollector collector;
    engine::input::InputQueue queue;
    {
        engine::Scene scene;
        engine::Engine engine{clock, timers, scene, routines, tweens};
        engine::ui::EventSystem events{scene};
        engine::SingletonScene::Set(&scene);
        // The queue is emptied once processed, so an event pushed between steps reaches the event
        // system in one step only.
        engine.Hook.Input = [&] {
            events.SetWindowSize(1080, 1920);
            events.Process(queue);
            queue.Clear();
        };
        engine.Hook.Render = [&] {
            list.Width = 1080;
            list.Height = 1920;
            collector.Collect(scene, list);
        };
        game::PlayScene play = game::BuildPlayScene(scene);
        game::GameData::Get().PassCount = 45;
        play.Manager->NextLevel();
        // 120 steps of 1/60 s give the level two seconds to settle before the hint is asked for.
        for (int i = 0; i < 120; ++i) engine.Step(1.0 / 60);
        ASSERT_FALSE(play.Manager->gamePause);
        play.Manager->ShowTipsLine();
        for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60);  // the camera move ends, the blink runs
        ASSERT_TRUE(play.Manager->HintShowing());
        // A tap beside the board: its bubble comes from a pool and leaves nothing running.
        queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Down, {20, 1900}});
        // Down and Up wait in the same queue, so the next step handles the whole tap; the
        // remaining 29 let its effect finish before counting starts.
        queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Up, {20, 1900}});
        for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60);

        EXPECT_EQ(testsupport::AllocationsDuring([&] {
                      for (int i = 0; i < 120; ++i) engine.Step(1.0 / 60);
                  }),
                  0u);
        // Without this, a run that drew nothing would also pass with zero allocations.
        EXPECT_GT(list.Items().size(), 100u) << "the board was really drawn";
        scene.Clear();
    }
    game::ArrowGameManager::ResetStatics();
    game::FingerManager::ResetStatics();
    game::LineGeneratorScene::ResetStatics();
    // The scene set above was a local of the block and has been destroyed, so later tests in this
    // process must not reach it through the singleton.
    engine::SingletonScene::Set(nullptr);
    game::GameData::Reset();
    game::PrefsStore::Close();
}
