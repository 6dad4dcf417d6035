/*
 * Animates pooled coins flying to the money display; it changes no balance itself. Show sends a
 * burst of ten from the parent box and, after CreditDelay, has Landed make the head bar show the
 * amount. FlyLineCoins sends one coin per given screen point and leaves the head bar alone. Both
 * take coins from the same pool and return each when its sequence completes, so every take has to
 * set position and scale afresh.
 */
#include "game/hud/FlyMoneyBar.h"

#include <span>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Builder.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/log/LogTool.h"
#include "game/play/PlayHud.h"
#include "game/save/LocalDataManager.h"
#include "game/ui/EffectLayout.h"
#include "game/ui/NodeManager.h"
#include "game/ui/PoolManger.h"

namespace game {

// Offsets inside the parent box. Each coin first drops straight down by 80 to 103 units, from From
// to To, before it heads for the target. The index also sets a coin's timing and target, so
// reordering the entries changes which coin leaves when and where it goes.
const std::array<FlyMoneyBar::CoinPath, FlyMoneyBar::PathCount>& FlyMoneyBar::MoneyList() {
    static const std::array<CoinPath, PathCount> paths{{
        {{-70, 0, 0}, {-70, -80, 0}},
        {{70, 0, 0}, {70, -80, 0}},
        {{-100, 0, 0}, {-100, -80, 0}},
        {{100, 0, 0}, {100, -80, 0}},
        {{-130, 35, 0}, {-130, -50, 0}},
        {{130, 75, 0}, {130, -10, 0}},
        {{-150, 0, 0}, {-150, -80, 0}},
        {{166, 0, 0}, {166, -80, 0}},
        {{-178, 133, 0}, {-178, 30, 0}},
        {{145, 0, 0}, {145, -80, 0}},
    }};
    return paths;
}

FlyMoneyBar* FlyMoneyBar::Create(engine::GameObject* canvas, engine::GameObject* target,
                                 engine::GameObject* target2) {
    using engine::ui::Box;
    engine::GameObject* root = engine::ui::Build(
        canvas,
        Box("FlyMoneyBar").Stretch().NoRaycast().Children(Box("parent").Size({10, 10})).With<FlyMoneyBar>());
    auto* bar = root->GetComponent<FlyMoneyBar>();
    // Found by name, so the box in the tree above has to keep the name "parent"; without it
    // FlyCoin returns before taking a coin.
    bar->parent = root->Find("parent");
    bar->targetObj = target;
    bar->targetObj2 = target2;
    return bar;
}

void FlyMoneyBar::Start() {
    isFirstAddPigMoney = LocalDataManager::GetValue<bool>(GameData::IsFirstAddPigMoneyKey, true);
}

// The delay is 0.65 + 10 * 0.045 + 0.5 = 1.6 seconds. The last coin, index 9, lands at 0.65 +
// 0.405 + 0.5 = 1.555, so the amount appears just after it.
void FlyMoneyBar::Show(long long amount) {
    // With two targets the last four coins go to the second one.
    const int first = _hasTwoTarget ? 6 : PathCount;
    for (int i = 0; i < PathCount; ++i) FlyCoin(i, i < first ? targetObj.Get() : targetObj2.Get());
    AudioTools::PlaySimpleAudioEngine(EngineType::FlyMoney, 1);
    // A handle instead of the raw pointer, since the bar may be destroyed during the delay.
    engine::Handle<FlyMoneyBar> self = this;
    GetTweens().DelayedCall(this, CreditDelay, [self, amount] {
        if (FlyMoneyBar* bar = self.Get()) bar->Landed(amount);
    });
}

void FlyMoneyBar::FlyCoin(int i, engine::GameObject* target) {
    PoolManger* pools = PoolManger::Instance();
    engine::GameObject* holder = parent.Get();
    if (!pools || !holder) return;
    engine::GameObject* coin = pools->MoneyPrefabPool().Take(holder);
    if (!coin) return;
    const CoinPath& path = MoneyList()[static_cast<size_t>(i)];
    coin->SetLocalPosition(path.From);
    // FlyLineCoins leaves its coins at a scale of 0.8, so a reused coin has to be reset.
    coin->SetLocalScale({1, 1});
    auto& tweens = GetTweens();
    const std::array<engine::Vec3, 1> points{path.To};
    auto seq = tweens.NewSequence();
    // The drop takes 0.65 seconds for coin 0 and 1.055 for coin 9; this difference is what strings
    // the coins out, as the flight after it takes equally long for all.
    seq.Append(tweens.Path(coin, std::span<const engine::Vec3>(points), BaseTime + i * PathStep, true)
                   .SetEase(engine::Ease::Linear));
    // Without a target the coin just drops and goes back to the pool.
    if (target) seq.Append(tweens.Move(coin, target->Position(), MoneyFlyTime));
    engine::Handle<engine::GameObject> h = coin;
    seq.OnComplete([h] {
        PoolManger* p = PoolManger::Instance();
        if (p && h) p->MoneyPrefabPool().Return(h.Get());
    });
    seq.SetLink(coin);
}

void FlyMoneyBar::FlyLineCoins(const std::vector<engine::Vec2>& screenPoints, float scale) {
    PoolManger* pools = PoolManger::Instance();
    EffectLayout* layer = NodeManager::FindUI<EffectLayout>();
    engine::GameObject* target = targetObj.Get();
    if (!pools || !layer || !target) return;
    auto* layerRect = layer->Owner()->GetComponent<engine::ui::RectTransform>();
    if (!layerRect) return;
    auto& tweens = GetTweens();
    int i = 0;
    // Runs from the last point to the first, so the line's end sends its coin off first.
    for (auto it = screenPoints.rbegin(); it != screenPoints.rend(); ++it, ++i) {
        engine::GameObject* coin = pools->MoneyPrefabPool().Take(layer->Owner());
        // The points not reached yet get no coin.
        if (!coin) return;  // every coin of the pool is flying
        const engine::Vec2 local = layerRect->ScreenToLocal(*it);
        coin->SetLocalPosition({local.x, local.y, 0});
        coin->SetLocalScale({0.3f * scale, 0.3f * scale});
        // Hidden until its turn. Coin 3 appears at 0.15 seconds, waits 0.3, leaves at 0.45 and
        // lands at 1.25, growing to 0.8 on the way.
        coin->SetActive(false);
        engine::Handle<engine::GameObject> h = coin;
        auto seq = tweens.NewSequence();
        seq.AppendInterval(i * 0.05)
            .AppendCallback([h] {
                if (h) h->SetActive(true);
            })
            .AppendInterval(0.3)
            .Append(tweens.Move(coin, target->Position(), 0.8))
            .Join(tweens.Scale(coin, 0.8f, 0.8))
            .OnComplete([h] {
                PoolManger* p = PoolManger::Instance();
                if (p && h) p->MoneyPrefabPool().Return(h.Get());
            });
        // A sequence on an inactive object still runs: it is owned by the bar, not the coin.
        seq.SetTarget(coin);
    }
}

// The head bar is looked up on landing, not when the coins start, so one that has gone in the
// meantime is simply skipped.
void FlyMoneyBar::Landed(long long amount) {
    if (IHeadBar* head = PlayHud::Head()) {
        head->ShowAddMoneyAnim(static_cast<int>(amount));
        head->UpdateMoneyTxt();
    }
}

}  // namespace game
