/*
 * Checks the calendar page of the daily challenges: how a month is laid out, which days can be
 * chosen, how done days show, and when a day's level starts. A test sets today's date, builds the
 * page and acts on it, either with pointer events that the input hook passes to the event system
 * in the next frame, or by calling the page's handlers directly. Results are read from the cells,
 * the texts, the level serial and the calls a recording host keeps. Selection, play state and SDK
 * are static, so the fixture resets them around each test.
 */
#include "game/screens/ChallengePage.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/GameData.h"
#include "game/economy/IUserProfileSource.h"
#include "game/levels/ChallengeDate.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/FingerManager.h"
#include "game/play/PlayHud.h"
#include "game/screens/CalendarDayCell.h"
#include "game/sdk/core/VynBridge.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/game/sdk/SdkTestSupport.h"

namespace {

using game::ArrowGameManager;
using game::CalendarDayCell;
using game::ChallengePage;
using game::Date;
namespace challenge = game::challenge;
namespace chrono = std::chrono;

Date D(int y, unsigned m, unsigned d) {
    return Date{chrono::year{y}, chrono::month{m}, chrono::day{d}};
}

class ChallengePageTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        TarvoSDK::VynSDK::Reset();
        host = std::make_shared<sdktest::RecordingHost>();
        TarvoSDK::VynBridge::SetHost(host);
        game::ChallengeSelection::Reset();
        ResetPlay();
        // Runs inside a frame, so events a test has pushed do nothing until it runs one. The queue
        // is emptied after processing, otherwise the next frame would deliver the same tap again.
        rig.engine.Hook.Input = [this] {
            events.SetWindowSize(1080, 1920);
            events.Process(queue);
            queue.Clear();
        };
    }
    // The scene is cleared first, so the page's objects are gone before the static state they work
    // with is reset; the base class comes last.
    void TearDown() override {
        rig.scene.Clear();
        ResetPlay();
        game::ChallengeSelection::Reset();
        TarvoSDK::VynSDK::Reset();
        ScreenTest::TearDown();
    }
    static void ResetPlay() {
        ArrowGameManager::ResetStatics();
        game::FingerManager::ResetStatics();
        game::PlayHud::Reset();
    }
    // The date must be set before the page is built, because the page takes its month and its
    // chosen day from it. One frame runs before the page is returned, so tests see it after that
    // first frame.
    ChallengePage* Open(Date today) {
        challenge::SetToday(today);
        ChallengePage* p = game::BuildChallengePage(canvas->Owner());
        Frames(1);
        return p;
    }
    // Only the day of the year is stored, not the year: 3 March 2026 goes in as 31 + 28 + 3 = 62.
    void Done(Date date) { game::GameData::Get().CallengePassLv.Add(challenge::DayOfYear(date)); }
    int Calls(std::string_view method) const {
        int n = 0;
        for (const auto& c : host->calls) n += c.method == method;
        return n;
    }
    // The analytics events sent as "name int str log".
    std::vector<std::string> Events(std::string_view name) const {
        std::vector<std::string> out;
        // Params may be missing, hence the check before the search. The name is looked for
        // anywhere in the text, so ask for one that other events do not contain.
        for (const auto& c : host->calls)
            if (c.method == "trackCustomEvent" && c.params && c.params->find(name) != std::string::npos)
                out.push_back(*c.params);
        return out;
    }
    // Down and up go in at the same point and are handled in one frame, which makes a click
    // without a drag. The target is found by position, so the cell must really be reachable,
    // unlike with a direct call of OnCellClicked.
    void Tap(engine::GameObject* o) {
        const engine::Vec2 at = o->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
        queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Down, at});
        queue.Push(engine::input::PointerEvent{0, engine::input::PointerPhase::Up, at});
        Frames(1);
    }
    static std::string Label(const CalendarDayCell* cell) { return cell->label->text; }
    static bool Active(const engine::Handle<engine::GameObject>& o) { return o->ActiveInHierarchy(); }

    std::shared_ptr<sdktest::RecordingHost> host;
    engine::ui::EventSystem events{rig.scene};
    engine::input::InputQueue queue;
};

