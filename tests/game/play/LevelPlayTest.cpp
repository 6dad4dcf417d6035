#include "engine/render/PolylineRenderer.h"
#include "game/play/ThemeColors.h"
#include "tests/game/play/PlayRig.h"
#include "tests/support/LogCapture.h"

namespace {
using namespace game;
using namespace game::testing;

using LevelPlay = PlayRig;

TEST_F(LevelPlay, AClearLineFliesOffAndIsDeactivatedOnceOffTheBoard) {
    StartLevel(2);
    const int id = FindLine(true);
    ASSERT_GE(id, 0);
    const size_t before = Manager().Lines().size();
    engine::Handle<LineController> line = Manager().GetLine(id);
    TapLine(id);
    EXPECT_EQ(Manager().Lines().size(), before - 1);
    EXPECT_EQ(Grid().Lines().count(id), 0u);
    EXPECT_EQ(Manager().TotalClicks(), 1);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->Owner()->ActiveSelf()) << "on screen while it flies";
    EXPECT_EQ(shell.sounds, std::vector<std::string>{"LineLeave"});
    Seconds(4);
    EXPECT_FALSE(line->Owner()->ActiveSelf()) << "put away once past the board's edge";
}

// The manager decides each tap: a blocked tap changes nothing, a clear one takes the line out of
// play while every other line keeps its component, and the last one says the board is cleared.
TEST_F(LevelPlay, TapOutcomesTakeLinesOutOfPlayUntilTheLastClearsTheBoard) {
    StartLevel(45);
    const int blocked = FindLine(false);
    ASSERT_GE(blocked, 0);
    const TapOutcome bump = Manager().Tap(blocked);
    EXPECT_TRUE(bump.Blocked());
    EXPECT_EQ(bump.BlockedBy, Grid().CanGo(blocked));
    EXPECT_EQ(Manager().TotalClicks(), 0) << "a bump counts when its shake ends";
    int taps = 0;
    bool cleared = false;
    for (int id = FindLine(true); id >= 0 && !cleared; id = FindLine(true)) {
        const TapOutcome out = Manager().Tap(id);
        ++taps;
        ASSERT_TRUE(out.Left()) << id;
        EXPECT_EQ(Manager().GetLine(id), nullptr);
        EXPECT_EQ(Grid().Lines().count(id), 0u);
        for (const auto& [lineId, cells] : Manager().Lines())
            ASSERT_NE(Manager().GetLine(lineId), nullptr) << lineId;
        cleared = out.BoardCleared;
    }
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(Grid().Lines().empty());
    EXPECT_TRUE(Manager().LevelWon());
    EXPECT_EQ(Manager().TotalClicks(), taps);
}

// Taking a line away without a tap (the eraser) takes it from the board too.
TEST_F(LevelPlay, ARemovedLineLeavesTheBoardAndTheManagerTogether) {
    StartLevel(45);
    const int id = FindLine(false);
    ASSERT_GE(id, 0);
    const size_t before = Grid().Lines().size();
    Manager().RemoveLine(id);
    EXPECT_EQ(Manager().GetLine(id), nullptr);
    EXPECT_EQ(Grid().Lines().count(id), 0u);
    EXPECT_EQ(Grid().Lines().size(), before - 1);
}

// There is one list of lines: whatever takes a line off the board, the manager's rules (the
// next free line, the count left, the win) see it gone at once.
TEST_F(LevelPlay, ALineTheBoardLetsGoIsOutOfPlayForTheManagerAtOnce) {
    StartLevel(2);
    std::vector<int> ids;
    for (const auto& [id, cells] : Grid().Lines()) ids.push_back(id);
    ASSERT_GE(ids.size(), 2u);
    for (int id : ids) {
        play.Board->Board().RemoveLine(id);
        EXPECT_EQ(Manager().GetLine(id), nullptr) << id;
        EXPECT_EQ(Manager().Lines().count(id), 0u) << id;
        EXPECT_NE(Manager().FindOneLineCanGo(), id) << id;
    }
    EXPECT_TRUE(Manager().Lines().empty());
    EXPECT_EQ(Manager().FindOneLineCanGo(), -1);
}

