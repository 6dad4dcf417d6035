#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "game/play/PlayHud.h"
#include "game/ui/IAdReceiver.h"
#include "game/ui/UIBase.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

// The top bar of the play screen: level or back button, difficulty badge, balance, hearts,
// progress and level timer, and the buttons around them. It owns the level countdown.
class HeadBar : public UIBase, public IHeadBar, public IAdReceiver {
public:
    static constexpr int WarningTime = 30;

    engine::Handle<engine::GameObject> node;
    engine::Handle<engine::ui::Image> prigress;
    std::vector<engine::Handle<engine::GameObject>> bloods;  // the lost-heart marks
    engine::Handle<engine::ui::Button> txBtn, restartBtn, themeBtn, settingBtn, eraseCloseBtn, backMianNode,
        autoMove, nextBtn, beforeBtn, spinBtn;
    engine::Handle<engine::ui::Text> addLabel, moneyLabel, coinChar, levelTxt, timeTxt, adCd;
    engine::Handle<engine::GameObject> topTsNode, eraseTips, hardImage, superHardImage, nightmareImage, debug,
        guideFinger;
    engine::Handle<engine::ui::Image> warningImage;
    engine::Handle<engine::GameObject> spinRedPoint;  // on spinBtn while a free spin waits

    // The widget tree of the bar under a canvas; returns the bar.
    static HeadBar* Create(engine::GameObject* canvas);

    int TimeId() const { return _timeId; }
    bool TimeAnimRunning() const { return _timeAnimSequence.IsActive(); }

    // IHeadBar
    void UpdateMoneyTxt() override;
    void UpdateProgress(float progrss) override;
    void UpdateHeart(int heart) override;
    void UpdateLevelDiffcultly() override;
    void UpDateChallengeStatus() override;
    void StopTimeAnim() override;
    void SetBarVisibel(bool isVisibel) override;
    void SetTimerVisible(bool visible) override;
    void StartTime() override;
    void PauseCountdown() override;
    void ResumeCountdown() override;
    float RemainingTime() const override;
    void SetFingerPos(std::optional<engine::Vec3> pos) override;
    void PlayWarningBreathingAnimation(float duration) override;
    void ShowAddMoneyAnim(int count) override;
    void ChangeEraseState() override;
    std::optional<engine::Vec3> MoneyTarget() const override;
    // Level 2, once per installation (GuideSpinShown): the spin guide.
    void ShowLevelGuide() override;
    engine::ui::Text* AdCountdownLabel() const override;

    void UpDataLevel();
    void OnSeccondUpdate(int reminingTime);
    void PlayTimeAnim();
    void TimeUp();
    void ShowVideoCallBack(bool success) override;
    // The guide mask around spinBtn; false when the mask screen is not there to show it.
    bool GuideSpin();
    void UpdateSpinRedPoint();
    void AdaptaIosSaveArea() {}
    void UpdateLvTxt() {}

    // Buttons.
    void OnTxClick();
    void OnSpinClick();
    void OnRestartBtnClick();
    void OnThemeClick();
    void OnSettingClick();
    void OnAutoMoveClick();
    void OnNextClick();
    void OnBeforeClick();
    void OnBackMainClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartDebugCooldown(engine::Handle<engine::ui::Button> button);

    engine::Tween _warningTweener;
    engine::Vec3 _originalPos;
    int _timeId = -1;
    engine::Tween _timeAnimSequence;
    std::string _shownMoneyChar;  // the currency symbol arrives with the profile, after start
    HudRegistration<IHeadBar> _registered;
    uint64_t _targetCountSub = 0;
    uint64_t _spinCountSub = 0;
};

}  // namespace game
