/*
 * Shows a month of daily challenges, lets the player choose a day and starts its level. SetUp
 * builds the cells once; later redraws fill them again from _displayMonth, today's date and the
 * completed days in GameData. The chosen date goes through Select and Selected and outlives a
 * change of month, while _selectedCellIndex is only its place in the grid on show. The play button
 * leads to ShowVideoCallBack, directly for today and through an ad for an earlier day. While the
 * page is enabled, a timer watches for the date to change.
 */
#include "game/screens/ChallengePage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Timers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/screens/ScreenCatalogue.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/log/LogTool.h"
#include "game/play/ArrowGameManager.h"
#include "game/screens/CalendarDayCell.h"
#include "game/style/Pictures.h"
#include "game/style/Style.h"
#include "game/text/StringKey.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/LanguageLabel.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::Box;
using engine::ui::Widget;
namespace anchor = engine::ui::anchor;
namespace chrono = std::chrono;

namespace {

// Each column counts a cell and a gap, so one gap is taken off again after the last column; the
// padding is added on both sides.
constexpr Vec2 kPageSize{ChallengePage::Cols * (ChallengePage::CellSize + ChallengePage::CellGap) -
                             ChallengePage::CellGap + 2 * ChallengePage::Padding,
                         670};
constexpr float kStep = ChallengePage::CellSize + ChallengePage::CellGap;
// Heights are measured from the page's centre with y pointing up, so the upper edge is at 670 / 2
// = 335, less the padding. The constants below step down from here, each giving the centre of its
// row: title, week names, first row of cells.
constexpr float kTop = kPageSize.y / 2 - ChallengePage::Padding;
constexpr float kTitleY = kTop - ChallengePage::HeaderHeight / 2;
constexpr float kWeekY = kTop - ChallengePage::HeaderHeight - ChallengePage::WeekRowHeight / 2;
constexpr float kFirstRowY =
    kTop - ChallengePage::HeaderHeight - ChallengePage::WeekRowHeight - ChallengePage::CellSize / 2;
// The calendar is laid out in the units above and drawn this much larger on the canvas.
constexpr float kCalendarScale = 1.73f;
// The cards under the calendar use this scaled width, so their edges line up with it.
constexpr float kContentWidth = kPageSize.x * kCalendarScale;

// Spreads the columns evenly around x = 0. With seven columns, column 0 lies three steps to the
// left and column 6 three steps to the right.
float ColumnX(int column) {
    return (static_cast<float>(column) - (ChallengePage::Cols - 1) / 2.0f) * kStep;
}

// _displayMonth is a full date held on the first of its month, a day that every month has, so
// moving from a long month to a short one stays valid.
Date FirstOf(chrono::year_month month) {
    return Date{month / chrono::day{1}};
}

}  // namespace

// Cells run row by row from the top left: with seven columns, index 9 is column 2 of the second
// row.
Vec2 ChallengePage::CellPosition(int index) {
    return {ColumnX(index % Cols), kFirstRowY - static_cast<float>(index / Cols) * kStep};
}

void ChallengePage::OnInit() {
    UINode::OnInit();
    // A page, not a pop-up: its content shows whenever the home screen shows the tab.
    if (GameObject* node = ContentNode()) node->SetActive(true);
}

// The timer does not run while the page is disabled, so a date change in that time is caught here
// before the watch starts again.
void ChallengePage::OnEnable() {
    if (!_setUp) SetUp();
    CheckToday();
    WatchToday();
}

void ChallengePage::OnDisable() {
    if (_todayTimer) GetTimers().Cancel(_todayTimer);
    _todayTimer = 0;
}

void ChallengePage::WatchToday() {
    // Drops a watch that is still running, so calling this twice leaves one timer and not two.
    if (_todayTimer) GetTimers().Cancel(_todayTimer);
    engine::Handle<ChallengePage> self = this;
    // Real time: the date moves on whatever the game's time scale.
    _todayTimer = GetTimers().After(
        this, TodayCheckInterval,
        [self] {
            // Null when the page was destroyed before the timer fired.
            ChallengePage* page = self.Get();
            if (!page) return;
            // This timer has fired, so its id is forgotten before WatchToday or OnDisable could
            // try to cancel it.
            page->_todayTimer = 0;
            page->CheckToday();
            // Each timer fires once and is renewed only while the page is visible; otherwise
            // OnEnable starts the next one.
            if (page->Owner()->ActiveInHierarchy()) page->WatchToday();
        },
        true);
}

