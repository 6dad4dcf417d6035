/*
 * Builds everything the player sees around the board in one pass: service objects in the scene,
 * then one canvas holding the bars, screens, effect layer, pop-ups and tips. The order of the
 * calls is the drawing order, since later children of the canvas lie above earlier ones, and some
 * steps need pointers made by the steps before them. The shortcut and navigation components go
 * onto the canvas last and are wired to the finished parts, which are also returned to the caller.
 */
#include "game/scenes/PlayHudScene.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/BottomBar.h"
#include "game/hud/ClickMaskNode.h"
#include "game/hud/FlyMoneyBar.h"
#include "game/hud/HeadBar.h"
#include "game/hud/HudShortcuts.h"
#include "game/hud/UIPathFollower.h"
#include "game/scenes/ScreenFlow.h"
#include "game/screens/GameOverNode.h"
#include "game/screens/RewardScreens.h"
#include "game/screens/SpinNode.h"
#include "game/screens/ThemeNode.h"
#include "game/screens/TimeUpNode.h"
#include "game/style/Style.h"
#include "game/ui/CountdownManager.h"
#include "game/ui/EffectLayout.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/KeyNavigator.h"
#include "game/ui/PoolManger.h"
#include "game/ui/TipsLayout.h"

namespace game {

using engine::ui::Box;
namespace anchor = engine::ui::anchor;

PlayHudScene BuildPlayHud(engine::Scene& scene) {
    PlayHudScene hud;
    scene.Create("PoolManger")->AddComponent<PoolManger>();
    scene.Create("CountdownManager")->AddComponent<CountdownManager>();
    const auto& st = style::Style::Sheet();
    // clang-format off
    hud.Canvas = engine::ui::Build(scene, Box("HudCanvas").Canvas(0));
    ScreenFlow::Create(scene);
    hud.Bottom = BottomBar::Create(hud.Canvas);
    hud.Head = HeadBar::Create(hud.Canvas);
    UIPathFollower::Create(hud.Canvas);
    BuildRewardScreens(hud.Canvas);
    // The head bar must exist by now, because the object of its money label is passed on here, or
    // null when it has no label.
    FlyMoneyBar::Create(hud.Canvas, hud.Head->moneyLabel ? hud.Head->moneyLabel->Owner() : nullptr);
    SpinNode::Create(hud.Canvas);
    ThemeNode::Create(hud.Canvas);
    engine::ui::Build(hud.Canvas, Box("EffectLayout").Stretch().With<EffectLayout>());
    // Pop-ups above the bars, tips above them.
    GameOverNode::Create(hud.Canvas);
    TimeUpNode::Create(hud.Canvas);
    // Created between the pop-ups and the tips, so it lies over the first and under the second.
    ClickMaskNode::Create(hud.Canvas);
    engine::ui::Build(hud.Canvas, Box("TipsLayout").Stretch().With<TipsLayout>());
    // Starts inactive and takes no raycasts. The insets leave 1000 - 80 = 920 by 860 - 60 = 800
    // units for the text.
    hud.Help = engine::ui::Build(hud.Canvas, Box("Help").Size({1000, 860}).Active(false).RoundRect(st.Tint.KeyListFill, st.Radius.Large).NoRaycast().Children(
        hud::FitLabel("text", HudShortcuts::HelpText(), st.Fonts.Body, st.Colors.InkOnDark, false).Stretch({40, 30}, {-40, -30}).Tune<engine::ui::Text>([](engine::ui::Text& t) { t.HorizontalAlign = engine::render::HAlign::Left; })));
    // clang-format on
    auto* keys = hud.Canvas->AddComponent<HudShortcuts>();
    keys->head = hud.Head;
    keys->bottom = hud.Bottom;
    keys->helpOverlay = hud.Help;
    // Keys and controller buttons reach every screen, the bars and the board.
    auto* nav = hud.Canvas->AddComponent<KeyNavigator>();
    nav->bars = hud.Canvas;
    nav->ring = engine::ui::FocusRing::Create(scene);
    hud.Keys = nav;
    return hud;
}

}  // namespace game
