/*
 * Builds the loading screen and drives its flag along the bar. Start begins a chain of timers that
 * picks a new target speed now and then; Update eases the current speed towards it, moves the flag
 * and the fill together, and calls the scene loader once near the end. The loader is shared by the
 * whole class, while speeds and the load flag belong to the instance.
 */
#include "game/screens/LoginUI.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Timers.h"
#include "engine/screens/ScreenCheck.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Text.h"
#include "game/log/LogTool.h"
#include "game/style/Pictures.h"
#include "game/style/Style.h"

namespace game {

using engine::ui::Box;
namespace anchor = engine::ui::anchor;

namespace {
// A function-local static exists from its first use, so the loader can be set before any LoginUI
// is built.
LoginUI::SceneLoader& Loader() {
    static LoginUI::SceneLoader loader;
    return loader;
}
constexpr std::array<double, 3> kPaceDelays{90, 120, 140};
// Keep these below the 20 units used in Update: the flag stops within one step of the end, and a
// larger step could stop it before the load point.
constexpr std::array<float, 4> kPaceSpeeds{9, 12, 15, 18};
constexpr float kBarWidth = 760;
}  // namespace

void LoginUI::SetSceneLoader(SceneLoader loader) {
    Loader() = std::move(loader);
}

LoginUI* LoginUI::Create(engine::GameObject* canvas) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    // clang-format off
    engine::GameObject* root = engine::ui::Build(canvas, Box("LoginUI").Stretch().Image(c.Background).Children(
        Box("logo").Pin(anchor::Center).At({0, 260}).Size({320, 320}).RoundRect(c.Surface, 80).NoRaycast().Children(
            Box("mark").Pin(anchor::Center).At({0, 0}).Size({200, 200}).Graphic<engine::ui::Icon>([&c](engine::ui::Icon& i) {
                i.Name = "north_east"; i.color = c.Accent; i.Size = 200; })),
        Box("title").Pin(anchor::Center).At({0, 0}).Size({900, 140}).Label("Clearway", st.Fonts.Display, c.Ink)
            .Tune<engine::ui::Text>([](engine::ui::Text& t) { t.Bold = true; }),
        Box("loginProgressH").Pin(anchor::Bottom).At({0, 360}).Size({kBarWidth, 36}).RoundRect(c.SurfaceAlt, 18).NoRaycast().Children(
            Box("fill").Stretch().RoundRect(c.Accent, 18).NoRaycast().Tune<engine::ui::Image>([](engine::ui::Image& i) {
                i.Fill = engine::ui::Image::FillMethod::Horizontal; i.FillAmount = 0; }),
            Box("loginFlag").Pin(anchor::Center).At({-kBarWidth / 2, 56}).Size({84, 84}).With<engine::screens::MayOverlap>().NoRaycast()
                .Sprite(std::string(style::pictures::kLoadingFlag))))
        .With<LoginUI>());
    // clang-format on
    auto* ui = root->GetComponent<LoginUI>();
    // These look-ups go by the box names above and are used unchecked, so a renamed box must be
    // renamed here too.
    engine::GameObject* bar = root->Find("loginProgressH");
    ui->loginProgressH = bar->GetComponent<engine::ui::RectTransform>();
    ui->loginFill = bar->Find("fill")->GetComponent<engine::ui::Image>();
    ui->loginFlag = bar->Find("loginFlag")->GetComponent<engine::ui::RectTransform>();
    return ui;
}

void LoginUI::Start() {
    SchedulePaceChange();
}

void LoginUI::SchedulePaceChange() {
    engine::Random& random = engine::Random::Platform();
    double delay = kPaceDelays[static_cast<size_t>(random.Range(0, static_cast<int>(kPaceDelays.size())))];
    GetTimers().After(
        this, delay,
        [this] {
            // Once the load has been asked for, the chain ends here and no further timer is set.
            if (_isLoadScreen) return;
            engine::Random& r = engine::Random::Platform();
            _speed = kPaceSpeeds[static_cast<size_t>(r.Range(0, static_cast<int>(kPaceSpeeds.size())))];
            SchedulePaceChange();
        },
        true);
}

void LoginUI::Update() {
    engine::ui::RectTransform* bar = loginProgressH.Get();
    engine::ui::RectTransform* flag = loginFlag.Get();
    if (!bar || !flag) return;
    const float w = bar->SizeDelta().x;
    if (w <= 0) return;
    engine::Vec2 pos = flag->AnchoredPosition();
    const float x = pos.x;
    // On the 760 wide bar x runs from -380, and the load point is 360. The flag is set before the
    // loader runs, so later frames can't ask again.
    if (!_isLoadScreen && x >= w / 2 - 20) {
        _isLoadScreen = true;
        LogTool::Log(std::string("load scene ") + GameSceneName);
        if (Loader()) Loader()(GameSceneName);
    }
    // Stops where another step would reach or pass the end: at speed 8, from x = 372.
    if (x >= w / 2 - _nowSpeed) return;
    flag->SetAnchoredPosition({x + _nowSpeed, pos.y});
    // Shifts the centred position to 0..1: x = 182 at speed 8 gives (190 + 380) / 760 = 0.75.
    if (engine::ui::Image* fill = loginFill.Get()) fill->FillAmount = (x + _nowSpeed + w / 2) / w;
    // The speed changes by at most 1 a frame, and min and max keep it from overshooting the
    // target.
    if (_nowSpeed < _speed)
        _nowSpeed = std::min(_speed, _nowSpeed + 1);
    else if (_nowSpeed > _speed)
        _nowSpeed = std::max(_speed, _nowSpeed - 1);
}

}  // namespace game