void ChallengePage::CheckToday() {
    if (!_setUp) return;
    const Date today = challenge::Today();
    if (today == _today) return;
    const Date before = _today;
    _today = today;
    const auto selected = Selected();
    // The page showing the old day's month moves on with the day; so does a new year.
    const bool showedToday = _displayMonth.year() == before.year() && _displayMonth.month() == before.month();
    // From 31 March to 1 April, a page on March turns to April and a page on January stays there.
    // From 31 December to 1 January, the page goes to January whatever month it showed.
    if (showedToday || today.year() != before.year()) _displayMonth = FirstOf(today.year() / today.month());
    RefreshCalendar();
    UpdateArrowVisibility();
    // The old day's free challenge was chosen: the new day's free one is now.
    if (!selected || *selected == before) SelectToday();
    RefreshProgress();
    RefreshAdIcon();
}

void ChallengePage::Update() {
    auto* content = _content.Get();
    auto* own = Owner()->GetComponent<engine::ui::RectTransform>();
    if (!content || !own) return;
    const Vec2 room = own->Size(), need = content->Size();
    // A content size of zero would be a division by zero below.
    if (need.x <= 0 || need.y <= 0) return;
    // The tighter of width and height decides, and the limit of 1 means the content is shrunk but
    // never enlarged. Room of 900 by 1500 for a content of 1000 by 1500 gives 0.9.
    const float scale = std::min({1.0f, room.x / need.x, room.y / need.y});
    // This runs every frame, so the scale is written only when it has really changed.
    if (std::fabs(content->Owner()->LocalScale().x - scale) > 1e-4f)
        content->Owner()->SetLocalScale({scale, scale});
}

// The order matters: the cells must exist before RefreshCalendar fills them, and SelectToday works
// only on filled cells, since OnCellClicked refuses one that is not marked as part of the current
// month.
void ChallengePage::SetUp() {
    _setUp = true;
    const Date today = challenge::Today();
    _today = today;
    _displayMonth = FirstOf(today.year() / today.month());
    BuildCells();
    RefreshCalendar();
    UpdateArrowVisibility();
    SelectToday();
    RefreshProgress();
}

void ChallengePage::BuildCells() {
    // Every place starts as an empty handle. When the parent, the template or a single cell is
    // missing, Cell returns null for it and the rest of the page skips that place.
    _cells.assign(CellCount, {});
    GameObject* container = parent.Get();
    if (!container) {
        LogTool::LogError("ChallengePage: no cell parent; the calendar stays empty");
        return;
    }
    if (!cellPrefab) {
        LogTool::LogError("ChallengePage: no cell template; the calendar stays empty");
        return;
    }
    for (int i = 0; i < CellCount; ++i) {
        // The index is bound to the click, so a tap reports a place in the grid and CellDate turns
        // it into a date for the month then on show.
        GameObject* built =
            engine::ui::Build(container, cellPrefab().OnClick(&ChallengePage::OnCellClicked, i));
        CalendarDayCell* cell = built ? built->GetComponent<CalendarDayCell>() : nullptr;
        if (!cell) {
            LogTool::LogError(fmt::format("ChallengePage: the cell template made nothing for cell {0}", i));
            continue;
        }
        GameObject* o = cell->Owner();
        o->SetName(fmt::format("Cell_{0}", i));
        if (auto* rect = o->GetComponent<engine::ui::RectTransform>()) {
            // CellPosition counts from the centre of the page, which holds only with anchors and
            // pivot at the centre, whatever the template had.
            rect->SetAnchors(anchor::Center, anchor::Center);
            rect->SetPivot(anchor::Center);
            rect->SetSizeDelta({CellSize, CellSize});
            rect->SetAnchoredPosition(CellPosition(i));
        }
        cell->SetColors(defaultTextColor, selectedTextColor, passedTextColor, futureTextColor);
        cell->HideAllBg();
        _cells[static_cast<size_t>(i)] = cell;
    }
}

