#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/ui/ShowType.h"

namespace game {

// Screen changes asked for while a frame runs go to the scene's screen-flow owner, which knows
// the order chained screens come in and applies them between frames. Without an owner (a screen
// sample, a test of one screen) a change applies at once.
class ScreenQueue : public engine::Component {
public:
    struct Step {
        std::string Screen;
        ShowType Show = ShowType::None;
        bool Mask = false;
    };

    // Opens the registered pop-up of that class name, now or when the owner's order allows.
    // False when no such screen is registered.
    static bool Open(std::string_view screen, ShowType show, bool mask);

    static ScreenQueue* Current() { return _current.Get(); }

protected:
    void Awake() override { _current = this; }
    // True when the owner took the step; false leaves it to open at once.
    virtual bool Take(const Step& step) = 0;

private:
    static inline engine::Handle<ScreenQueue> _current;
};

}  // namespace game
