#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "game/ui/UIBase.h"

namespace engine {
class GameObject;
}

namespace game {

// A burst of coins from the middle of the screen to the balance; when they land the head bar
// shows the amount, which the wallet credited before the coins set off.
class FlyMoneyBar : public UIBase {
public:
    static constexpr double BaseTime = 0.65;
    static constexpr double MoneyFlyTime = 0.5;
    static constexpr double PathStep = 0.045;
    static constexpr int PathCount = 10;
    // From Show to the coins landing: every path's start plus the last flight.
    static constexpr double CreditDelay = BaseTime + PathCount * PathStep + MoneyFlyTime;

    engine::Handle<engine::GameObject> targetObj, targetObj2, parent;
    bool isFirstAddPigMoney = true;

    struct CoinPath {
        engine::Vec3 From, To;
    };
    static const std::array<CoinPath, PathCount>& MoneyList();

    void Show(long long amount);
    // A cleared money line's coins, one per point (screen pixels), one after another to the
    // balance; the line has credited its own amount.
    void FlyLineCoins(const std::vector<engine::Vec2>& screenPoints, float scale);
    void SetTwoTarget(bool two) { _hasTwoTarget = two; }
    bool HasTwoTarget() const { return _hasTwoTarget; }

    // Builds the bar over the whole canvas, its coins flying to `target` (and `target2`).
    static FlyMoneyBar* Create(engine::GameObject* canvas, engine::GameObject* target,
                               engine::GameObject* target2 = nullptr);

protected:
    void Start() override;

private:
    void FlyCoin(int i, engine::GameObject* target);
    void Landed(long long amount);

    bool _hasTwoTarget = false;
};

}  // namespace game
