/*
 * Gives tests a full play scene and fakes that record what play asks for. SetUp builds the scene
 * on fresh state. A tap is then queued as pointer events, and the engine's input hook hands them
 * to the event system on the next step. A test normally calls StartLevel, taps with TapLine or
 * TapCell, moves time on with Frames or Seconds, and reads the outcome from the board, the manager
 * or the fakes' fields.
 */
#pragma once
// A level in play without a window: the play scene on its own engine and event system, a
// store in memory, synthetic pointers through the event system, the clock stepped by hand.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/GameData.h"
#include "game/economy/RewardManager.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/FingerManager.h"
#include "game/play/LineController.h"
#include "game/play/LineGeneratorScene.h"
#include "game/play/PlayHud.h"
#include "game/play/PlayScene.h"
#include "game/save/LocalDataManager.h"
#include "game/save/PrefsStore.h"
#include "game/scenes/ProcessState.h"
#include "tests/support/EngineRig.h"

namespace game::testing {

// Records what play asks of the screens around it.
struct FakeShell final : IPlayShell {
    std::vector<std::string> opened;
    std::vector<std::string> events;  // "name int str log dub level"
    std::vector<std::string> sounds;
    int vibrations = 0;
    // The answer OpenScreen gives. The request is recorded in opened either way.
    bool hasScreens = false;
    bool OpenScreen(PlayScreen screen) override {
        opened.emplace_back(ScreenName(screen));
        return hasScreens;
    }
    // The double is cut toward zero and an empty string leaves a double space: ("a", 1, "", "x",
    // 2.9, 5) is recorded as "a 1  x 2 5".
    void BuryingPoint(std::string_view name, int i, std::string_view s, std::string_view log, double d,
                      int level) override {
        events.push_back(std::string(name) + " " + std::to_string(i) + " " + std::string(s) + " " +
                         std::string(log) + " " + std::to_string(static_cast<int>(d)) + " " +
                         std::to_string(level));
    }
    void Vibrate() override { ++vibrations; }
    void PlaySound(std::string_view name, float) override { sounds.emplace_back(name); }
    bool InterstitialCoolingDown() override { return true; }
    void ShowInterstitial() override {}
    std::vector<engine::Vec2> coinPoints;
    // Keeps only the points of the latest call.
    void FlyLineCoins(const std::vector<engine::Vec2>& points, float) override { coinPoints = points; }
};

struct FakeHead final : IHeadBar {
    // The -1 values mean that no update has arrived yet. A test sets remaining itself to choose
    // what RemainingTime returns.
    float progress = -1;
    int hearts = -1;
    int timersStarted = 0;
    // Empty until the first call, so a test can tell "never set" from "set to false".
    std::optional<bool> timerVisible;
    float remaining = -1;
    int addedMoney = 0;
    void UpdateProgress(float p) override { progress = p; }
    void UpdateHeart(int h) override { hearts = h; }
    void UpdateLevelDiffcultly() override {}
    void UpDateChallengeStatus() override {}
    void StopTimeAnim() override {}
    void SetBarVisibel(bool) override {}
    void SetTimerVisible(bool v) override { timerVisible = v; }
    void StartTime() override { ++timersStarted; }
    void PauseCountdown() override {}
    void ResumeCountdown() override {}
    float RemainingTime() const override { return remaining; }
    void SetFingerPos(std::optional<engine::Vec3>) override {}
    void PlayWarningBreathingAnimation(float) override {}
    void ShowAddMoneyAnim(int count) override { addedMoney += count; }
    void UpdateMoneyTxt() override {}
    // Acts on the real manager instead of recording, so an ArrowGameManager must exist when this
    // is called.
    void ChangeEraseState() override {
        ArrowGameManager* manager = ArrowGameManager::Instance();
        manager->SetEraseMode(!manager->EraseMode());
    }
    std::optional<engine::Vec3> MoneyTarget() const override { return std::nullopt; }
};

class PlayRig : public ::testing::Test {
protected:
    static constexpr int kW = 1080, kH = 1920;
    static constexpr double kDt = 1.0 / 60;

