#pragma once
#include <functional>
#include <string_view>

#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIBase.h"

namespace engine {
class GameObject;
}

namespace game {

// The loading screen: a flag rides a progress bar at a pace that changes now and then, and the
// game scene is asked for once the flag is close to the end. Speeds are canvas units per frame.
class LoginUI : public UIBase {
public:
    engine::Handle<engine::ui::RectTransform> loginProgressH;  // the bar
    engine::Handle<engine::ui::Image> loginFill;               // its fill
    engine::Handle<engine::ui::RectTransform> loginFlag;       // rides on the bar, centred at 0

    static constexpr const char* GameSceneName = "Game";

    // Builds the screen (bar, flag, title) under a canvas.
    static LoginUI* Create(engine::GameObject* canvas);

    // Loads a scene by name; the app sets it. Without one the request is only logged.
    using SceneLoader = std::function<void(std::string_view)>;
    static void SetSceneLoader(SceneLoader loader);

    float Speed() const { return _speed; }
    float NowSpeed() const { return _nowSpeed; }
    bool IsLoadScreen() const { return _isLoadScreen; }

protected:
    void Start() override;
    void Update() override;

private:
    void SchedulePaceChange();

    float _speed = 8;
    float _nowSpeed = 0;
    bool _isLoadScreen = false;
};

}  // namespace game
