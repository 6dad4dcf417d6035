/*
 * Puts the home screen, its pop-ups and the tips on three stacked canvases, and sets up sample
 * states of these screens for the catalogue. The samples write to the same GameData the game uses
 * and don't restore it, so each sets the values it depends on before it builds its screen.
 */
#include "game/screens/HomeScreens.h"

#include "engine/scene/Scene.h"
#include "engine/screens/ScreenCatalogue.h"
#include "engine/ui/Builder.h"
#include "game/economy/GameData.h"
#include "game/screens/DebugNode.h"
#include "game/screens/FeedbackNode.h"
#include "game/screens/LoginUI.h"
#include "game/screens/MainNode.h"
#include "game/screens/RateNode.h"
#include "game/screens/SettingNode.h"
#include "game/style/Style.h"
#include "game/ui/PoolManger.h"
#include "game/ui/TipsLayout.h"

namespace game {

using engine::ui::Box;

// The canvas numbers give the stacking, so a layer over the pop-ups but under the tips would take
// one between 20 and 30. openHome reaches only the home screen; the pop-ups and tips are built
// either way.
MainNode* BuildHomeScreens(engine::Scene& scene, bool openHome) {
    engine::GameObject* homeCanvas = engine::ui::Build(scene, Box("HomeCanvas").Canvas(10));
    MainNode* main = MainNode::Create(homeCanvas, openHome);
    engine::GameObject* popups = engine::ui::Build(scene, Box("PopupCanvas").Canvas(20));
    SettingNode::Create(popups);
    FeedbackNode::Create(popups);
    RateNode::Create(popups);
    DebugNode::Create(popups);
    // The last TipsLayout registered takes the tips: this one sits over every screen.
    engine::GameObject* tips = engine::ui::Build(scene, Box("TipsCanvas").Canvas(30));
    engine::ui::Build(tips, Box("TipsLayout").Stretch().With<TipsLayout>());
    return main;
}

namespace {
void Backdrop(engine::screens::ScreenSample& sample) {
    engine::ui::Build(sample.Canvas,
                      Box("backdrop").Stretch().Image(style::Style::Sheet().Colors.Background).NoRaycast());
}
}  // namespace

void BuildLoginUISample(engine::screens::ScreenSample& sample) {
    LoginUI* ui = LoginUI::Create(sample.Canvas);
    // Half way along, where a player sees it most of the time.
    if (auto* flag = ui->loginFlag.Get()) flag->SetAnchoredPosition({-40, flag->AnchoredPosition().y});
    if (auto* fill = ui->loginFill.Get()) fill->FillAmount = 0.45f;
    // Switched off last, so that the flag and the bar stay where they were just put.
    ui->SetEnabled(false);
}

void BuildMainNodeSample(engine::screens::ScreenSample& sample) {
    GameData& data = GameData::Get();
    data.PassCount = 10;  // a hard level, with the withdrawal gift still waiting
    data.GetFreeMoney = false;
    // Statics outlive a single MainNode, so they are reset before the build to keep an earlier
    // sample from showing through in this one.
    MainNode::ResetStatics();
    MainNode::Create(sample.Canvas, true);
}

void BuildSettingPageSample(engine::screens::ScreenSample& sample) {
    GameData& data = GameData::Get();
    data.PassCount = 25;
    data.IsWhiteBag = false;
    data.VibrateOn = false;
    MainNode::ResetStatics();
    // Opens on the tab last used.
    MainNode::Create(sample.Canvas, true)->SelectButton(MainNode::SettingTab);
}

void BuildSettingNodeSample(engine::screens::ScreenSample& sample) {
    Backdrop(sample);
    GameData::Get().IsWhiteBag = false;
    GameData::Get().GameBgOn = false;
    SettingNode::Create(sample.Canvas)->Open(ShowType::Pop, true);
}

void BuildFeedbackNodeSample(engine::screens::ScreenSample& sample) {
    Backdrop(sample);
    FeedbackNode* node = FeedbackNode::Create(sample.Canvas);
    // Opening comes before the choice, because OnOpen goes back to answer 1 and would undo the 2.
    node->Open(ShowType::Pop, false);
    node->Select(2);
}

void BuildRateNodeSample(engine::screens::ScreenSample& sample) {
    Backdrop(sample);
    RateNode* node = RateNode::Create(sample.Canvas);
    // Opened first and rated second, so the four stars are set on a screen that is already up.
    node->Open(ShowType::Pop, true);
    node->OnStar(4);
}

void BuildDebugNodeSample(engine::screens::ScreenSample& sample) {
    Backdrop(sample);
    GameData& data = GameData::Get();
    // Country and currency sign are set as a pair, since writing the fields directly doesn't
    // derive one from the other.
    data.Country = "br";
    data.MoneyChar = "R$";
    data.IsTest = true;
    DebugNode::Create(sample.Canvas)->Open(ShowType::Fade, false);
}

}  // namespace game