// The offset is the number of cells before the 1st. For March 2026 it is 6, so cell 0 shows 28 - 6
// + 1 = 23 February, the month fills cells 6 to 36, and cell 41 shows 41 - 37 + 1 = 5 April.
TEST_F(ChallengePageTest, MonthsStartOnMondayWithTheNeighbouringMonthsDaysAround) {
    struct Case {
        Date today;
        int offset;
        std::vector<std::pair<int, std::string>> labels;  // cell, shown day
        int firstNextMonthCell;
    };
    // March 2026 starts on a Sunday, February 2027 (not a leap year) on a Monday.
    const Case cases[] = {
        {D(2026, 3, 12), 6, {{0, "23"}, {5, "28"}, {6, "1"}, {36, "31"}, {37, "1"}, {41, "5"}}, 37},
        {D(2027, 2, 10), 0, {{0, "1"}, {27, "28"}, {28, "1"}, {41, "14"}}, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(challenge::Format(c.today));
        // Clearing the scene also removes the canvas, so a new one must be stored in the fixture's
        // pointer before Open builds on it.
        rig.scene.Clear();
        canvas = rig.scene.Create("Canvas")->AddComponent<engine::ui::Canvas>();
        ChallengePage* page = Open(c.today);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Offset(), c.offset);
        for (const auto& [index, text] : c.labels) EXPECT_EQ(Label(page->Cell(index)), text) << index;
        for (int i = 0; i < ChallengePage::CellCount; ++i) {
            const CalendarDayCell* cell = page->Cell(i);
            const bool inMonth = i >= c.offset && i < c.firstNextMonthCell;
            EXPECT_EQ(cell->isCurrentMonth, inMonth) << i;
            if (!inMonth) {
                // The other month's days are faint, bare and cannot be tapped.
                EXPECT_FALSE(cell->Tappable()) << i;
                EXPECT_EQ(cell->ShownBackground(), nullptr) << i;
                EXPECT_EQ(cell->TextColor(), page->futureTextColor) << i;
            }
        }
    }
}

