#pragma once
#include <array>
#include <span>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "game/ui/IAdReceiver.h"
#include "game/ui/UINode.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// The prize wheel: six slots, three paying cash (1, 2 or 3 times a base drawn on opening) and
// three paying two props each. A free spin comes with the refill schedule (SpinSchedule);
// without one, the wheel offers a spin for a rewarded ad.
class SpinNode : public UINode, public IAdReceiver {
public:
    static constexpr int SlotCount = 6;
    static constexpr std::array<float, SlotCount> Probabilities = {0.10f, 0.13f, 0.20f, 0.13f, 0.30f, 0.14f};
    static constexpr std::array<int, SlotCount> MultiNum = {1, 2, 2, 2, 3, 2};
    static constexpr const char* SpinReason = "v2_spinReward";
    static constexpr float SlotAngle = 60;

    engine::Handle<engine::ui::Button> spinBtn, closeBtn, adSpinBtn;
    engine::Handle<engine::GameObject> spinObj, selectImage, redPoint, panel;
    std::vector<engine::Handle<engine::ui::Text>> texts;  // one per slot, in slot order
    engine::Handle<engine::ui::Text> spinCountTxt;

    // The screen under a canvas; returns it, closed.
    static SpinNode* Create(engine::GameObject* canvas);

    // Slot i appended int(p[i] x 100) times, the product taken in single precision: 0.13 x 100
    // must give 13, which double precision would not after the cut.
    static std::vector<int> BuildCountList(std::span<const float> probabilities);

    static void AddSpinCount();
    void UpdateSpinCountTxt();
    void UpdateRedPoint();
    int GetRandomIndex() const;
    void ShowVideoCallBack(bool success) override;
    void OnClickClose();

    // Buttons.
    void OnSpinBtnClick();
    void OnAdSpinClick();
    void OnCloseClick();

    bool IsSpinning() const { return _spinning; }
    int RandomReward() const { return _randomReward; }
    const std::vector<int>& CountList() const { return _countList; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnOpen() override;
    void RefreshLanguage() override { UpdateSpinCountTxt(); }
    engine::ui::Button* BackButton() const override;
    // The key closes the idle wheel like its close button, and stops a turning one at once: the
    // wheel rests on its slot, the prize is paid and the wheel closes, as at the end of the turn.
    bool ClosesOnBack() const override { return true; }
    void BackClose() override;

private:
    // paid: bought with an ad, so the free-spin progress stays where it is.
    void StartSpin(bool paid);
    void GrantPrize(int index);
    // The money a slot pays (0 for a prop).
    long long CashPrize(int index) const;
    void OnSpinCallBack(bool paid);
    // The end of a turn, once: the wheel at rest on its slot, the prize paid, the wheel closed.
    void FinishSpin();
    void SetButtonsEnabled(bool enabled);
    void StyleSpinButton(bool available);

    std::vector<int> _countList;
    int _randomReward = 0;
    bool _spinning = false;
    engine::Sequence _spinSequence;
    engine::Tween _prizeWait;
    int _spinIndex = 0;
    bool _spinPaid = false;
    float _restAngle = 0;
    uint64_t _spinCountSub = 0;
    bool _subscribed = false;
};

}  // namespace game
