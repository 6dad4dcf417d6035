#pragma once
#include <array>
#include <string>

#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "game/play/PlayHud.h"
#include "game/ui/UIBase.h"

namespace engine::render {
class Camera;
}
namespace engine::ui {
class Button;
class RectTransform;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

// The bottom bar of the play screen: the hint, eraser and helper-line props with their counts,
// the zoom slider between its zoom buttons, the eraser image the erase animation moves, the
// first-level tip, the zoom-gesture guide and the withdrawal marquee.
class BottomBar : public UIBase, public IBottomBar {
public:
    static constexpr float MinSize = 10;
    static constexpr float MaxSize = 25;
    static constexpr float ZoomStep = 1;
    // Not real withdrawals: the marquee cycles through these masked user numbers.
    static constexpr std::array<const char*, 20> Entries{
        "9938", "2545", "8568", "5936", "8693", "5032", "0462", "6834", "9364", "3325",
        "1331", "3920", "7746", "1346", "7335", "1643", "3021", "5057", "2812", "6205"};

    engine::Handle<engine::GameObject> node, dmNode, guidTips, eraseImage, scaleGuideAnim;
    engine::Handle<engine::ui::Text> dmTxt, tipsPropTxt, erasePropTxt, helperLinePropTxt;
    engine::Handle<engine::ui::Button> zoomInBtn, zoomOutBtn, eraseBtn, helperLineBtn, tipsBtn;
    engine::Handle<engine::ui::Slider> zoomSlider;

    static BottomBar* Create(engine::GameObject* canvas);

    // IBottomBar
    void ResetCameraSize() override;
    void SyncSlider(float cameraSize) override;
    void SetTipsState(bool show) override;
    void SetSizeBarState() override;
    void SetBarVisible(bool visible) override;
    void ShowScaleGuide() override;
    float CurrentMaxSize() const override;
    engine::GameObject* EraseImage() const override { return eraseImage.Get(); }
    void ResetErasePos() override;

    void OnTipsClick();
    void OnEraseClick();
    void OnHelperLineClick();
    void OnZoomInClick();
    void OnZoomOutClick();
    void OnZoomSliderChanged(float value);
    void ChangeBtnState();
    void SetSlider();
    void HiddenFinger();

    void MoveRectTransform();
    void RefreshDmNode();
    int MarqueeIndex() const { return _index; }

    // "AD" at 0, else the count.
    static std::string PropText(int count);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void RefreshLanguage() override;
    // Keeps the first level's tip banner off the lines it asks the player to tap.
    void Update() override;

private:
    void PlaceTipsBanner();
    engine::render::Camera* MainCamera() const;
    void SetCameraSize(float size);
    void OpenPropNode(int adSource);

    engine::Handle<engine::ui::RectTransform> _rectTransform;
    float _screenWidth = 1080;
    int _index = 0;
    int _shownIndex = 0;  // the entry the marquee shows now
    engine::Vec3 _eraseInitPos;
    engine::Tween _marquee;
    uint64_t _hintSub = 0, _eraserSub = 0, _helperSub = 0, _gestureSub = 0;
    uint64_t _bannerPlacedFor = 0;  // the level serial the tip banner was placed for
    HudRegistration<IBottomBar> _registered;
};

}  // namespace game
