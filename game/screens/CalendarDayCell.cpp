/*
 * Builds and drives one day button of a month grid. The template starts with its backgrounds
 * hidden; SetDay or Hide then stores the day's state and draws it, with at most one background
 * shown along with a matching text colour. SetSelected draws the chosen look over that state
 * without recording it, which lets RestoreState bring the ordinary look back from the stored
 * flags. Which cell is selected, and which day is today, is for the caller to know.
 */
#include "game/screens/CalendarDayCell.h"

#include <string>

#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/style/Style.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::ui::Box;
using engine::ui::Widget;
namespace anchor = engine::ui::anchor;

namespace {
// Cell units: the calendar is laid out at 70-unit cells and scaled up as a whole.
constexpr float kCell = 70;
constexpr float kRadius = 18;
constexpr float kFont = 28;

// The inset of 3 units on each side leaves a 64-unit square in a 70-unit cell, so neighbouring
// backgrounds do not touch. Raycasts are off because the button on the cell's root takes the taps.
Widget Background(const char* name, Color fill) {
    return Box(name).Stretch({3, 3}, {-3, -3}).Active(false).RoundRect(fill, kRadius).NoRaycast();
}
}  // namespace

Widget CalendarDayCell::Prefab() {
    const auto& c = style::Style::Sheet().Colors;
    // The clear hit area takes no tint: a disabled day is faint through its text colour alone.
    auto untinted = [](engine::ui::Button& b) { b.DisabledColor = Color::White(); };
    // clang-format off
    return Box("Cell").Size({kCell, kCell}).Image(Color::Clear()).Control<engine::ui::Button>(untinted).Bind(&CalendarDayCell::btn).Children(
        Background("bg", c.SurfaceAlt).Bind(&CalendarDayCell::bg),
        Background("todayBg", c.Heart).Bind(&CalendarDayCell::todayBg),
        Background("passBg", c.Success).Bind(&CalendarDayCell::passBg).Children(
            Box("check").Pin(anchor::TopRight).At({-4, -4}).Size({20, 20}).Graphic<engine::ui::Icon>([&c](engine::ui::Icon& i) {
                i.Name = "check"; i.color = c.InkOnDark; i.Size = 20; })),
        Background("selectedBg", c.Accent).Bind(&CalendarDayCell::selectedBg),
        Box("label").Stretch().Label("", kFont, c.Ink).Tune<engine::ui::Text>([](engine::ui::Text& t) { t.Bold = true; }).Bind(&CalendarDayCell::label))
        .With<CalendarDayCell>();
    // clang-format on
}

CalendarDayCell* CalendarDayCell::Create(GameObject* parent) {
    GameObject* root = engine::ui::Build(parent, Prefab());
    return root ? root->GetComponent<CalendarDayCell>() : nullptr;
}

// Only stores the colours: a cell already drawn keeps its old ones until its state is next shown.
void CalendarDayCell::SetColors(Color defaultColor, Color selected, Color passed, Color future) {
    _defaultTextColor = defaultColor;
    _selectedTextColor = selected;
    _passedTextColor = passed;
    _futureTextColor = future;
}

void CalendarDayCell::HideAllBg() {
    for (GameObject* o : {bg.Get(), todayBg.Get(), passBg.Get(), selectedBg.Get()})
        if (o) o->SetActive(false);
}

// A null background changes the text colour alone. Nothing is hidden here, so callers first switch
// off the background that was showing.
void CalendarDayCell::Show(GameObject* background, Color textColor) {
    if (background) background->SetActive(true);
    if (auto* t = label.Get()) t->color = textColor;
}

void CalendarDayCell::SetDay(int d, bool isCurrent, bool isToday, bool passed, bool future) {
    day = d;
    isCurrentMonth = isCurrent;
    isPassed = passed;
    isFuture = future;
    if (auto* t = label.Get()) t->text = std::to_string(d);
    if (auto* b = btn.Get()) b->Interactable = isCurrent && !future;
    Owner()->SetActive(true);
    HideAllBg();
    // Today keeps its own look even when its challenge is done.
    if (!isCurrent || future)
        Show(nullptr, _futureTextColor);
    else if (isToday)
        Show(todayBg.Get(), _selectedTextColor);
    else if (passed)
        Show(passBg.Get(), _passedTextColor);
    else
        Show(bg.Get(), _defaultTextColor);
}

// The object stays active and keeps its place in the grid as an empty square that cannot be
// tapped.
void CalendarDayCell::Hide() {
    day = 0;
    isCurrentMonth = false;
    if (auto* t = label.Get()) t->text.clear();
    if (auto* b = btn.Get()) b->Interactable = false;
    HideAllBg();
}

// False does nothing: a selection is taken off with RestoreState, which has to be told whether the
// day is today.
void CalendarDayCell::SetSelected(bool selected) {
    if (!selected) return;
    HideAllBg();
    Show(selectedBg.Get(), _selectedTextColor);
}

// Follows the same precedence as SetDay: future, today, completed, plain. Only the selected
// background is switched off, so this expects the cell to have been selected and no other
// background to be showing.
void CalendarDayCell::RestoreState(bool isToday) {
    if (auto* o = selectedBg.Get()) o->SetActive(false);
    if (isFuture)
        Show(nullptr, _futureTextColor);
    else if (isToday)
        Show(todayBg.Get(), _selectedTextColor);
    else if (isPassed)
        Show(passBg.Get(), _passedTextColor);
    else
        Show(bg.Get(), _defaultTextColor);
}

Color CalendarDayCell::TextColor() const {
    const auto* t = label.Get();
    return t ? t->color : Color::Clear();
}

bool CalendarDayCell::Tappable() const {
    const auto* b = btn.Get();
    return b && b->Interactable;
}

// Gives the first active one in this order, or null for a faint or hidden day.
GameObject* CalendarDayCell::ShownBackground() const {
    for (GameObject* o : {bg.Get(), todayBg.Get(), passBg.Get(), selectedBg.Get()})
        if (o && o->ActiveSelf()) return o;
    return nullptr;
}

}  // namespace game
