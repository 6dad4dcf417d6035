#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Builder.h"
#include "engine/ui/UIEvent.h"
#include "game/levels/ChallengeDate.h"
#include "game/ui/IAdReceiver.h"
#include "game/ui/IChallengeDate.h"
#include "game/ui/UINode.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
namespace screens {
struct ScreenSample;
}
}  // namespace engine

namespace game {

class CalendarDayCell;

// The daily challenge calendar, a page of the home screen's challenge tab: a month of 42 day
// cells from Monday, arrows between the months of the year, how many of the month's challenges
// are done, and the play button. Today's challenge is free; an earlier day's costs an ad.
// The selected date (ChallengeSelection) is what the level reads.
class ChallengePage : public UINode, public ChallengeSelection, public IAdReceiver, public IChallengeDate {
public:
    static constexpr float CellSize = 70;
    // Cells 84 apart at the calendar's scale of 1.73 stand 145 units apart: each day takes taps
    // over a finger's width without reaching into the next.
    static constexpr float CellGap = 14;
    static constexpr float HeaderHeight = 100;
    static constexpr float WeekRowHeight = 40;
    static constexpr float Padding = 20;
    static constexpr int Rows = 6;
    static constexpr int Cols = 7;
    static constexpr int CellCount = Rows * Cols;
    // Anchored position of cell (row, column) from the page's centre.
    static engine::Vec2 CellPosition(int index);

    // Settings.
    bool showOtherMonthDays = true;
    bool limitToCurrentYear = true;
    engine::Color defaultTextColor;
    engine::Color selectedTextColor;
    engine::Color passedTextColor;
    engine::Color futureTextColor;
    engine::Color headerTextColor;
    engine::Color weekTextColor;

    // Scene references.
    engine::Handle<engine::GameObject> parent;  // holds the generated cells
    // Describes one day cell; unset, the cells stay empty (logged).
    std::function<engine::ui::Widget()> cellPrefab;
    engine::Handle<engine::ui::Button> leftBtn;
    engine::Handle<engine::ui::Button> rightBtn;
    engine::Handle<engine::ui::Button> playGameBtn;
    engine::Handle<engine::GameObject> adIcon;
    engine::Handle<engine::ui::Image> pregress;
    engine::Handle<engine::ui::Image> cupProgress;
    engine::Handle<engine::ui::Text> pregressTxt;
    engine::Handle<engine::ui::Text> _titleText;
    engine::Handle<engine::ui::RectTransform> _rootRect;
    engine::Handle<engine::ui::RectTransform> _content;  // the cards and the button, shrunk to fit

    // Raised with the date whenever a day is selected.
    engine::ui::Event<Date> OnDateClicked;
    // Hides the home screen when a challenge starts; the home screen sets it.
    std::function<void()> CloseHome;

    void RefreshCalendar();
    void RefreshProgress();
    void UpdateArrowVisibility();
    void SelectToday();
    void RefreshAdIcon();
    // The home screen calls this each time the challenge tab is selected.
    void RefreshPassState();
    // Reads today's date again (done whenever the page is shown and once a minute while it is):
    // after midnight the new day is the free one, and a new year opens on its month.
    void CheckToday();
    static constexpr double TodayCheckInterval = 60.0;
    void OnCellClicked(int index);
    void OnPlayGameBtnClick();
    void OnLeftClick();
    void OnRightClick();
    static bool CheckDatePassed(Date date);
    // Today's challenge is done (the home screen's red dot shows while it is not).
    static bool CheTodayIsPass();
    // The ad result for PlayBeforeLv.
    void ShowVideoCallBack(bool success) override;
    ChallengeDate SelectedDate() const override {
        const Numbers picked = SelectedNumbers();
        return {picked.Year, picked.Month, picked.Day};
    }

    // What it shows, for the home screen and tests.
    Date DisplayMonth() const { return _displayMonth; }
    int SelectedCellIndex() const { return _selectedCellIndex; }
    CalendarDayCell* Cell(int index) const;
    // The calendar's title for `month` in the player's language.
    static std::string CalendarTitle(std::chrono::year_month month);
    // Cells before day 1 of the shown month (Monday 0 ... Sunday 6).
    int Offset() const;
    // The cell's date when it is a day of the shown month.
    std::optional<Date> CellDate(int index) const;

protected:
    void OnInit() override;
    void OnEnable() override;
    void OnDisable() override;
    // A tab shorter than the page shrinks it whole, so nothing is cut off.
    void Update() override;
    void RefreshLanguage() override;

private:
    void SetUp();
    void BuildCells();
    bool IsToday(int index) const;

    void WatchToday();

    bool _setUp = false;
    Date _today{};  // the day the cells were drawn for
    uint64_t _todayTimer = 0;
    Date _displayMonth{};
    int _selectedCellIndex = -1;
    std::vector<engine::Handle<CalendarDayCell>> _cells;
};

// The page, stretched over parent (the home screen's challenge tab), already set up.
ChallengePage* BuildChallengePage(engine::GameObject* parent);
// The catalogue's sample: the page under a tab bar's worth of space, with a few days done.
void BuildChallengePageSample(engine::screens::ScreenSample& sample);

}  // namespace game
