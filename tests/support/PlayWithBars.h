#pragma once
// The play scene with its bars on the screen fixture: the board, the head and bottom bars and
// the screens they open are live, pointer and key events go through the event system, and
// every case starts from a fresh process's state.
#include "engine/input/InputEvents.h"
#include "engine/ui/EventSystem.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/PlayScene.h"
#include "game/scenes/PlayHudScene.h"
#include "game/scenes/ProcessState.h"
#include "tests/game/screens/ScreenFixture.h"

namespace testsupport {

class PlayWithBars : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        game::ResetProcessState();
        BeforeBuild();
        rig.engine.Hook.Input = [this] {
            events.SetWindowSize(1080, 1920);
            events.Process(queue);
            queue.Clear();
        };
        play = game::BuildPlayScene(scene());
        play.Camera->SetPixelSize(1080, 1920);
        hud = game::BuildPlayHud(scene());
        AfterBuild();
        Frames(2);
    }
    void TearDown() override {
        rig.scene.Clear();
        game::ResetProcessState();
        ScreenTest::TearDown();
    }
    // Before the scene is built (a host for the SDK) and after, before its first frames (a shell).
    virtual void BeforeBuild() {}
    virtual void AfterBuild() {}

    game::ArrowGameManager& Manager() { return *play.Manager; }

    engine::ui::EventSystem events{rig.scene};
    engine::input::InputQueue queue;
    game::PlayScene play;
    game::PlayHudScene hud;
};

}  // namespace testsupport
