/*
 * Puts single pieces of the play screen on a sample's canvas, each over a plain backdrop. The two
 * bar builders write fixed values into the shared GameData before creating their bar, then set the
 * remaining state through the bar's own methods. Those values stay in GameData after the builder
 * returns.
 */
#include "game/hud/HudSamples.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/GameData.h"
#include "game/economy/Wallet.h"
#include "game/hud/BottomBar.h"
#include "game/hud/HeadBar.h"
#include "game/style/Style.h"
#include "game/text/StringKey.h"
#include "game/ui/CountdownManager.h"
#include "game/ui/PoolManger.h"
#include "game/ui/TipsLayout.h"
#include "game/ui/TipsNode.h"

namespace game {

namespace {
// The play background behind a bar shown alone.
void Backdrop(engine::screens::ScreenSample& sample) {
    // Stretched over the whole canvas, so it must not take raycasts meant for the piece shown on
    // it.
    engine::ui::Build(
        sample.Canvas,
        engine::ui::Box("backdrop").Stretch().Image(style::Style::Sheet().Colors.Background).NoRaycast());
}
}  // namespace

void BuildHeadBarSample(engine::screens::ScreenSample& sample) {
    Backdrop(sample);
    // Added before the bar, so the scene already has a countdown manager when the bar is created.
    sample.Target.Create("CountdownManager")->AddComponent<CountdownManager>();
    GameData& data = GameData::Get();
    data.PassCount = 25;
    Wallet::SetBalance(123400, "sample");
    data.MoneyChar = "$";
    HeadBar* bar = HeadBar::Create(sample.Canvas);
    bar->UpdateHeart(2);
    bar->UpdateProgress(0.4f);
    bar->UpdateLevelDiffcultly();
    // Written straight into the label; no countdown is started here.
    if (auto* t = bar->timeTxt.Get()) t->text = CountdownManager::FormatTime(72);
}

void BuildBottomBarSample(engine::screens::ScreenSample& sample) {
    Backdrop(sample);
    GameData& data = GameData::Get();
    data.HintPropCount = 2;
    data.EraserPropCount = 0;
    data.HelperLinePropCount = 1;
    BottomBar* bar = BottomBar::Create(sample.Canvas);
    bar->SetTipsState(true);
}

void BuildTipsNodeSample(engine::screens::ScreenSample& sample) {
    Backdrop(sample);
    auto* pools = sample.Target.Create("PoolManger")->AddComponent<PoolManger>();
    auto* layout =
        engine::ui::Build(sample.Canvas, engine::ui::Box("TipsLayout").Stretch().With<TipsLayout>());
    engine::GameObject* tip = pools->TipsPrefabPool().Take(layout);
    // A null tip or one without a TipsNode skips the text.
    if (auto* node = tip ? tip->GetComponent<TipsNode>() : nullptr)
        node->Show(StringKey::GetWord("NoAdTips"), 600);
}

}  // namespace game
