/*
 * Registers still pictures of the reward screens and the coin burst with the screen catalogue.
 * Each entry is a lambda run on a sample canvas: it lays a backdrop, fills in sample money data,
 * creates the screen and opens it with no opening transition. Progress values such as PassCount
 * are global state in GameData, so the samples that need one set it before the screen is built.
 */
#include "game/screens/RewardSamples.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/economy/GameData.h"
#include "game/economy/Wallet.h"
#include "game/hud/FlyMoneyBar.h"
#include "game/play/ArrowGameManager.h"
#include "game/screens/PassLevelNode.h"
#include "game/screens/PropNode.h"
#include "game/screens/RewardNode.h"
#include "game/screens/RewardNodeForce.h"
#include "game/screens/ShowMoneyNode.h"
#include "game/screens/WithDrawGuideNode.h"
#include "game/style/Style.h"
#include "game/ui/PoolManger.h"

namespace game {

namespace {

using engine::screens::ScreenCatalogue;
using engine::screens::ScreenSample;

void Backdrop(ScreenSample& sample) {
    engine::ui::Build(
        sample.Canvas,
        engine::ui::Box("backdrop").Stretch().Image(style::Style::Sheet().Colors.Background).NoRaycast());
}

// A still picture: the opening clip's end pose instead of its first frame.
void Settle(engine::GameObject* o) {
    // The pose is forced on the whole subtree, because a clip may have left a nested child shrunk
    // or a nested group transparent.
    o->SetLocalScale({1, 1});
    if (auto* g = o->GetComponent<engine::ui::CanvasGroup>()) g->Alpha = 1;
    for (engine::GameObject* child : o->Children()) Settle(child);
}
void SettleAnimator(engine::Animator* a) {
    if (!a) return;
    // Stop first: a clip still playing could overwrite the settled scale and alpha on its next
    // step.
    a->Stop();
    Settle(a->Owner());
}

void SampleData() {
    GameData& data = GameData::Get();
    // The symbol the --country of the run gave, as a player there sees it.
    if (data.MoneyChar.empty()) data.MoneyChar = "$";
    Wallet::SetBalance(123400, "sample");
}

template <class T>
T* Built(ScreenSample& sample, T* (*create)(engine::GameObject*)) {
    // The backdrop is built before the screen so that it lies behind it, and the data is set
    // before create runs so that a screen reading it while being built finds the sample values.
    Backdrop(sample);
    SampleData();
    return create(sample.Canvas);
}

}  // namespace

// The clips are registered before any sample can run, since the sampled screens carry animators.
void RegisterRewardSamples() {
    RegisterRewardClips();
    ScreenCatalogue::Register("PassLevelNode", [](ScreenSample& s) {
        GameData::Get().PassCount = 7;
        auto* node = Built(s, &PassLevelNode::Create);
        node->Open(ShowType::None, false);
        SettleAnimator(node->_animator.Get());
    });
    ScreenCatalogue::Register("RewardNode", [](ScreenSample& s) {
        GameData::Get().PassCount = 13;  // level 12 just passed, Hard
        ArrowGameManager* m = ArrowGameManager::Instance();
        // Two hearts and one revive give the result screen something to show; they are recorded
        // before it opens. The level manager must already exist here.
        m->SetHeart(2);
        m->RecordRevive();
        auto* node = Built(s, &RewardNode::Create);
        node->Open(ShowType::None, false);
        SettleAnimator(node->_animator.Get());
    });
    ScreenCatalogue::Register("RewardNodeForce", [](ScreenSample& s) {
        GameData::Get().PassCount = 1;
        auto* node = Built(s, &RewardNodeForce::Create);
        node->Open(ShowType::None, true);
    });
    ScreenCatalogue::Register("PropNode", [](ScreenSample& s) {
        auto* node = Built(s, &PropNode::Create);
        // Opened through Offer, not Open, because the screen has to know which prop it is
        // offering.
        node->Offer(AdSource::HelperLineProp);
    });
    ScreenCatalogue::Register("ShowMoneyNode", [](ScreenSample& s) {
        auto* node = Built(s, &ShowMoneyNode::Create);
        node->Show(195000, ShowType::None);
    });
    ScreenCatalogue::Register("WithDrawGuideNode", [](ScreenSample& s) {
        auto* node = Built(s, &WithDrawGuideNode::Create);
        node->Open(ShowType::None, true);
    });
    ScreenCatalogue::Register("FlyMoneyBar", [](ScreenSample& s) {
        Backdrop(s);
        SampleData();
        // A pool that already exists is kept, so running the sample again adds no second one.
        if (!PoolManger::Instance()) s.Target.Create("PoolManger")->AddComponent<PoolManger>();
        auto* target = engine::ui::Build(
            s.Canvas,
            engine::ui::Box("target").Pin(engine::ui::anchor::TopRight).At({-200, -100}).Size({10, 10}));
        FlyMoneyBar::Create(s.Canvas, target)->Show(195000);
    });
}

}  // namespace game