// The rainbow line's rule is the manager's: its tap alone, with no line component shown, sends
// four more free lines off in the next second and a half (a solvable board always has one).
TEST_F(LevelPlay, ARainbowLineLeavingTakesFourFreeLinesWithIt) {
    StartLevel(40);
    ASSERT_EQ(Grid().ColorLineIds().size(), 1u);
    const int rainbow = *Grid().ColorLineIds().begin();
    // Only what stands in its way goes first: down the chain of blockers to one that is free.
    for (int guard = 0; guard < 200 && Grid().CanGo(rainbow) != -1; ++guard) {
        int id = rainbow;
        for (int next = Grid().CanGo(id); next != -1 && next < LineGenerator::WallBaseId;
             next = Grid().CanGo(id))
            id = next;
        ASSERT_TRUE(Manager().Tap(id).Left()) << id;
    }
    ASSERT_EQ(Grid().CanGo(rainbow), -1) << "the fixture needs the rainbow line free";
    ASSERT_TRUE(Manager().Tap(rainbow).Left());
    const size_t before = Grid().Lines().size();
    ASSERT_GE(before, 4u);
    Seconds(1.5);
    EXPECT_EQ(before - Grid().Lines().size(), 4u);
}

TEST_F(LevelPlay, SettledLinesJoinTheCachedBoardAndAMovingLineLeavesIt) {
    StartLevel(2);
    engine::GameObject* cached = Board().CachedRoot();
    ASSERT_NE(cached, nullptr);
    for (const auto& [id, cells] : Manager().Lines())
        EXPECT_EQ(Manager().GetLine(id)->Owner()->Parent(), cached) << id;
    const int id = FindLine(true);
    engine::Handle<LineController> line = Manager().GetLine(id);
    TapLine(id);
    EXPECT_EQ(line->Owner()->Parent(), play.GridPointPrent) << "drawn on its own while it flies";
}

TEST_F(LevelPlay, ABlockedLineBumpsAndOnlyItsFirstBumpCostsAHeartAndAClick) {
    StartLevel(45);
    const int id = FindLine(false);
    ASSERT_GE(id, 0);
    TapLine(id);
    EXPECT_TRUE(Manager().GetLine(id)->IsGenerating()) << "busy while it shakes";
    TapLine(id);  // ignored while shaking
    Seconds(0.6);
    EXPECT_EQ(Manager().Heart(), ArrowGameManager::MAX_HEART - 1);
    EXPECT_EQ(Manager().TotalClicks(), 1);
    TapLine(id);
    Seconds(0.6);
    EXPECT_EQ(Manager().Heart(), ArrowGameManager::MAX_HEART - 1) << "a second bump costs nothing";
    EXPECT_EQ(Manager().TotalClicks(), 1);
    EXPECT_EQ(shell.vibrations, 2);
    EXPECT_EQ(std::count(shell.sounds.begin(), shell.sounds.end(), "Mistake"), 2);
    EXPECT_NE(Manager().GetLine(id), nullptr) << "the line stays";
}

// Erase mode belongs to the level's manager: a tap then takes even a blocked line for one eraser,
// costs no heart, and ends the mode; leaving the game ends it too.
TEST_F(LevelPlay, AnEraseTapTakesABlockedLineForAPropAndEndsEraseMode) {
    StartLevel(45);
    GameData::Get().EraserPropCount = 2;
    const int id = FindLine(false);
    ASSERT_GE(id, 0);
    Manager().SetEraseMode(true);
    TapLine(id);
    EXPECT_EQ(Grid().Lines().count(id), 0u) << "the blocked line is erased";
    EXPECT_EQ(GameData::Get().EraserPropCount.Value(), 1);
    EXPECT_EQ(Manager().Heart(), ArrowGameManager::MAX_HEART);
    EXPECT_FALSE(Manager().EraseMode());

    const int next = FindLine(false);
    ASSERT_GE(next, 0);
    TapLine(next);
    Seconds(0.6);
    EXPECT_EQ(Grid().Lines().count(next), 1u) << "out of erase mode a blocked line stays";

    Manager().SetEraseMode(true);
    Manager().StopGame();
    EXPECT_FALSE(Manager().EraseMode());
}

