#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class HeadBar;
class BottomBar;

// Desktop keys for the bars: each presses its button's own handler, so the same guards hold
// (R restart, H hint, E eraser, L helper lines, I / Up zoom in, O / Down zoom out); F1 shows
// or hides the list of them.
class HudShortcuts : public engine::Component {
public:
    engine::Handle<HeadBar> head;
    engine::Handle<BottomBar> bottom;
    engine::Handle<engine::GameObject> helpOverlay;

    // The key list as shown in the overlay.
    static const char* HelpText();

protected:
    void Update() override;
};

}  // namespace game
