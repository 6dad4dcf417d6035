/*
 * Sets up catalogue samples of two loss screens and the guide mask, each over the same play-screen
 * bars. PlayBars fills the shared GameData and Wallet and builds the bars; each sample then opens
 * its own screen on top. The level and balance written there remain in the shared data after the
 * sample is built.
 */
#include "game/screens/LossSamples.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/GameData.h"
#include "game/economy/Wallet.h"
#include "game/hud/BottomBar.h"
#include "game/hud/ClickMaskNode.h"
#include "game/hud/HeadBar.h"
#include "game/screens/GameOverNode.h"
#include "game/screens/TimeUpNode.h"
#include "game/style/Style.h"
#include "game/text/StringKey.h"
#include "game/ui/CountdownManager.h"

namespace game {

namespace {

// The play screen's bars on its background, as a loss finds them.
HeadBar* PlayBars(engine::screens::ScreenSample& sample, int level, int hearts) {
    engine::ui::Build(
        sample.Canvas,
        engine::ui::Box("backdrop").Stretch().Image(style::Style::Sheet().Colors.Background).NoRaycast());
    sample.Target.Create("CountdownManager")->AddComponent<CountdownManager>();
    // The level, balance and currency sign go in before the bars are created, so a bar that reads
    // them while being built gets the sample's values.
    GameData& data = GameData::Get();
    data.PassCount = level;
    Wallet::SetBalance(123400, "sample");
    data.MoneyChar = "$";
    BottomBar::Create(sample.Canvas);
    HeadBar* bar = HeadBar::Create(sample.Canvas);
    bar->UpdateHeart(hearts);
    bar->UpdateProgress(0.6f);
    bar->UpdateLevelDiffcultly();
    return bar;
}

}  // namespace

void BuildGameOverNodeSample(engine::screens::ScreenSample& sample) {
    PlayBars(sample, 12, 0);
    GameOverNode::Create(sample.Canvas)->Open(ShowType::Pop, true);
}

// Two hearts are left and the clock reads zero, so the picture shows a loss by time and not by
// hearts.
void BuildTimeUpNodeSample(engine::screens::ScreenSample& sample) {
    HeadBar* bar = PlayBars(sample, 34, 2);
    if (auto* t = bar->timeTxt.Get()) t->text = CountdownManager::FormatTime(0);
    TimeUpNode* node = TimeUpNode::Create(sample.Canvas);
    node->Open(ShowType::Pop, true);
    // Written after Open, so this text stands whatever Open put there.
    if (auto* t = node->timeTxt.Get()) t->text = "+96s";
}

void BuildClickMaskNodeSample(engine::screens::ScreenSample& sample) {
    HeadBar* bar = PlayBars(sample, 4, 3);
    ClickMaskNode* mask = ClickMaskNode::Create(sample.Canvas);
    mask->Open(ShowType::Fade, false);
    // Without a spin button the mask opens with no target set.
    if (auto* spin = bar->spinBtn.Get())
        mask->SetMaskCenter(
            spin->Owner()->GetComponent<engine::ui::RectTransform>(), false,
            StringKey::GetWord("GuideSpinTxt"), [] {}, false);
}

}  // namespace game