TEST_F(LevelPlay, LosingEveryHeartOpensGameOverAndHeartsStopAtZero) {
    FakeHead head;
    auto headInUse = PlayHud::UseHead(&head);
    StartLevel(45);
    int bumped = 0;
    for (const auto& [id, cells] : Grid().Lines()) {
        if (bumped == 4) break;
        if (Grid().CanGo(id) == -1) continue;
        Manager().GetLine(id)->HandleClick();
        ++bumped;
    }
    ASSERT_EQ(bumped, 4);
    Seconds(0.6);
    EXPECT_EQ(Manager().Heart(), 0);
    EXPECT_EQ(head.hearts, 0);
    EXPECT_EQ(std::count(shell.opened.begin(), shell.opened.end(), "GameOverNode"), 1)
        << "the third bump loses, the fourth finds the loss shown already";
}

TEST_F(LevelPlay, TapsDuringTheGrowAndInTheFrameANewLevelStartsAreIgnored) {
    GameData::Get().PassCount = 2;
    Manager().NextLevel();
    Seconds(0.5);  // built, still growing
    ASSERT_TRUE(Manager().gamePause);
    const int id = FindLine(true);
    ASSERT_GE(id, 0);
    TapLine(id);
    EXPECT_EQ(Grid().Lines().count(id), 1u);
    Seconds(1.2);
    ASSERT_FALSE(Manager().gamePause);
    // Restart and tap in one frame: the tap lands on neither board.
    const size_t lines = Grid().Lines().size();
    Manager().NextLevel();
    TapLine(FindLine(true));
    EXPECT_EQ(Grid().Lines().size(), lines);
    Seconds(0.2);  // the new board
    EXPECT_EQ(static_cast<size_t>(Manager().AllLineCount()), Grid().Lines().size());
    EXPECT_EQ(Manager().TotalClicks(), 0);
}

TEST_F(LevelPlay, WinningReportsTheLevelAndOpensTheLevelEndScreens) {
    struct Case {
        int level;
        std::vector<std::string> opened;
    };
    // The first level's cash offer comes first; with no such screen the level-passed one opens.
    for (const Case& k : {Case{2, {"PassLevelNode"}}, Case{1, {"RewardNodeForce", "PassLevelNode"}}}) {
        shell.opened.clear();
        StartLevel(k.level);
        const int lines = Manager().AllLineCount();
        for (int guard = 0; guard < 200 && !Manager().Lines().empty(); ++guard) {
            const int id = Manager().FindOneLineCanGo();
            ASSERT_GE(id, 0) << "a generated board always has a line that can leave";
            TapLine(id);
        }
        ASSERT_TRUE(Manager().Lines().empty());
        // No countdown ran: nothing used, lines x 3 left.
        ASSERT_FALSE(shell.events.empty());
        EXPECT_EQ(shell.events.back(),
                  "level " + std::to_string(k.level) + " 0 " + std::to_string(lines * 3) + " 3 3");
        const uint64_t serial = Manager().LevelSerial();
        Seconds(0.55);
        EXPECT_EQ(shell.opened, k.opened) << k.level;
        Seconds(1.5);
        EXPECT_EQ(Manager().LevelSerial(), serial) << "the screens start the next level, not play";
        EXPECT_EQ(GameData::Get().PassCount.Value(), k.level) << "the level-passed screen counts it";
        Manager().WinCounted();  // as that screen does; this shell opens none
    }
}

// A player who restarts or goes home in the half second between the last line and the
// level-passed screen has still won: the level counts once, and its cash offer waits for the
// next start.
TEST_F(LevelPlay, AWonLevelLeftBeforeItsLevelPassedScreenStillCountsOnce) {
    struct Case {
        const char* way;
        void (*leave)(ArrowGameManager&);
    } cases[] = {
        {"a restart", [](ArrowGameManager& m) { m.NextLevel(); }},
        {"home", [](ArrowGameManager& m) { m.StopGame(); }},
    };
    for (const Case& c : cases) {
        shell.opened.clear();
        GameData& data = GameData::Get();
        data.PendingRewardLevel = 0;
        StartLevel(5);  // an offer follows level 5
        for (int guard = 0; guard < 200 && !Manager().Lines().empty(); ++guard)
            TapLine(Manager().FindOneLineCanGo());
        ASSERT_TRUE(Manager().LevelWon()) << c.way;
        c.leave(Manager());
        EXPECT_EQ(data.PassCount.Value(), 6) << c.way;
        EXPECT_EQ(data.PendingRewardLevel.Value(), 5) << c.way << ": the offer is owed";
        Seconds(2);
        EXPECT_TRUE(shell.opened.empty()) << c.way << ": the dropped ending shows nothing";
        Manager().NextLevel();
        EXPECT_EQ(data.PassCount.Value(), 6) << c.way << ": counted once";
    }
}

