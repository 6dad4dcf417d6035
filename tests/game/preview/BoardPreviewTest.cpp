/*
 * Plays preview boards through real pointer input and checks which lines leave, what a blocked tap
 * costs and when the board is won. Each test builds a board in the rig's scene, steps two frames,
 * picks a line with FindLine and taps it with TapLine. The tap passes through the queue and the
 * event system within the single frame that TapLine steps. Results are read from the board and
 * from the pitches the audio fake collects.
 */
#include "game/preview/BoardPreview.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/EngineRig.h"

using engine::input::PointerPhase;

namespace {

// Remembers the pitch of every one-shot sound.
class RecordingAudio final : public engine::IAudio {
public:
    std::vector<float> pitches;
    void PlayMusic(std::string_view, bool) override {}
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    void PlayOneShot(std::string_view, float, float pitch) override { pitches.push_back(pitch); }
    void SetEffectsVolume(float) override {}
    void StopAll() override {}
};

// Drives the preview as the window does: synthetic pointers through the event system, frames
// stepped on the virtual clock.
class BoardPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(CLEARWAY_SOURCE_ASSETS);
        engine::SetAudio(&_audio);
        _rig.engine.SetWindowSize(kW, kH);
        _rig.engine.Hook.Input = [this] {
            _events.SetWindowSize(kW, kH);
            _events.Process(_queue);
            _queue.Clear();
        };
    }
    // SetAudio was given the address of a member, so it is withdrawn before the fixture is
    // destroyed.
    void TearDown() override {
        engine::SetAudio(nullptr);
        _rig.scene.Clear();
        engine::Resources::SetRoot("assets");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _rig.engine.Step(1.0 / 60);
    }
    // Taps the head cell of a line through the camera, as a finger would.
    void TapLine(const game::PreviewBoard& board, int lineId) {
        const auto& head = *board.Generator()->Lines().at(lineId).front();
        auto* cam = engine::render::Camera::Main(_rig.scene);
        ASSERT_NE(cam, nullptr);
        cam->SetPixelSize(kW, kH);
        engine::Vec2 p =
            cam->WorldToScreen({static_cast<float>(head.GridPos.x), static_cast<float>(head.GridPos.y)});
        _queue.Push(engine::input::PointerEvent{0, PointerPhase::Down, p});
        _queue.Push(engine::input::PointerEvent{0, PointerPhase::Up, p});
        Frames(1);
    }
    // A negative CanGo means nothing blocks the line. Returns -1 when no line matches, which is
    // why callers check for an id of at least 0.
    int FindLine(const game::PreviewBoard& board, bool clear) {
        for (const auto& [id, cells] : board.Generator()->Lines())
            if ((board.Generator()->CanGo(id) < 0) == clear) return id;
        return -1;
    }

    static constexpr int kW = 540, kH = 960;
    testsupport::EngineRig _rig;
    engine::ui::EventSystem _events{_rig.scene};
    engine::input::InputQueue _queue;
    RecordingAudio _audio;
};

TEST_F(BoardPreviewTest, AClearLineFliesOffAndIsGoneAfterItsFlight) {
    auto* board = game::BuildBoardPreview(_rig.scene, {5});
    Frames(2);
    size_t before = board->LinesLeft();
    int id = FindLine(*board, true);
    ASSERT_GE(id, 0);
    // A handle can still be tested after its object is destroyed, which the last check relies on.
    engine::Handle<engine::GameObject> line = board->LineObject(id);
    ASSERT_TRUE(line);
    TapLine(*board, id);
    // The count drops in the frame of the tap, while the object itself lives on until the flight
    // ends.
    EXPECT_EQ(board->LinesLeft(), before - 1);
    EXPECT_EQ(board->Hearts(), game::PreviewBoard::kHearts);
    EXPECT_TRUE(line) << "the line stays on screen while it flies";
    EXPECT_EQ(_audio.pitches, std::vector<float>{1.5f}) << "a flight plays the high tone";
    // 45 frames are 0.75 s, enough for the flight to finish.
    Frames(45);
    EXPECT_FALSE(line) << "the line object is destroyed once it has flown off";
}

TEST_F(BoardPreviewTest, ABlockedLineBumpsAndCostsOneHeartOnlyOnce) {
    auto* board = game::BuildBoardPreview(_rig.scene, {5});
    Frames(2);
    int id = FindLine(*board, false);
    ASSERT_GE(id, 0);
    size_t before = board->LinesLeft();
    TapLine(*board, id);
    Frames(30);
    // The second tap hits the same line half a second later. The two low tones prove that both
    // taps reached it, so the single lost heart is not the result of a missed tap.
    TapLine(*board, id);
    Frames(30);
    EXPECT_EQ(board->LinesLeft(), before);
    EXPECT_EQ(board->Hearts(), game::PreviewBoard::kHearts - 1);
    EXPECT_NE(board->LineObject(id), nullptr);
    EXPECT_EQ(_audio.pitches, (std::vector<float>{0.6f, 0.6f})) << "every bump plays the low tone";
}

TEST_F(BoardPreviewTest, ClearingEveryLineWinsTheBoard) {
    auto* board = game::BuildBoardPreview(_rig.scene, {2});
    Frames(2);
    // Generated boards are solvable: tapping any clear line until none is left must win.
    for (int guard = 0; guard < 500 && board->LinesLeft() > 0; ++guard) {
        int id = FindLine(*board, true);
        ASSERT_GE(id, 0) << "a board with lines left has no clear line";
        TapLine(*board, id);
    }
    EXPECT_TRUE(board->Won());
    // Full hearts show that no tap was taken as a blocked one.
    EXPECT_EQ(board->Hearts(), game::PreviewBoard::kHearts);
}

}  // namespace