// Cells are numbered row by row, seven to a row, and stand 84 units apart both ways, leaving gaps
// of 14 between squares of 70. Cell 41 is column 6 of row 5: x = -252 + 6 * 84 = 252 and y = 140 -
// 5 * 84 = -280.
TEST_F(ChallengePageTest, CellsWeekLabelsAndTitleStandAtTheirPlaces) {
    ChallengePage* page = Open(D(2026, 3, 12));
    struct Case {
        std::string path;
        engine::Vec2 at;
        engine::Vec2 size;
    };
    const Case cases[] = {
        {"Cell_0", {-252, 140}, {70, 70}},  {"Cell_6", {252, 140}, {70, 70}},
        {"Cell_41", {252, -280}, {70, 70}}, {"Week_0", {-252, 195}, {70, 40}},
        {"Week_6", {252, 195}, {70, 40}},   {"title", {0, 265}, {300, 100}},
    };
    engine::GameObject* calendar = page->_rootRect->Owner();
    EXPECT_EQ(page->_rootRect->Size(), (engine::Vec2{614, 670}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The cells lie under "parent" and the weekday labels under "weekRow", so the table gives
        // only the last part of the path and each place is tried in turn.
        engine::GameObject* o = calendar->Find(c.path);
        if (!o) o = calendar->Find("parent/" + c.path);
        if (!o) o = calendar->Find("weekRow/" + c.path);
        ASSERT_NE(o, nullptr);
        auto* rect = o->GetComponent<engine::ui::RectTransform>();
        EXPECT_EQ(rect->AnchoredPosition(), c.at);
        EXPECT_EQ(rect->Size(), c.size);
    }
    EXPECT_EQ(page->Cell(0)->Owner(), calendar->Find("parent/Cell_0"));
    EXPECT_EQ(page->_titleText->text, "March 2026");
    EXPECT_EQ(calendar->Find("weekRow/Week_6")->GetComponent<engine::ui::Text>()->text, "Su");
}

// The profile arrives after the page was built: in that same frame the month title and the
// weekday labels are written again in the player's language and its order.
TEST_F(ChallengePageTest, TheTitleAndWeekdaysFollowAProfileThatArrivesLater) {
    struct Profile : game::IUserProfileSource {
        std::string language;
        std::optional<game::UserProfile> GetUserInfo() override {
            game::UserProfile p;
            p.Language = language;
            return p;
        }
    };
    struct Case {
        const char* language;
        const char* title;
        const char* sunday;
    };
    for (const Case& c : {Case{"ko", "2026년 3월", "일"}, Case{"de", "März 2026", "So"},
                          Case{"pt", "Março de 2026", "Dom"}}) {
        SCOPED_TRACE(c.language);
        game::GameData::Reset();
        ChallengePage* page = Open(D(2026, 3, 12));
        engine::ui::Text* sunday =
            page->_rootRect->Owner()->Find("weekRow/Week_6")->GetComponent<engine::ui::Text>();
        ASSERT_EQ(page->_titleText->text, "March 2026");
        ASSERT_EQ(sunday->text, "Su");
        Profile profile;
        profile.language = c.language;
        game::GameData::SetProfileSource(&profile);
        game::GameData::SetData();
        // The source is a local of this pass, so it is taken out again before it goes out of
        // scope.
        game::GameData::SetProfileSource(nullptr);
        // No frame is run after SetData, so the texts must have been rewritten during that call
        // and not by a later update.
        EXPECT_EQ(page->_titleText->text, c.title);
        EXPECT_EQ(sunday->text, c.sunday);
        scene().Destroy(page->Owner());
        Frames(1);
    }
}

TEST_F(ChallengePageTest, ATabTooShortForThePageShrinksItWholeInsideTheTab) {
    challenge::SetToday(D(2026, 3, 12));
    engine::GameObject* tab = Ui("tab");
    tab->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({1080, 1000});
    ChallengePage* page = game::BuildChallengePage(tab);
    Frames(2);
    auto* content = page->Owner()->Find("Node/content")->GetComponent<engine::ui::RectTransform>();
    const engine::Rect shown = content->ScreenRect();
    const engine::Rect room = tab->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    EXPECT_LT(content->Owner()->LocalScale().x, 0.7f);
    EXPECT_GE(shown.y, room.y - 0.5f);
    EXPECT_LE(shown.y + shown.h, room.y + room.h + 0.5f);
    // The two checks above would also pass for a page shrunk far too much; this one demands that
    // it fills the height.
    EXPECT_NEAR(shown.h, room.h, 1.0f) << "as large as the tab allows";
}

TEST_F(ChallengePageTest, TodayIsSelectedAtStartAndFutureAndOtherMonthTapsAreIgnored) {
    ChallengePage* page = Open(D(2026, 3, 12));
    // Days count from 1 and cells from 0, so the 12th is 11 cells after the offset: 6 + 11 = 17.
    const int today = page->Offset() + 11;
    EXPECT_EQ(page->SelectedCellIndex(), today);
    EXPECT_EQ(ChallengePage::SelectedPath(), "Configs/Challenge/3/12");
    EXPECT_EQ(page->Cell(today)->ShownBackground(), page->Cell(today)->selectedBg.Get());

    // In order: 13 March, 31 March, 23 February and 5 April.
    for (int ignored : {page->Offset() + 12, page->Offset() + 30, 0, 41}) {
        SCOPED_TRACE(ignored);
        // The tap tests the cell, the direct call tests the handler's own check, which must hold
        // even if a cell lets a click through.
        Tap(page->Cell(ignored)->Owner());
        page->OnCellClicked(ignored);
        EXPECT_EQ(page->SelectedCellIndex(), today);
        EXPECT_EQ(ChallengePage::Selected(), D(2026, 3, 12));
    }
    EXPECT_EQ(page->Cell(page->Offset() + 12)->TextColor(), page->futureTextColor);

    // A real tap on an earlier day selects it and gives today back its own look.
    Tap(page->Cell(page->Offset() + 4)->Owner());
    EXPECT_EQ(page->SelectedCellIndex(), page->Offset() + 4);
    EXPECT_EQ(ChallengePage::Selected(), D(2026, 3, 5));
    EXPECT_EQ(ChallengePage::SelectedPath(), "Configs/Challenge/3/5");
    EXPECT_EQ(page->Cell(today)->ShownBackground(), page->Cell(today)->todayBg.Get());
    EXPECT_EQ(page->Cell(today)->TextColor(), page->selectedTextColor);
    EXPECT_TRUE(log.Has("_selectedCellIndex----" + std::to_string(page->Offset() + 4)));
}

TEST_F(ChallengePageTest, ADoneDayStaysDoneInLaterYearsByItsDayOfTheYear) {
    Done(D(2026, 3, 5));  // day 64
    struct Case {
        Date today;
        unsigned passedDay;
        unsigned notPassedDay;
    };
    // 2028 is a leap year: day 64 is 4 March there.
    const Case cases[] = {{D(2026, 3, 20), 5, 4}, {D(2027, 3, 20), 5, 4}, {D(2028, 3, 20), 4, 5}};
    // GameData is not reset between passes, so the one stored day, 64, is read against each year's
    // calendar: 31 + 28 + 5 in 2026 and 2027, 31 + 29 + 4 in 2028.
    for (const Case& c : cases) {
        SCOPED_TRACE(challenge::Format(c.today));
        rig.scene.Clear();
        canvas = rig.scene.Create("Canvas")->AddComponent<engine::ui::Canvas>();
        ChallengePage* page = Open(c.today);
        const CalendarDayCell* passed = page->Cell(page->Offset() + static_cast<int>(c.passedDay) - 1);
        const CalendarDayCell* plain = page->Cell(page->Offset() + static_cast<int>(c.notPassedDay) - 1);
        EXPECT_TRUE(passed->isPassed);
        EXPECT_EQ(passed->ShownBackground(), passed->passBg.Get());
        EXPECT_EQ(passed->TextColor(), page->passedTextColor);
        EXPECT_FALSE(plain->isPassed);
        EXPECT_EQ(plain->ShownBackground(), plain->bg.Get());
        EXPECT_EQ(page->pregressTxt->text, "1/31");
        EXPECT_NEAR(page->pregress->FillAmount, 1.0f / 31, 1e-6);
        EXPECT_NEAR(page->cupProgress->FillAmount, 1.0f / 31, 1e-6);
    }
}

TEST_F(ChallengePageTest, AChallengeDoneMeanwhileShowsWhenTheTabIsSelectedAgain) {
    ChallengePage* page = Open(D(2026, 3, 12));
    EXPECT_FALSE(ChallengePage::CheTodayIsPass());
    page->OnCellClicked(page->Offset() + 2);
    Done(D(2026, 3, 3));
    Done(D(2026, 3, 12));
    page->RefreshPassState();
    EXPECT_TRUE(ChallengePage::CheTodayIsPass());
    EXPECT_EQ(page->pregressTxt->text, "2/31");
    const CalendarDayCell* selected = page->Cell(page->Offset() + 2);
    // A day can be marked as passed and still show another background: the chosen look wins over
    // the passed one, and so does the look of today.
    EXPECT_TRUE(selected->isPassed);
    EXPECT_EQ(selected->ShownBackground(), selected->selectedBg.Get()) << "still the chosen day";
    // Today keeps today's look when its challenge is done.
    const CalendarDayCell* today = page->Cell(page->Offset() + 11);
    EXPECT_EQ(today->ShownBackground(), today->todayBg.Get());
}

TEST_F(ChallengePageTest, TodaysChallengeStartsWithoutAnAdAndClosesHome) {
    ChallengePage* page = Open(D(2026, 3, 12));
    int homeClosed = 0;
    page->CloseHome = [&] { ++homeClosed; };
    EXPECT_FALSE(page->adIcon->ActiveSelf());
    // Starting a level raises the serial, so comparing it before and after shows whether one
    // started, and that it was just one.
    const uint64_t serial = ArrowGameManager::Instance()->LevelSerial();
    page->playGameBtn->onClick.Invoke();
    EXPECT_EQ(Calls("showVideoAd"), 0);
    EXPECT_TRUE(ArrowGameManager::IsChallenge);
    EXPECT_EQ(ArrowGameManager::Instance()->LevelSerial(), serial + 1) << "the level started";
    EXPECT_EQ(homeClosed, 1);
    const auto entered = Events("enter_level");
    ASSERT_EQ(entered.size(), 1u);
    // The day of the month travels as the number, the year and month as the log text. The whole
    // string is compared, so the order of the keys counts as well.
    EXPECT_EQ(
        entered[0],
        R"({"eventName":"enter_level","params":{"loglevel":4,"intvalue":12,"dublevalue":0.0,"strvalue":"challenge","logmsg":"2026/3"}})");
}

TEST_F(ChallengePageTest, AnEarlierDayAsksForAnAdAndStartsOnlyWhenItWasWatched) {
    ChallengePage* page = Open(D(2026, 3, 12));
    page->OnCellClicked(page->Offset() + 4);
    EXPECT_TRUE(page->adIcon->ActiveSelf());
    const uint64_t serial = ArrowGameManager::Instance()->LevelSerial();
    // The click only asks for the ad and notes in AdSource which placement asked; the level waits
    // for the callback, which the test then calls by hand.
    page->playGameBtn->onClick.Invoke();
    EXPECT_EQ(Calls("showVideoAd"), 1);
    EXPECT_EQ(game::GameData::Get().AdSource, game::AdSource::PlayBeforeLv);
    EXPECT_EQ(ArrowGameManager::Instance()->LevelSerial(), serial);

    page->ShowVideoCallBack(false);
    EXPECT_EQ(ArrowGameManager::Instance()->LevelSerial(), serial);
    EXPECT_TRUE(Events("enter_level").empty());
    // A result for another placement is not this page's.
    game::GameData::Get().AdSource = game::AdSource::Spin;
    page->ShowVideoCallBack(true);
    EXPECT_EQ(ArrowGameManager::Instance()->LevelSerial(), serial);

    game::GameData::Get().AdSource = game::AdSource::PlayBeforeLv;
    page->ShowVideoCallBack(true);
    EXPECT_EQ(ArrowGameManager::Instance()->LevelSerial(), serial + 1);
    ASSERT_EQ(Events("enter_level").size(), 1u);
    EXPECT_NE(Events("enter_level")[0].find(R"("intvalue":5)"), std::string::npos);
}

// Midnight while the calendar is open, and a day later while it is hidden: the new day is
// the free one, the new year opens on its month, within a minute or as soon as it shows.
TEST_F(ChallengePageTest, TodayMovesOnAtMidnightWhileOpenAndWhenShownAgain) {
    ChallengePage* page = Open(D(2026, 12, 31));
    ASSERT_FALSE(page->adIcon->ActiveSelf());
    EXPECT_FALSE(page->rightBtn->Owner()->ActiveSelf());
    challenge::SetToday(D(2027, 1, 1));
    Run(ChallengePage::TodayCheckInterval - 1);
    EXPECT_EQ(page->DisplayMonth(), D(2026, 12, 1)) << "read once a minute, not every frame";
    // Together with the run above this is half a second past the interval, so one check of the
    // date has come due.
    Run(1.5);
    EXPECT_EQ(page->DisplayMonth(), D(2027, 1, 1));
    EXPECT_EQ(page->_titleText->text, "January 2027");
    EXPECT_EQ(game::ChallengeSelection::Selected(), std::optional<Date>(D(2027, 1, 1)));
    EXPECT_FALSE(page->adIcon->ActiveSelf()) << "the new day's challenge is free";
    // 1 January 2027 is a Friday, so the offset is 4 and cell 4 holds the first of the month.
    const int newYear = page->Offset();
    EXPECT_TRUE(page->Cell(newYear)->Tappable());
    EXPECT_FALSE(page->Cell(newYear + 1)->Tappable()) << "2 January is still to come";

    page->Owner()->SetActive(false);
    challenge::SetToday(D(2027, 1, 2));
    // No frame runs between showing the page and the checks below, so the date must be read as the
    // page becomes active, not at the next timed check.
    page->Owner()->SetActive(true);
    EXPECT_EQ(game::ChallengeSelection::Selected(), std::optional<Date>(D(2027, 1, 2))) << "read when shown";
    EXPECT_TRUE(page->Cell(newYear + 1)->Tappable());
    // A day the player chose himself stays chosen, now with its ad.
    page->OnCellClicked(newYear);
    challenge::SetToday(D(2027, 1, 3));
    // Long enough for a timed check to notice the new date; without one, an unchanged choice would
    // prove nothing.
    Run(ChallengePage::TodayCheckInterval + 1);
    EXPECT_EQ(game::ChallengeSelection::Selected(), std::optional<Date>(D(2027, 1, 1)));
    EXPECT_TRUE(page->adIcon->ActiveSelf());
}

TEST_F(ChallengePageTest, TheArrowsStayInsideTheYear) {
    ChallengePage* page = Open(D(2026, 1, 15));
    EXPECT_FALSE(page->leftBtn->Owner()->ActiveSelf());
    EXPECT_TRUE(page->rightBtn->Owner()->ActiveSelf());
    for (int i = 0; i < 11; ++i) Tap(page->rightBtn->Owner());
    EXPECT_EQ(page->_titleText->text, "December 2026");
    // -1 means that the chosen day, 15 January, is not in the month shown; the choice itself is
    // kept.
    EXPECT_EQ(page->SelectedCellIndex(), -1);
    EXPECT_TRUE(page->leftBtn->Owner()->ActiveSelf());
    EXPECT_FALSE(page->rightBtn->Owner()->ActiveSelf());
    // The arrow is hidden now, so the handler is called directly to show that it stops at December
    // by itself.
    page->OnRightClick();
    EXPECT_EQ(page->DisplayMonth(), D(2026, 12, 1));
    // Every day of December is still to come: none can be picked, the progress counts none.
    for (int i = 0; i < ChallengePage::CellCount; ++i) EXPECT_FALSE(page->Cell(i)->Tappable()) << i;
    EXPECT_EQ(page->pregressTxt->text, "0/31");

    for (int i = 0; i < 11; ++i) page->OnLeftClick();
    EXPECT_EQ(page->DisplayMonth(), D(2026, 1, 1));
    EXPECT_FALSE(page->leftBtn->Owner()->ActiveSelf());
    // Back on the chosen day's month, the chosen day shows chosen again.
    EXPECT_EQ(page->SelectedCellIndex(), page->Offset() + 14);
}

}  // namespace
