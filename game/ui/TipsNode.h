#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace game {

// A floating one-line tip: pops in, waits, drifts up while fading, and goes back to the tips
// pool after the duration it was shown for.
class TipsNode : public engine::Component {
public:
    engine::Handle<engine::ui::Text> des;

    static constexpr double PopTime = 0.3;
    static constexpr double HoldTime = 1.2;
    static constexpr double FloatTime = 0.5;
    static constexpr float FloatDistance = 30;

    void Show(std::string_view str, double duration);
    // At a place of its layout (local), chosen so it covers nothing the player must read.
    void Show(std::string_view str, double duration, engine::Vec3 at);

protected:
    void Awake() override;

private:
    engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
    engine::Vec3 _originalPos;
    engine::Tween _sequence;
    engine::Tween _returnCall;
};

}  // namespace game
