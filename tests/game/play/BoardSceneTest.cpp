#include <cmath>
#include <limits>

#include "engine/render/PolylineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/GameData.h"
#include "game/hud/UIPathFollower.h"
#include "game/log/LogTool.h"
#include "game/play/LineController.h"
#include "tests/game/play/PlayRig.h"
#include "tests/support/LogCapture.h"

namespace {
using namespace game;
using namespace game::testing;

// A small board drawn by hand: cells and lines placed directly on the scene's board.
class BoardScene : public PlayRig {
protected:
    // 4 x 3, no holes. A: row 2 flying right off the border. B: row 1 flying left into C.
    // C: column 0 flying down off the border.
    void BuildParallelBoard() {
        Frames(1);  // the range rectangle gets its place
        LineGenerator& b = Board().Board();
        b.InitializeGridFromShape(4, 3, std::vector<bool>(12, true));
        a = Place(b, {{3, 2}, {2, 2}}, 1, 0);
        bLine = Place(b, {{2, 1}, {3, 1}}, -1, 0);
        c = Place(b, {{0, 0}, {0, 1}}, 0, -1);
        Board().FitGridToSprite();
        Board().CreateGridPoints();
        Board().CreateAllLineVisuals();
        Board().CreateHelperLine();
    }
    static int Place(LineGenerator& b, std::initializer_list<std::pair<int, int>> cells, int dx, int dy) {
        ArrowContainer arrow;
        arrow.Dx = dx;
        arrow.Dy = dy;
        arrow.HeadX = cells.begin()->first;
        arrow.HeadY = cells.begin()->second;
        for (auto [x, y] : cells) arrow.Indices.push_back(x + y * b.Width());
        const int id = b.NextLineId();
        b.RegisterArrow(arrow, static_cast<int>(b.Arrows().size()));
        return id;
    }
    engine::Vec2 Local(float x, float y) {
        const float s = Board().ScaleSize();
        return play.GridPointPrent->TransformPoint({x * s, y * s});
    }
    bool HelperShown(int id) {
        auto* o = Board().ExitHelperLine(id);
        return o && o->ActiveSelf();
    }
    int a = -1, bLine = -1, c = -1;
};

TEST_F(BoardScene, ASixBySixBoardFillsASquareRangeAndIsCentred) {
    play.RangeRect->SetSizeDelta({900, 900});
    StartLevel(2);
    ASSERT_EQ(Grid().Width(), 6);
    ASSERT_EQ(Grid().Height(), 6);
    const auto corners = play.RangeRect->GetWorldCorners();
    const float side = corners[3].x - corners[0].x;
    EXPECT_NEAR(Board().ScaleSize(), side / 6, 1e-4f);
    // The middle of cell box (2.5, 2.5) lands on the middle of the rectangle.
    const engine::Vec2 mid = Local(2.5f, 2.5f);
    EXPECT_NEAR(mid.x, (corners[0].x + corners[2].x) / 2, 1e-3f);
    EXPECT_NEAR(mid.y, (corners[0].y + corners[2].y) / 2, 1e-3f);
}

TEST_F(BoardScene, ANewWindowSizeRefitsTheBoardAndItsTaps) {
    StartLevel(2);
    const float before = Board().ScaleSize();
    // A taller phone: the same view height spreads over more pixels, the rectangle shrinks.
    winW = 1080;
    winH = 2400;
    Frames(3);
    const auto corners = play.RangeRect->GetWorldCorners();
    const engine::Vec2 mid = Local(2.5f, 2.5f);
    EXPECT_NEAR(mid.x, (corners[0].x + corners[2].x) / 2, 1e-3f);
    EXPECT_NEAR(mid.y, (corners[0].y + corners[2].y) / 2, 1e-3f);
    ASSERT_LT(corners[3].x - corners[0].x, before * 6 - 1);
    EXPECT_NEAR(Local(5.5f, 0).x - Local(-0.5f, 0).x, corners[3].x - corners[0].x, 1e-3f)
        << "six cells fill its width";
    EXPECT_EQ(play.Finger->Corners()[2], corners[2]);
    const float cell = Local(1, 0).x - Local(0, 0).x;
    EXPECT_NEAR(play.Finger->Range(), 0.7f * cell, 1e-4f) << "a tap reaches 0.7 of a cell as drawn now";
    const int id = FindLine(true);
    TapLine(id);
    EXPECT_EQ(Grid().Lines().count(id), 0u) << "taps find the lines where they are drawn now";
}

// The online-reward bubble keeps to the margins, but a zoomed board can still bring a line under
// it: a tap on that line reaches the line and asks for no ad.
TEST_F(BoardScene, ATapOnALineUnderTheRewardBubbleReachesTheLine) {
    auto* hudCanvas = rig.scene.Create("HudCanvas")->AddComponent<engine::ui::Canvas>();
    UIPathFollower* bubble = UIPathFollower::Create(hudCanvas->Owner());
    StartLevel(2);
    const int id = FindLine(true);
    ASSERT_GE(id, 0);
    const GridCell& head = Grid().Cell(Grid().Lines().at(id).front());
    const engine::Vec2 at = ToScreen(CellWorld(head.GridPos.x, head.GridPos.y));
    const engine::Vec2 over = hudCanvas->ScreenToWorld().Apply(at);
    bubble->Owner()->SetActive(true);
    bubble->Owner()->SetPosition({over.x, over.y, 0});
    Frames(1);
    ASSERT_TRUE(bubble->Owner()->ActiveSelf());
    GameData::Get().AdSource = AdSource::PassLevel;
    TapLine(id);
    EXPECT_EQ(Grid().Lines().count(id), 0u) << "the line under the bubble took the tap";
    EXPECT_TRUE(bubble->Owner()->ActiveSelf());
    EXPECT_EQ(GameData::Get().AdSource, AdSource::PassLevel) << "no gift asked for";
}

// On real boards the bubble drifts where no line lies, or stays away; on a board with room it
// shows.
TEST_F(BoardScene, TheRewardBubbleKeepsOffTheLinesOfRealBoards) {
    auto* hudCanvas = rig.scene.Create("HudCanvas")->AddComponent<engine::ui::Canvas>();
    UIPathFollower* bubble = UIPathFollower::Create(hudCanvas->Owner());
    bool shownBeside = false;
    for (int level : {2, 3, 5, 21}) {
        SCOPED_TRACE(level);
        StartLevel(level);
        Seconds(1.5);
        for (int step = 0; step < 6; ++step, Seconds(1.3)) {
            if (!bubble->Owner()->ActiveInHierarchy()) continue;
            shownBeside = shownBeside || bubble->Lane().Scale >= 0.99f;
            for (const char* part : {"disc", "label"}) {
                engine::GameObject* o = bubble->Owner()->Find(part);
                if (!o || !o->ActiveInHierarchy()) continue;
                const engine::Rect r = o->GetComponent<engine::ui::RectTransform>()->ScreenRect();
                EXPECT_GE(r.x, 0) << part;
                EXPECT_LE(r.x + r.w, kW) << part;
                for (const auto& [id, cells] : Manager().Lines()) {
                    const LineController* line = Manager().GetLine(id);
                    if (!line) continue;
                    for (const engine::Vec2& p : line->points) {
                        const engine::Vec2 at = ToScreen(line->Owner()->TransformPoint(p));
                        EXPECT_FALSE(at.x > r.x && at.x < r.x + r.w && at.y > r.y && at.y < r.y + r.h)
                            << part << " covers line " << id << " at " << at.x << ", " << at.y << " (step "
                            << step << ")";
                    }
                }
            }
        }
    }
    EXPECT_TRUE(shownBeside) << "a board with room shows the bubble whole";
}

TEST_F(BoardScene, ATapBetweenParallelLinesPicksTheOneThatCanLeave) {
    BuildParallelBoard();
    ASSERT_EQ(Grid().CanGo(a), -1);
    ASSERT_EQ(Grid().CanGo(bLine), c);
    const float r = Board().ScaleSize() * 0.5f * 1.4f;
    // Nearer B (0.4 cells) than A (0.6 cells), both within reach.
    EXPECT_EQ(Board().GetLineIdAtWorldPosition(Local(2.5f, 1.4f), r), a);
    // Far out of reach of everything.
    EXPECT_EQ(Board().GetLineIdAtWorldPosition(Local(9, 9), r), -1);
    // Only B within reach: the nearest line, even though it cannot leave.
    EXPECT_EQ(Board().GetLineIdAtWorldPosition(Local(2.5f, 0.9f), Board().ScaleSize() * 0.3f), bLine);
}

// A replay or a broken driver can hand over any float: past the board's edge nothing is hit,
// and nothing is converted to a cell number that does not fit an int.
TEST_F(BoardScene, ATapFarOutsideTheBoardOrNotANumberHitsNothing) {
    BuildParallelBoard();
    const float r = Board().ScaleSize() * 0.7f;
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const engine::Vec2 taps[] = {{1e30f, 1e30f}, {-1e30f, -1e30f}, {-1e30f, 0}, {0, 3e9f},
                                 {nan, 0},       {0, nan},         {inf, -inf}, {-inf, 0}};
    for (engine::Vec2 p : taps) EXPECT_EQ(Board().GetLineIdAtWorldPosition(p, r), -1) << p.x << ", " << p.y;
    // A sane tap still hits, and an absurd reach does not widen the search past the board.
    EXPECT_EQ(Board().GetLineIdAtWorldPosition(Local(2.5f, 1.4f), r), a);
    EXPECT_EQ(Board().GetLineIdAtWorldPosition(Local(2.5f, 1.4f), 1e30f), a);
    EXPECT_EQ(Board().GetLineIdAtWorldPosition(Local(2.5f, 1.4f), nan), -1);
}

TEST_F(BoardScene, ATapHalfWayBetweenCellsRoundsToTheEvenCell) {
    LocalDataManager::SetValue("PrintLog", true);
    GameData::Reset();
    BuildParallelBoard();
    testsupport::LogCapture log;
    Board().GetLineIdAtWorldPosition(Local(0.5f, 2.5f), Board().ScaleSize());
    EXPECT_EQ(log.Containing("点击的网格坐标为(0, 2)"), 1);
    Board().GetLineIdAtWorldPosition(Local(1.5f, 1.5f), Board().ScaleSize());
    EXPECT_EQ(log.Containing("点击的网格坐标为(2, 2)"), 1);
}

TEST_F(BoardScene, PointToSegmentDistanceClampsToTheEnds) {
    struct Case {
        engine::Vec2 p, a, b;
        float d;
    };
    const Case cases[] = {
        {{1, 1}, {0, 0}, {2, 0}, 1},   // above the middle
        {{-3, 4}, {0, 0}, {2, 0}, 5},  // beyond the start
        {{5, 4}, {0, 0}, {2, 0}, 5},   // beyond the end
        {{3, 4}, {0, 0}, {0, 0}, 5},   // a point segment
    };
    for (const Case& k : cases)
        EXPECT_NEAR(LineGeneratorScene::PointToSegmentDistance(k.p, k.a, k.b), k.d, 1e-5f);
}

TEST_F(BoardScene, HelperLinesStartHiddenShowOneAtATimeAndHideAfterARemoval) {
    BuildParallelBoard();
    EXPECT_FALSE(HelperShown(a));
    EXPECT_FALSE(Board().HelperLinesVisible());
    Board().ShowSingleExitHelperLine(a);
    EXPECT_TRUE(HelperShown(a));
    Board().ShowSingleExitHelperLine(c);
    EXPECT_FALSE(HelperShown(a)) << "showing one hides the one shown before";
    EXPECT_TRUE(HelperShown(c));
    Board().HideSingleExitHelperLine();
    Board().SetExitHelperLinesVisible(true);
    EXPECT_TRUE(HelperShown(a) && HelperShown(bLine) && HelperShown(c));
    Board().RemoveLine(a);
    EXPECT_EQ(Board().ExitHelperLine(a), nullptr);
    EXPECT_FALSE(Board().HelperLinesVisible());
    EXPECT_FALSE(HelperShown(bLine) || HelperShown(c));
    // The prop shows the ones left.
    Board().SetExitHelperLinesVisible(true);
    EXPECT_TRUE(HelperShown(bLine) && HelperShown(c));
}

TEST_F(BoardScene, AWallBlockerPulsesAndKeepsItsColourALineBlockerTurnsRedAndBack) {
    Frames(1);
    LineGenerator& b = Board().Board();
    b.InitializeGridFromShape(4, 2, std::vector<bool>(8, true));
    const int toWall = Place(b, {{1, 0}, {2, 0}}, -1, 0);
    ASSERT_TRUE(b.AddWall(0, 0, 2));
    const int wallId = b.Cell(0, 0).LineId;
    const int toLine = Place(b, {{2, 1}, {3, 1}}, -1, 0);
    const int blocker = Place(b, {{0, 1}, {1, 1}}, 0, 1);
    Board().FitGridToSprite();
    Board().CreateGridPoints();
    Board().CreateAllLineVisuals();
    Seconds(1.6);  // grown
    engine::GameObject* wall = Board().WallObject(wallId);
    ASSERT_NE(wall, nullptr);
    const float scale = wall->LocalScale().x;

    Manager().GetLine(toWall)->HandleClick();
    Seconds(0.3);
    EXPECT_NEAR(wall->LocalScale().x, scale * 1.2f, scale * 0.02f);
    Seconds(0.35);
    EXPECT_NEAR(wall->LocalScale().x, scale, scale * 0.01f);

    LineController* blocking = Manager().GetLine(blocker);
    const engine::Color before = blocking->Renderer()->StartColor;
    Manager().GetLine(toLine)->HandleClick();
    Frames(2);
    EXPECT_EQ(blocking->Renderer()->StartColor, LineGeneratorScene::ErrorLineColor);
    Seconds(0.6);
    EXPECT_EQ(blocking->Renderer()->StartColor, before) << "the blocker gets its colour back";
    EXPECT_EQ(Manager().GetLine(toLine)->Renderer()->StartColor, LineGeneratorScene::ErrorLineColor)
        << "the bumped line stays red";
    EXPECT_EQ(Manager().Heart(), ArrowGameManager::MAX_HEART - 2);
}

}  // namespace