// Takes any index, including the -1 that stands for no selection, and returns null for one outside
// the grid.
CalendarDayCell* ChallengePage::Cell(int index) const {
    if (index < 0 || index >= static_cast<int>(_cells.size())) return nullptr;
    return _cells[static_cast<size_t>(index)].Get();
}

int ChallengePage::Offset() const {
    return challenge::MondayIndex(_displayMonth);
}

std::optional<Date> ChallengePage::CellDate(int index) const {
    // Counts the days of the month from 0. With an offset of 6, cell 10 gives k = 4, the 5th,
    // while cells 0 to 5 come out negative and have no date.
    const int k = index - Offset();
    const chrono::year_month month = _displayMonth.year() / _displayMonth.month();
    if (index < 0 || index >= CellCount || k < 0 || k >= static_cast<int>(challenge::DaysInMonth(month)))
        return std::nullopt;
    return Date{month / chrono::day{static_cast<unsigned>(k + 1)}};
}

bool ChallengePage::IsToday(int index) const {
    const auto date = CellDate(index);
    return date && *date == challenge::Today();
}

// The month and year in the player's language and its order ("March 2026", "2026年3月").
std::string ChallengePage::CalendarTitle(std::chrono::year_month month) {
    // The keys run from Month1 to Month12. The name and the year then go into a translated
    // pattern, which leaves their order to the language.
    const std::string name =
        StringKey::GetWord(fmt::format("Month{0}", static_cast<unsigned>(month.month())));
    return StringKey::GetWord("CalendarTitle", name, fmt::format("{0:04}", static_cast<int>(month.year())));
}

void ChallengePage::RefreshLanguage() {
    if (_setUp) RefreshCalendar();
}

void ChallengePage::RefreshCalendar() {
    const chrono::year_month month = _displayMonth.year() / _displayMonth.month();
    if (auto* t = _titleText.Get()) t->text = CalendarTitle(month);
    // The old index belonged to the grid as it was before. It is set again at the end if the
    // chosen day lies in this month.
    _selectedCellIndex = -1;
    const int n = static_cast<int>(challenge::DaysInMonth(month));
    const int offset = Offset();
    const int p = static_cast<int>(challenge::DaysInMonth(month - chrono::months{1}));
    const Date today = challenge::Today();
    for (int i = 0; i < CellCount; ++i) {
        CalendarDayCell* cell = Cell(i);
        if (!cell) continue;
        const int k = i - offset;
        // Days of the neighbouring months. With an offset of 6 after a 28-day month, cell 0 shows
        // 28 - 6 + 1 + 0 = 23 and cell 5 shows 28; after the end of a 31-day month, k = 31 shows
        // 1. They are passed as future days, which makes them faint and keeps them from being
        // tapped.
        if (k < 0 || k >= n) {
            if (showOtherMonthDays)
                cell->SetDay(k < 0 ? p - offset + 1 + i : k - n + 1, false, false, false, true);
            else
                cell->Hide();
            continue;
        }
        const Date date{month / chrono::day{static_cast<unsigned>(k + 1)}};
        // A day still to come is not looked up among the completed ones, so it cannot be drawn as
        // done.
        const bool future = chrono::sys_days{date} > chrono::sys_days{today};
        cell->SetDay(k + 1, true, date == today, !future && CheckDatePassed(date), future);
    }
    // Coming back to the month of the chosen day shows it chosen again: it is what play starts.
    if (const auto selected = Selected();
        selected && selected->year() == month.year() && selected->month() == month.month()) {
        // The reverse of CellDate: the 12th with an offset of 6 is in cell 12 - 1 + 6 = 17.
        const int index = static_cast<int>(static_cast<unsigned>(selected->day())) - 1 + offset;
        if (CalendarDayCell* cell = Cell(index); cell && !cell->isFuture) {
            _selectedCellIndex = index;
            cell->SetSelected(true);
        }
    }
}