TEST_F(LevelPlay, TheTimerRunsFromLevel21OutsideChallenges) {
    FakeHead head;
    auto headInUse = PlayHud::UseHead(&head);
    struct Case {
        int level;
        bool challenge;
        bool timer;
    };
    for (Case k : {Case{20, false, false}, Case{21, false, true}, Case{25, true, false}}) {
        ArrowGameManager::IsChallenge = k.challenge;
        head.timersStarted = 0;
        head.timerVisible.reset();
        StartLevel(k.level);
        EXPECT_EQ(head.timersStarted, k.timer ? 1 : 0) << k.level;
        EXPECT_EQ(head.timerVisible, std::optional<bool>(k.timer)) << k.level;
    }
}

TEST_F(LevelPlay, NextLevelIsIgnoredWhileAutoMoveRuns) {
    StartLevel(2);
    Manager().AutoMoveAllLine();
    const uint64_t serial = Manager().LevelSerial();
    Manager().NextLevel();
    EXPECT_EQ(Manager().LevelSerial(), serial);
    shell.opened.clear();
    Seconds(0.4 * Manager().AllLineCount() + 2.5);
    EXPECT_TRUE(Manager().Lines().empty());
    EXPECT_EQ(shell.opened, std::vector<std::string>{"PassLevelNode"}) << "auto move won the level";
    EXPECT_FALSE(ArrowGameManager::IsAutoMove());
}

TEST_F(LevelPlay, ASecondHintWhileOneIsShownIsRefused) {
    LocalDataManager::SetValue("PrintLog", true);
    GameData::Reset();
    StartLevel(45);
    testsupport::LogCapture log;
    Manager().ShowTipsLine();
    EXPECT_TRUE(Manager().HintShowing());
    EXPECT_TRUE(FingerManager::Instance()->CameraLocked());
    Manager().ShowTipsLine();
    EXPECT_EQ(log.Containing("已经显示提示，直接返回"), 1);
    Seconds(0.5);
    EXPECT_FALSE(FingerManager::Instance()->CameraLocked());
    EXPECT_GE(play.Camera->Size, FingerManager::MinSize);
    EXPECT_LT(play.Camera->Size, FingerManager::MaxSize) << "a line of a large board is zoomed to";
    const int id = Manager().FindOneLineCanGo();
    const engine::Vec3 head = Manager().GetLine(id)->ArrowWorldPosition();
    const engine::Vec2 arrow = ToScreen({head.x, head.y});
    EXPECT_TRUE(arrow.x > 0 && arrow.x < kW && arrow.y > 0 && arrow.y < kH) << "the hinted line is in view";
    EXPECT_TRUE(Manager().HintShowing()) << "the line blinks";
}

TEST_F(LevelPlay, SixQuickRemovalsGiveOneGoodAndAnIdleRemovalGivesOneAtOnce) {
    int goods = 0;
    Manager().goodPrefab = [&](engine::Scene&, engine::Vec3) -> engine::GameObject* {
        ++goods;
        return nullptr;
    };
    Seconds(1);
    for (int i = 0; i < 6; ++i) {
        Manager().TrackCombo({});
        EXPECT_EQ(goods, i == 5 ? 1 : 0) << "removal " << i + 1;
        Seconds(1.5);
    }
    Seconds(10);
    Manager().TrackCombo({});
    EXPECT_EQ(goods, 2);
    // A bump interrupts: two removals, a bump, one more removal make no combo.
    Manager().TrackCombo({});
    Manager().TrackCombo({});
    Manager().OnCollide();
    Manager().TrackCombo({});
    Manager().TrackCombo({});
    EXPECT_EQ(goods, 2);
}