    // The scene is built after the store, the process state, the singleton scene and the shell are
    // in place, so whatever the build looks up belongs to this test.
    void SetUp() override {
        engine::Resources::SetRoot(CLEARWAY_SOURCE_ASSETS);
        PrefsStore::OpenInMemory();
        ResetProcessState();
        engine::SingletonScene::Set(&rig.scene);
        shellInUse = PlayHud::UseShell(&shell);
        // The size is read on every call, so a test may change winW or winH between frames.
        // Clearing the queue keeps a tap from being delivered again on the next frame.
        rig.engine.Hook.Input = [this] {
            rig.engine.SetWindowSize(winW, winH);
            events.SetWindowSize(winW, winH);
            events.Process(queue);
            queue.Clear();
        };
        play = BuildPlayScene(rig.scene);
        play.Camera->SetPixelSize(kW, kH);
    }
    // The scene is cleared while the store and the singleton scene are still set, so objects going
    // away can still reach them.
    void TearDown() override {
        rig.scene.Clear();
        ResetProcessState();
        engine::SingletonScene::Set(nullptr);
        PrefsStore::Close();
        engine::Resources::SetRoot("assets");
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rig.engine.Step(kDt);
    }
    // Rounds to the nearest whole frame: 0.5 s is 30 frames. Without the added half, a quotient
    // just under a whole number would lose a frame.
    void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
    ArrowGameManager& Manager() { return *play.Manager; }
    LineGeneratorScene& Board() { return *play.Board; }
    const LineGenerator& Grid() { return play.Board->Board(); }

    // Starts the level and waits until the lines have grown and taps count.
    void StartLevel(int level) {
        // The wait ends after 200 frames, about 3.3 s of game time, so a level that stays paused
        // fails instead of hanging. The assert leaves only this helper; the calling test runs on.
        GameData::Get().PassCount = level;
        Manager().NextLevel();
        for (int i = 0; i < 200 && Manager().gamePause; ++i) Frames(1);
        ASSERT_FALSE(Manager().gamePause);
    }
    // Scales the cell to the parent's local space, then to world space: at a scale of 0.5, cell
    // (4, 6) is local (2, 3).
    engine::Vec2 CellWorld(int x, int y) {
        const float s = Board().ScaleSize();
        return play.GridPointPrent->TransformPoint({x * s, y * s});
    }
    engine::Vec2 ToScreen(engine::Vec2 world) { return play.Camera->WorldToScreen(world); }
    // A press and release at a window pixel within one frame, as a quick tap.
    void TapScreen(engine::Vec2 screen) {
        queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Down, screen});
        queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Up, screen});
        Frames(1);
    }
    void TapCell(int x, int y) { TapScreen(ToScreen(CellWorld(x, y))); }
    // Taps the first cell of the line. The id must still be on the board, as at() throws for one
    // that is gone.
    void TapLine(int id) {
        const GridCell& head = Grid().Cell(Grid().Lines().at(id).front());
        TapCell(head.GridPos.x, head.GridPos.y);
    }
    // A line that can (clear) or cannot leave, or -1.
    int FindLine(bool clear) {
        for (const auto& [id, cells] : Grid().Lines())
            if ((Grid().CanGo(id) == -1) == clear) return id;
        return -1;
    }

    int winW = kW, winH = kH;  // the window, as the front end reports it
    // Declared before events, which takes a reference to its scene.
    testsupport::EngineRig rig;
    engine::ui::EventSystem events{rig.scene};
    engine::input::InputQueue queue;
    FakeShell shell;
    // Declared after shell, so the registration is destroyed before the shell it was made from.
    HudRegistration<IPlayShell> shellInUse;
    PlayScene play;
};

}  // namespace game::testing