void ChallengePage::RefreshProgress() {
    const chrono::year_month month = _displayMonth.year() / _displayMonth.month();
    const unsigned n = challenge::DaysInMonth(month);
    int count = 0;
    for (unsigned d = 1; d <= n; ++d) count += CheckDatePassed(Date{month / chrono::day{d}}) ? 1 : 0;
    // The whole month is the measure, days to come included: 6 days done in March give about 0.19
    // and the text "6/31". A month has at least 28 days, so the divisor is not zero.
    const float fill = static_cast<float>(count) / static_cast<float>(n);
    if (auto* i = pregress.Get()) i->FillAmount = fill;
    if (auto* i = cupProgress.Get()) i->FillAmount = fill;
    if (auto* t = pregressTxt.Get()) t->text = fmt::format("{0}/{1}", count, n);
}

void ChallengePage::UpdateArrowVisibility() {
    const unsigned month = static_cast<unsigned>(_displayMonth.month());
    // With the limit on, the left arrow disappears in January and the right one in December;
    // without it, both stay.
    const bool left = !limitToCurrentYear || month > 1;
    const bool right = !limitToCurrentYear || month < 12;
    if (auto* b = leftBtn.Get()) b->Owner()->SetActive(left);
    if (auto* b = rightBtn.Get()) b->Owner()->SetActive(right);
}

void ChallengePage::OnLeftClick() {
    // Repeats the arrow's own limit, so a call that does not come from the visible button cannot
    // leave the year either.
    if (limitToCurrentYear && static_cast<unsigned>(_displayMonth.month()) <= 1) return;
    AudioTools::PlayClickButtonSound();
    // Month arithmetic carries into the year: one month before January 2026 is December 2025.
    _displayMonth = FirstOf(_displayMonth.year() / _displayMonth.month() - chrono::months{1});
    RefreshCalendar();
    RefreshProgress();
    UpdateArrowVisibility();
}

void ChallengePage::OnRightClick() {
    if (limitToCurrentYear && static_cast<unsigned>(_displayMonth.month()) >= 12) return;
    AudioTools::PlayClickButtonSound();
    _displayMonth = FirstOf(_displayMonth.year() / _displayMonth.month() + chrono::months{1});
    RefreshCalendar();
    RefreshProgress();
    UpdateArrowVisibility();
}

void ChallengePage::SelectToday() {
    const Date today = challenge::Today();
    // While another month is on show, today has no cell, and the choice stays as it was.
    if (today.year() != _displayMonth.year() || today.month() != _displayMonth.month()) return;
    const int index = static_cast<int>(static_cast<unsigned>(today.day())) + Offset() - 1;
    // Goes through the click handler, so the date is stored, listeners are told and the ad icon is
    // updated just as for a tap.
    if (index >= 0 && index < CellCount && Cell(index)) OnCellClicked(index);
}

void ChallengePage::OnCellClicked(int index) {
    CalendarDayCell* cell = Cell(index);
    // A disabled button already stops taps on these cells, but this is also called directly, so
    // hidden cells, days of other months and days to come are refused here too.
    if (!cell || !cell->isCurrentMonth || cell->day < 1 || cell->isFuture) return;
    const auto date = CellDate(index);
    if (!date) return;
    // The cell chosen before gets its ordinary look back first, so only one cell looks selected.
    // Clicking the same cell again skips this step.
    if (_selectedCellIndex >= 0 && _selectedCellIndex != index)
        if (CalendarDayCell* previous = Cell(_selectedCellIndex))
            previous->RestoreState(IsToday(_selectedCellIndex));
    _selectedCellIndex = index;
    cell->SetSelected(true);
    // Listeners run before the date is stored, so during this call Selected still gives the
    // previous choice.
    OnDateClicked.Invoke(*date);
    LogTool::Log(fmt::format("_selectedCellIndex----{0}", index));
    Select(*date);
    LogTool::Log(SelectedPath());
    RefreshAdIcon();
}