TEST_F(LevelPlay, ASpecialLinesCoinsAreCreditedEvenAfterTheGameStops) {
    FakeHead head;
    auto headInUse = PlayHud::UseHead(&head);
    StartLevel(2);
    const int id = FindLine(true);
    Board().Board().AddSpecialLine(id);
    Board().CreateLineVisual(id, Grid().Lines().at(id), true, false);
    Seconds(1.6);
    ASSERT_TRUE(Manager().GetLine(id)->IsSpecialLine());
    const float cash = GameData::Get().CashCount;
    const size_t points = Manager().GetLine(id)->points.size();
    TapLine(id);
    EXPECT_EQ(shell.coinPoints.size(), points) << "a coin from every point of the line";
    Manager().StopGame();
    Seconds(1.1);
    EXPECT_GT(GameData::Get().CashCount.Value(), cash);
    EXPECT_EQ(static_cast<float>(head.addedMoney), GameData::Get().CashCount.Value() - cash);
}

TEST(Rainbow, ShortLinesAreCutIntoAsManyPointsAsTheGradientHasKeys) {
    using P = std::vector<engine::Vec2>;
    // Two points and seven keys: seven points, evenly spaced.
    const P two = LineController::SubdivideForRainbow({{0, 0}, {6, 0}}, 7);
    ASSERT_EQ(two.size(), 7u);
    for (size_t i = 0; i < two.size(); ++i) EXPECT_FLOAT_EQ(two[i].x, static_cast<float>(i));
    EXPECT_EQ(LineController::SubdivideForRainbow({{0, 0}, {6, 0}}, 8).size(), 8u);
    // Segments of 3 and 1 and five points to give: 3 and 1 by share, the rest to the longest.
    const P bent = LineController::SubdivideForRainbow({{0, 0}, {3, 0}, {3, 1}}, 8);
    ASSERT_EQ(bent.size(), 8u);
    EXPECT_EQ(bent[5], (engine::Vec2{3, 0}));
    EXPECT_FLOAT_EQ(bent[6].y, 0.5f);
    // Long enough already, or no length at all: unchanged.
    EXPECT_EQ(LineController::SubdivideForRainbow(bent, 8), bent);
    EXPECT_EQ(LineController::SubdivideForRainbow({{1, 1}, {1, 1}}, 8).size(), 2u);
}

}  // namespace

namespace {
using namespace game;
using namespace game::testing;

TEST_F(LevelPlay, LinesWearTheChosenSkinAndARecolourSparesTheRainbow) {
    GameData::Get().SkinIndex = 3;
    StartLevel(40);  // from a file: one rainbow line
    int rainbow = 0;
    for (const auto& [id, cells] : Manager().Lines()) {
        const LineController* line = Manager().GetLine(id);
        ASSERT_NE(line, nullptr) << id;
        if (line->IsColorLine()) {
            ++rainbow;
            EXPECT_TRUE(line->Renderer()->ColorGradient.has_value());
        } else {
            EXPECT_EQ(line->Renderer()->StartColor, ThemeColors::GetColor(3)) << id;
        }
    }
    EXPECT_EQ(rainbow, 1);
    Manager().ChangeArrowColor(ThemeColors::GetColor(5));
    for (const auto& [id, cells] : Manager().Lines())
        if (const LineController* line = Manager().GetLine(id); !line->IsColorLine())
            EXPECT_EQ(line->Renderer()->StartColor, ThemeColors::GetColor(5)) << id;
        else
            EXPECT_EQ(line->Renderer()->ColorGradient->colorKeys.size(), 8u) << "the rainbow keeps its keys";
    // A saved index from a damaged store does not run past the table.
    EXPECT_EQ(ThemeColors::GetColor(12), ThemeColors::GetColor(0));
    EXPECT_EQ(ThemeColors::GetColor(-1), ThemeColors::GetColor(0));
}

}  // namespace

TEST(PlayHudRegistration, AGoneRegistrationLeavesNothingBehindAndKeepsANewerOne) {
    FakeHead first, second;
    {
        auto inUse = PlayHud::UseHead(&first);
        EXPECT_EQ(PlayHud::Head(), &first);
    }
    EXPECT_EQ(PlayHud::Head(), nullptr) << "no pointer to a fake that is gone";
    auto older = PlayHud::UseHead(&first);
    {
        auto newer = PlayHud::UseHead(&second);
        older.Release();
        EXPECT_EQ(PlayHud::Head(), &second) << "the older one going leaves the newer in place";
        HudRegistration<IHeadBar> moved = std::move(newer);
        EXPECT_EQ(PlayHud::Head(), &second);
    }
    EXPECT_EQ(PlayHud::Head(), nullptr);
}
