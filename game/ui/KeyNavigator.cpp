/*
 * Routes each frame's key events to the top screen's controls, the bars or the board, according to
 * _mode. Update calls Follow before the keys, again for each key and once after them, because a
 * key can open or close a screen. ShowRing then draws the focus from the final state. _keyed
 * records whether keys or touch were used last and decides if the ring shows at all.
 */
#include "game/ui/KeyNavigator.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/play/BoardFocus.h"
#include "game/play/FingerManager.h"
#include "game/ui/NodeManager.h"
#include "game/ui/UINode.h"

namespace game {

using engine::input::Key;

namespace {
// On screens and bars, other keys are skipped and do not bring up the ring.
bool Navigates(const engine::input::KeyEvent& k) {
    return k.key == Key::Tab || k.key == Key::Enter || k.key == Key::Space ||
           engine::ui::ArrowStep(k.key).has_value();
}
}  // namespace

// Returns null when the screen has no main action and no control besides its close button.
engine::ui::Selectable* KeyNavigator::StartControl(UIBase& screen) {
    if (auto* main = screen.MainAction()) return main;
    const auto* node = dynamic_cast<UINode*>(&screen);
    const engine::ui::Selectable* close = node ? node->BackButton() : nullptr;
    engine::ui::Selectable* best = nullptr;
    // Below zero, so even a control with no area can be chosen.
    float bestArea = -1;
    for (engine::ui::Selectable* s : engine::ui::FocusableControls(screen.FocusRoot())) {
        if (s == close) continue;
        const engine::Rect r = s->Owner()->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        // The half unit of margin lets the earlier control win near ties: after an area of 100,
        // one of 100.3 does not replace it.
        if (r.w * r.h > bestArea + 0.5f) bestArea = r.w * r.h, best = s;
    }
    return best;
}

BoardFocus* KeyNavigator::Board() const {
    FingerManager* finger = FingerManager::Instance();
    return finger ? finger->Owner()->GetComponent<BoardFocus>() : nullptr;
}

void KeyNavigator::BoardKey(BoardFocus& board, const engine::input::KeyEvent& k) {
    // Shift is handled before releases are dropped, since letting go of it ends the preview.
    if (k.key == Key::Shift) {
        board.Preview(k.down);
        return;
    }
    if (!k.down) return;
    if (auto step = engine::ui::ArrowStep(k.key)) {
        _keyed = true;
        board.Move(*step);
    } else if (k.key == Key::Enter || k.key == Key::Space) {
        _keyed = true;
        board.Tap();
    } else if (k.key == Key::Tab) {
        _keyed = true;
        // The scope is set first so that Controls() below lists the bars' buttons.
        _controls.SetScope(bars.Get(), nullptr);
        // Shift+Tab comes into the bars from their end.
        if (k.shift && !_controls.Controls().empty())
            _controls.SetScope(bars.Get(), _controls.Controls().back());
        _mode = Mode::Bars;
    }
}

void KeyNavigator::Update() {
    engine::ui::EventSystem* events = GetEvents();
    if (!events) return;
    if (events->TouchCount() > 0) _keyed = false;
    // A text field being typed in has the keys.
    if (events->Focus()) {
        // The ring hides and _mode stays, so navigation resumes where it was once typing ends.
        if (auto* r = ring.Get()) r->Hide();
        return;
    }
    Follow();
    for (const auto& k : events->FrameKeys()) {
        if (Follow()) {
            if (!k.down || !Navigates(k)) continue;
            _keyed = true;
            _controls.HandleKey(k);
            // A press may open or close screens: the next key finds the new top.
            continue;
        }
        // With no screen on top, the first key finds Mode::None and goes to the board.
        if (_mode == Mode::Screen || _mode == Mode::None) _mode = Mode::Board;
        if (_mode == Mode::Bars) {
            if (!k.down || !Navigates(k)) continue;
            _keyed = true;
            const auto list = _controls.Controls();
            // With buttons A, B and C, Tab on C or Shift+Tab on A goes back to the board; other
            // moves stay within the bars.
            const bool leaving = k.key == Key::Tab && !list.empty() &&
                                 _controls.Focused() == (k.shift ? list.front() : list.back());
            if (leaving || list.empty()) {
                _mode = Mode::Board;
                // The key is used up here. Passed on to BoardKey, the same Tab would enter the
                // bars again.
                continue;
            }
            _controls.HandleKey(k);
            continue;
        }
        // Releases are passed on too, for Shift.
        if (BoardFocus* board = Board()) BoardKey(*board, k);
    }
    // The last key may have changed the top screen, and the ring must match it in this frame.
    Follow();
    ShowRing();
}

// The scope is set only when the top screen changes, so the focus a player moved survives from
// frame to frame. After the screen closes the mode is Board, even if it opened over the bars.
bool KeyNavigator::Follow() {
    UIBase* top = NodeManager::TopScreen();
    if (!top) {
        if (_mode == Mode::Screen) _mode = Mode::Board;
        return false;
    }
    BoardFocus* board = Board();
    // A release of Shift would now go to the screen and be skipped, so the preview is ended here.
    if (board && board->Previewing()) board->Preview(false);
    // A screen that came on top starts on its main action.
    if (_mode != Mode::Screen || _controls.Scope() != top->FocusRoot())
        _controls.SetScope(top->FocusRoot(), StartControl(*top));
    _mode = Mode::Screen;
    return true;
}

void KeyNavigator::ShowRing() {
    engine::ui::FocusRing* r = ring.Get();
    if (!r) return;
    if (!_keyed) {
        r->Hide();
        return;
    }
    if (_mode == Mode::Screen || _mode == Mode::Bars) {
        if (auto box = _controls.FocusedScreenRect())
            r->ShowBox(*box);
        else
            r->Hide();
        return;
    }
    BoardFocus* board = Board();
    auto head = board ? board->HeadScreen() : std::nullopt;
    if (head)
        r->ShowCircle(*head, board->RingRadius());
    else
        r->Hide();
}

}  // namespace game