void ChallengePage::RefreshAdIcon() {
    const auto selected = Selected();
    // Only today's challenge starts without an ad, so the icon is hidden for today alone and shows
    // when nothing is chosen.
    if (auto* o = adIcon.Get()) o->SetActive(!(selected && *selected == challenge::Today()));
}

void ChallengePage::RefreshPassState() {
    // This may be called before the page was first enabled, when no cells exist yet.
    if (!_setUp) SetUp();
    // Comes before the loop because a new day can change the month on show, and with it the date
    // each cell stands for.
    CheckToday();
    const Date today = challenge::Today();
    for (int i = 0; i < CellCount; ++i) {
        CalendarDayCell* cell = Cell(i);
        const auto date = CellDate(i);
        if (!cell || !date) continue;
        const bool future = chrono::sys_days{*date} > chrono::sys_days{today};
        cell->SetDay(static_cast<int>(static_cast<unsigned>(date->day())), true, *date == today,
                     !future && CheckDatePassed(*date), future);
    }
    // SetDay has just wiped the selected look, so it is put back on the chosen cell.
    if (CalendarDayCell* selected = Cell(_selectedCellIndex)) selected->SetSelected(true);
    RefreshProgress();
    RefreshAdIcon();
}

// Completed days are held as numbers of the day in the year, so that number alone is compared and
// the year plays no part.
bool ChallengePage::CheckDatePassed(Date date) {
    const int dayOfYear = challenge::DayOfYear(date);
    for (int32_t done : GameData::Get().CallengePassLv.Value())
        if (done == dayOfYear) return true;
    return false;
}

bool ChallengePage::CheTodayIsPass() {
    return CheckDatePassed(challenge::Today());
}

void ChallengePage::OnPlayGameBtnClick() {
    AudioTools::PlayClickButtonSound();
    // ShowVideoCallBack returns at once unless this is the source, so it has to be set even when
    // no ad is shown.
    GameData::Get().AdSource = AdSource::PlayBeforeLv;
    const auto selected = Selected();
    const Date today = challenge::Today();
    // Cells to come cannot be chosen, but a chosen day can end up ahead of today when the date is
    // set back afterwards.
    if (!selected || chrono::sys_days{*selected} > chrono::sys_days{today}) {
        LogTool::LogWarning("ChallengePage: no day to play is selected");
        return;
    }
    // Today's challenge is free: it takes the same path as an ad that was watched to its end. For
    // an earlier day the level has to wait for the ad's result.
    if (*selected == today)
        ShowVideoCallBack(true);
    else
        JsbScriptSDK::ShowVideo(AdType::ComparisonAd);
}

void ChallengePage::ShowVideoCallBack(bool success) {
    // Drops a result when the last request came from elsewhere in the game, so an ad watched for
    // another purpose does not start a challenge.
    if (GameData::Get().AdSource != AdSource::PlayBeforeLv) return;
    if (!success) {
        ShowTips("NoAdTips");
        return;
    }
    const Numbers day = SelectedNumbers();
    JsbScriptSDK::BuryingPoint("enter_level", day.Day, "challenge",
                               fmt::format("{0}/{1}", day.Year, day.Month), 0, 4);
    // The tab has set it already; a page shown on its own has no tab.
    ArrowGameManager::IsChallenge = true;
    ArrowGameManager::Instance()->NextLevel();
    // Optional: a page shown without the home screen may leave it empty.
    if (CloseHome) CloseHome();
}

// ---- the page's widgets --------------------------------------------------------------------

