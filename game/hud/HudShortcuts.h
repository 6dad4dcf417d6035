#pragma once
#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class HeadBar;
class BottomBar;

// Desktop keys for the bars: each presses its button's own handler, so the same guards hold
// (R restart, H hint, E eraser, L helper lines, I zoom in, O zoom out; a controller's shoulders
// arrive as I and O); F1 shows or hides the list of them. The arrows move the focus instead.
class HudShortcuts : public engine::Component {
public:
    engine::Handle<HeadBar> head;
    engine::Handle<BottomBar> bottom;
    engine::Handle<engine::GameObject> helpOverlay;

    // The text keys of the list's lines for the keys and controller buttons that move the focus.
    static constexpr std::array<const char*, 7> HelpKeys{"HelpKeyArrows", "HelpKeyEnter", "HelpKeyShift",
                                                         "HelpKeyTab",    "HelpKeyZoom",  "HelpKeyBack",
                                                         "HelpKeyList"};
    // The key list as shown in the overlay, in the current language.
    static std::string HelpText();

protected:
    void Update() override;
};

}  // namespace game
