#pragma once
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

// The board played by keys: a focused line (its arrow head), moved by the arrows to the nearest
// head that way, tapped through the touch input's own tap, its path shown while held. It draws
// nothing itself; the key navigator puts the ring where HeadScreen says.
class BoardFocus : public engine::Component {
public:
    // The view pans when a focused head comes closer to the window's edge than this share.
    static constexpr float EdgeMargin = 0.12f;

    // The focused line, or -1 when the board has none (no level, all gone).
    int FocusedLine();
    // Moves the focus along dir (window pixels, y down); the first key press picks the head
    // nearest the middle of the view.
    void Move(engine::Vec2 dir);
    // Puts the focus on a line of the board (ignored for one that is not on it).
    void Focus(int lineId);
    // Taps the focused line as a finger would; false when nothing was tapped.
    bool Tap();
    // Shows (or hides) the focused line's path as a long press does.
    void Preview(bool show);
    bool Previewing() const { return _previewing; }
    // The focused head in window pixels and the ring's inner radius there.
    std::optional<engine::Vec2> HeadScreen();
    float RingRadius() const;

private:
    std::optional<engine::Vec2> HeadOf(int lineId) const;
    int Pick(std::optional<engine::Vec2> near);
    void FollowWithView();
    int _line = -1;
    std::optional<engine::Vec2> _lastHead;
    bool _previewing = false;
};

}  // namespace game