ChallengePage* BuildChallengePage(GameObject* host) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    const float k = kCalendarScale;
    const auto& primary = st.Of(style::Button::Primary);

    std::vector<Widget> weekRow;
    // One label for each column, placed with the same ColumnX as the cells so that the names stand
    // over their days. The keys count from 1, so column 0 uses Week1.
    for (int col = 0; col < ChallengePage::Cols; ++col)
        weekRow.push_back(
            Box(fmt::format("Week_{0}", col))
                .Size({ChallengePage::CellSize, ChallengePage::WeekRowHeight})
                .At({ColumnX(col), kWeekY})
                .Label(StringKey::GetWord(fmt::format("Week{0}", col + 1)), 34, c.InkMuted)
                .Tune<engine::ui::Text>([](engine::ui::Text& t) {
                    t.Bold = true;
                    t.BestFit = true;
                    // The calendar is drawn scaled up: this is the smallest size on screen.
                    t.MinFontSize = style::FontSizes::Minimum / kCalendarScale;
                })
                .With<LanguageLabel>([col](LanguageLabel& l) { l.key = fmt::format("Week{0}", col + 1); }));
    auto arrow = [&](const char* name, float x, float degrees) {
        // Both arrows draw the same right-pointing chevron; the left one is turned by 180 degrees.
        return Box(name)
            .Size({ChallengePage::CellSize, ChallengePage::CellSize})
            .At({x, kTitleY})
            .RoundRect(c.SurfaceAlt, ChallengePage::CellSize / 2)
            .Button()
            .Children(Box("icon").Size({44, 44}).Rotate(degrees).Graphic<engine::ui::Icon>(
                [&c](engine::ui::Icon& i) {
                    i.Name = "chevron_right";
                    i.color = c.Ink;
                    i.Size = 44;
                }));
    };
    // Soft shadows under the cards, siblings drawn first.
    auto shadow = [&st](const char* name, float y, float h) {
        // Takes the same y and height as its card and sits lower by the shadow's offset, which is
        // subtracted because y points up.
        return Box(name)
            .Pin(anchor::Top)
            .Size({kContentWidth, h})
            .At({0, y - st.CardShadow.Offset.y})
            .Shadow(st.CardShadow.color, st.Radius.Large, st.CardShadow.Blur);
    };
    // The calendar keeps its own units inside a slot of the scaled size: 670 * 1.73 is about 1159
    // canvas units. The positions below it are worked out from this height.
    const float calendarH = kPageSize.y * k;
    const float progressH = 176;
    const float gap = st.Space.L;
    // The sum of the stacked parts: calendar, gap, progress card, gap, play button and the margin
    // under it. Update compares this height with the room there is, so a part added to the stack
    // must be counted here.
    const float contentH = calendarH + gap + progressH + gap + primary.Height + st.Space.M;
    // Negative because the card is pinned to the top and hangs down past the calendar and one gap.
    const float progressY = -(calendarH + gap);
    // clang-format off
    Widget tree = Box("ChallengePage").Stretch().With<ChallengePage>([&c, &st](ChallengePage& p) {
            p.defaultTextColor = c.Ink; p.selectedTextColor = c.InkOnDark; p.passedTextColor = c.InkOnDark;
            p.futureTextColor = st.Tint.FutureDay; p.headerTextColor = c.Ink; p.weekTextColor = c.InkMuted;
            p.cellPrefab = CalendarDayCell::Prefab; }).Children(
        Box("Node").Stretch().Children(
            Box("content").Size({kContentWidth, contentH}).Bind(&ChallengePage::_content).Children(
                shadow("calendarShadow", 0, calendarH),
                Box("calendarSlot").Pin(anchor::Top).Size({kContentWidth, calendarH}).Children(
                    Box("calendar").Size(kPageSize).Scale(k).RoundRect(c.Surface, st.Radius.Large / k).Bind(&ChallengePage::_rootRect).Children(
                        Box("title").Size({300, ChallengePage::HeaderHeight}).At({0, kTitleY}).Label("", 35, c.Ink)
                            .Tune<engine::ui::Text>([](engine::ui::Text& t) { t.Bold = true; t.BestFit = true; t.MinFontSize = style::FontSizes::Minimum / kCalendarScale; }).Bind(&ChallengePage::_titleText),
                        arrow("leftBtn", ColumnX(0), 180).OnClick(&ChallengePage::OnLeftClick).Bind(&ChallengePage::leftBtn),
                        arrow("rightBtn", ColumnX(ChallengePage::Cols - 1), 0).OnClick(&ChallengePage::OnRightClick).Bind(&ChallengePage::rightBtn),
                        Box("weekRow").Stretch().AddChildren(weekRow),
                        Box("parent").Stretch().Bind(&ChallengePage::parent))),
                shadow("progressShadow", progressY, progressH),
                Box("progressCard").Pin(anchor::Top).At({0, progressY}).Size({kContentWidth, progressH}).RoundRect(c.Surface, st.Radius.Large).Children(
                    Box("cupBack").Pin(anchor::Left).At({st.Space.L, 0}).Size({120, 120}).NoRaycast().Sprite(std::string(style::pictures::kCup), st.Tint.CupBack),
                    Box("cupProgress").Pin(anchor::Left).At({st.Space.L, 0}).Size({120, 120}).NoRaycast().Sprite(std::string(style::pictures::kCup))
                        .Tune<engine::ui::Image>([](engine::ui::Image& i) { i.Fill = engine::ui::Image::FillMethod::Vertical; i.FillAmount = 0; }).Bind(&ChallengePage::cupProgress),
                    Box("pregressTxt").Pin(anchor::Right).At({-st.Space.L, 0}).Size({150, 60}).Label("", st.Fonts.Label, c.Ink)
                        .Tune<engine::ui::Text>([](engine::ui::Text& t) { t.Bold = true; t.HorizontalAlign = engine::render::HAlign::Right; }).Bind(&ChallengePage::pregressTxt),
                    Box("track").Pin(anchor::Left).At({200, 0}).Size({kContentWidth - 200 - 150 - 2 * st.Space.L, 28}).RoundRect(c.SurfaceAlt, 14).NoRaycast().Children(
                        Box("pregress").Stretch().RoundRect(c.Success, 14).Tune<engine::ui::Image>([](engine::ui::Image& i) {
                            i.Fill = engine::ui::Image::FillMethod::Horizontal; i.FillAmount = 0; }).Bind(&ChallengePage::pregress))),
                Box("playGameBtn").Pin(anchor::Bottom).At({0, st.Space.M}).Size({720, primary.Height}).RoundRect(primary.Fill, primary.Height / 2).Button()
                    .OnClick(&ChallengePage::OnPlayGameBtnClick).Bind(&ChallengePage::playGameBtn).Children(
                    hud::WordLabel("label", "Challenge", primary.FontSize, primary.Label).Stretch({124, 0}, {-124, 0}),
                    Box("adIcon").Pin(anchor::Right).At({-20, 0}).Size({88, 88}).RoundRect(c.Surface, 44).NoRaycast().Bind(&ChallengePage::adIcon).Children(
                        Box("icon").Size({56, 56}).Graphic<engine::ui::Icon>([&c](engine::ui::Icon& i) { i.Name = "smart_display"; i.color = c.Reward; i.Size = 56; }))))));
    // clang-format on
    GameObject* root = engine::ui::Build(host, tree);
    return root->GetComponent<ChallengePage>();
}

void BuildChallengePageSample(engine::screens::ScreenSample& sample) {
    const auto& st = style::Style::Sheet();
    engine::ui::Build(sample.Canvas, Box("backdrop").Stretch().Image(st.Colors.Background).NoRaycast());
    // A fixed day, so the picture is the same whenever it is made: 12 March 2026, a few days done.
    challenge::SetToday(Date{chrono::year{2026}, chrono::March, chrono::day{12}});
    // The date and the completed days are shared state and not the page's own, so both are set
    // before the page is built and reads them.
    GameData& data = GameData::Get();
    for (int d : {2, 3, 5, 6, 9, 10})
        data.CallengePassLv.Add(challenge::DayOfYear(
            Date{chrono::year{2026}, chrono::March, chrono::day{static_cast<unsigned>(d)}}));
    // The home screen's tab bar takes the bottom of the screen.
    GameObject* tab = engine::ui::Build(sample.Canvas, Box("challengeTab").Stretch({0, 240}, {0, 0}));
    ChallengePage* page = BuildChallengePage(tab);
    // Four cells after the 1st is the 5th, a completed day before the sample's today, so the
    // picture shows a selected past day and the ad icon on the button.
    if (page) page->OnCellClicked(page->Offset() + 4);
}

}  // namespace game
