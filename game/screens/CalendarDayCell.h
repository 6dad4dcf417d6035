#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Builder.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

// One day button of the challenge calendar: its number, and one of four backgrounds for a
// plain, today's, a completed or the selected day. Days outside the shown month and days still
// to come are drawn faint, with no background, and cannot be tapped.
class CalendarDayCell : public engine::Component {
public:
    int day = 0;  // 0 when hidden
    bool isCurrentMonth = false;
    bool isPassed = false;
    bool isFuture = false;

    engine::Handle<engine::ui::Text> label;
    engine::Handle<engine::ui::Button> btn;
    engine::Handle<engine::GameObject> bg;
    engine::Handle<engine::GameObject> todayBg;
    engine::Handle<engine::GameObject> passBg;
    engine::Handle<engine::GameObject> selectedBg;

    // The cell template: a 70 x 70 cell, every background hidden; Create builds it under parent.
    static engine::ui::Widget Prefab();
    static CalendarDayCell* Create(engine::GameObject* parent);

    void SetColors(engine::Color defaultColor, engine::Color selected, engine::Color passed,
                   engine::Color future);
    void SetDay(int d, bool isCurrent, bool isToday, bool passed, bool future);
    void Hide();
    void SetSelected(bool selected);
    void RestoreState(bool isToday);
    void HideAllBg();

    // What it shows now, for the page and tests.
    engine::Color TextColor() const;
    bool Tappable() const;
    // The background shown, or null.
    engine::GameObject* ShownBackground() const;

private:
    void Show(engine::GameObject* background, engine::Color textColor);

    engine::Color _defaultTextColor = engine::Color::Black();
    engine::Color _selectedTextColor = engine::Color::White();
    engine::Color _passedTextColor = engine::Color::White();
    engine::Color _futureTextColor = engine::Color::White();
};

}  // namespace game
