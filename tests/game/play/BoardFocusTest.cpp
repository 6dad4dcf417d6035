#include <cmath>

#include "engine/render/ShapeRenderer.h"
#include "engine/ui/FocusRing.h"
#include "game/play/BoardFocus.h"
#include "game/ui/KeyNavigator.h"
#include "game/ui/NodeManager.h"
#include "tests/game/play/PlayRig.h"

namespace {
using namespace game;
using namespace game::testing;
using engine::input::Key;
using engine::input::KeyEvent;

// The board played by keys alone: the key navigator over the play scene, no screens on top.
class BoardKeys : public PlayRig {
protected:
    void SetUp() override {
        PlayRig::SetUp();
        NodeManager::Reset();
        ring = engine::ui::FocusRing::Create(rig.scene);
        nav = rig.scene.Create("Keys")->AddComponent<KeyNavigator>();
        nav->ring = ring;
        focus = play.Finger->Owner()->GetComponent<BoardFocus>();
    }
    void Key1(Key key, bool down = true) {
        KeyEvent k{key};
        k.down = down;
        queue.Push(k);
        Frames(1);
    }
    engine::Vec2 Head(int id) {
        const engine::Vec3 p = Manager().GetLine(id)->ArrowWorldPosition();
        return ToScreen({p.x, p.y});
    }
    engine::ui::FocusRing* ring = nullptr;
    KeyNavigator* nav = nullptr;
    BoardFocus* focus = nullptr;
};

TEST_F(BoardKeys, ArrowsMoveTheRingToTheNearestHeadThatWayAroundTheHeadNotOverIt) {
    StartLevel(8);
    EXPECT_FALSE(ring->Visible()) << "no ring for a player who has not pressed a key";
    const float size = play.Camera->Size;
    Key1(Key::Right);
    ASSERT_TRUE(ring->Visible());
    int id = focus->FocusedLine();
    ASSERT_GE(id, 0);
    // Each arrow lands on a head that lies that way from the last one, unless it wrapped.
    struct Move {
        Key key;
        engine::Vec2 dir;
    };
    const Move moves[] = {
        {Key::Right, {1, 0}}, {Key::Down, {0, 1}}, {Key::Left, {-1, 0}}, {Key::Up, {0, -1}}};
    int forward = 0;
    for (const Move& m : moves) {
        for (int i = 0; i < 3; ++i) {
            const engine::Vec2 from = Head(id);
            Key1(m.key);
            const int to = focus->FocusedLine();
            ASSERT_NE(to, id) << "a board of many lines always has another head";
            const engine::Vec2 d = Head(to) - from;
            if (d.x * m.dir.x + d.y * m.dir.y > 0) ++forward;
            id = to;
        }
    }
    EXPECT_GE(forward, 8) << "most steps go the way of the key; the rest wrapped";
    EXPECT_FLOAT_EQ(play.Camera->Size, size) << "Up and Down move the focus, they do not zoom";

    // The ring is a circle around the focused head, wider than the head in every rotation.
    Frames(1);
    ASSERT_TRUE(ring->IsCircle());
    const engine::Rect box = ring->ScreenBox();
    const engine::Vec2 centre{box.x + box.w / 2, box.y + box.h / 2};
    EXPECT_NEAR((centre - Head(id)).Length(), 0, 1.0f);
    LineController* line = Manager().GetLine(id);
    const engine::Vec2 headSize = line->ArrowSprite()->Size;
    const float headRadius = 0.5f * std::hypot(headSize.x, headSize.y) * line->arrow->LossyScale().x *
                             play.Camera->PixelsPerUnit();
    const float inner = box.w / 2 - engine::ui::FocusRing::DarkWidth * 1.0f;  // canvas unit = pixel here
    EXPECT_GT(inner, headRadius);

    // A pointer going down is a touch player: the ring goes.
    queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Down, {5, 5}});
    Frames(1);
    EXPECT_FALSE(ring->Visible());
}

TEST_F(BoardKeys, EnterAndSpaceTapTheFocusedLineWithATapsRulesAndShiftShowsItsPath) {
    StartLevel(8);
    const int blocked = FindLine(false), clear = FindLine(true);
    ASSERT_GE(blocked, 0);
    ASSERT_GE(clear, 0);

    // Shift held shows the focused line's exit path, as a long press does; letting go hides it.
    focus->Focus(blocked);
    Key1(Key::Shift);
    ASSERT_NE(Board().ExitHelperLine(blocked), nullptr);
    EXPECT_TRUE(Board().ExitHelperLine(blocked)->ActiveSelf());
    Key1(Key::Shift, false);
    EXPECT_FALSE(Board().ExitHelperLine(blocked)->ActiveSelf());

    const int hearts = Manager().Heart();
    Key1(Key::Enter);
    EXPECT_TRUE(Manager().GetLine(blocked)->IsGenerating()) << "it shakes";
    Seconds(0.6);
    EXPECT_EQ(Manager().Heart(), hearts - 1) << "a blocked line bumps and costs a heart";
    EXPECT_EQ(Grid().Lines().count(blocked), 1u);
    Key1(Key::Space);
    Seconds(0.6);
    EXPECT_EQ(Manager().Heart(), hearts - 1) << "once per line, as for a tap";

    focus->Focus(clear);
    Key1(Key::Space);
    EXPECT_EQ(Grid().Lines().count(clear), 0u) << "a clear line leaves";
    Frames(1);
    // The focus goes on to the head nearest where the line was.
    EXPECT_GE(focus->FocusedLine(), 0);
    EXPECT_NE(focus->FocusedLine(), clear);

    // While the game is paused a key taps nothing, as a finger does.
    const int next = FindLine(true);
    ASSERT_GE(next, 0);
    focus->Focus(next);
    Manager().gamePause = true;
    Key1(Key::Enter);
    EXPECT_EQ(Grid().Lines().count(next), 1u);
}

TEST_F(BoardKeys, TheViewFollowsTheFocusOnABoardLargerThanTheScreen) {
    StartLevel(8);
    FingerManager::Instance()->LockCamera(false);
    play.Camera->Size = FingerManager::MinSize;  // zoomed in: much of the board is off screen
    Frames(1);
    int outside = -1;
    for (const auto& [id, handle] : Manager().Lines()) {
        const engine::Vec2 at = Head(id);
        if (at.x < 0 || at.y < 0 || at.x > kW || at.y > kH) outside = id;
    }
    ASSERT_GE(outside, 0) << "the fixture needs a head off screen";
    focus->Focus(outside);
    const engine::Vec2 at = Head(outside);
    EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x <= kW && at.y <= kH) << at.x << ", " << at.y;
}

}  // namespace
