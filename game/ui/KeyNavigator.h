#pragma once
#include "engine/input/InputEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/FocusNavigation.h"

namespace engine::ui {
class FocusRing;
}

namespace game {

class BoardFocus;
class UIBase;

// Where keys and controller buttons go when no text field has them: to the controls of the
// screen on top (NodeManager::TopScreen), else to the board (arrows, Enter or Space, Shift),
// and Tab from the board to the bars' buttons and back. The ring shows once a key moved the
// focus and hides when a finger or the mouse goes down.
class KeyNavigator : public engine::Component {
public:
    enum class Mode { None, Board, Bars, Screen };

    // The bars' controls (the HUD canvas), reached by Tab from the board.
    engine::Handle<engine::GameObject> bars;
    engine::Handle<engine::ui::FocusRing> ring;

    Mode CurrentMode() const { return _mode; }
    const engine::ui::ControlFocus& Controls() const { return _controls; }
    // Where the focus starts on a screen: its main action, else its largest control that is
    // not its close button.
    static engine::ui::Selectable* StartControl(UIBase& screen);

protected:
    void Update() override;

private:
    BoardFocus* Board() const;
    void BoardKey(BoardFocus& board, const engine::input::KeyEvent& key);
    void ShowRing();
    // Takes the screen on top as the scope; false when none is.
    bool Follow();
    engine::ui::ControlFocus _controls;
    Mode _mode = Mode::None;
    bool _keyed = false;
};

}  // namespace game
