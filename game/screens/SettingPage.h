#pragma once
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Toggle.h"
#include "game/ui/UIBase.h"

namespace game {

namespace settings {

// What each control of the settings does, shared by the home screen's page and the pop-up.
// Switches flip the saved setting and apply it at once (music starts or stops).
void ApplyMusic(bool on);
void ApplySound(bool on);
void ApplyVibrate(bool on);
void OpenPrivacyPolicy();
void OpenTermsOfUse();
void OpenFeedback();
void OpenDebug();
void ApplyHoldToPreview(bool on);

// The switches show the saved settings; feedback hides on allow-listed installs and the
// developer button outside test builds.
struct Controls {
    engine::Handle<engine::ui::Toggle> music, sound, vibrate, holdToPreview;
    engine::Handle<engine::GameObject> feedbackBtn, debugBtn;
    engine::Handle<engine::GameObject> list;
    // Shows the saved settings and stacks the buttons that show; returns the list's height.
    float Refresh() const;
};
// Slides a switch's knob to its state.
void PaintSwitch(engine::ui::Toggle* toggle);

// The list of rows and buttons; S has OnMusic/OnSound/OnVibrate(bool) and the button methods.
template <class S>
engine::ui::Widget List(float width);
inline constexpr float RowHeight = 140;
inline constexpr float RowStep = RowHeight + 16;
inline constexpr float ButtonsGap = 24;
inline constexpr int SwitchRows = 4;

}  // namespace settings

// The settings tab of the home screen.
class SettingPage : public UIBase {
public:
    settings::Controls controls;

    static SettingPage* Create(engine::GameObject* parent);
    void Open();

    void OnMusic(bool on);
    void OnSound(bool on);
    void OnVibrate(bool on);
    void OnHoldToPreview(bool on);
    void OnPrivacy() { settings::OpenPrivacyPolicy(); }
    void OnTerms() { settings::OpenTermsOfUse(); }
    void OnFeedback() { settings::OpenFeedback(); }
    void OnDebug() { settings::OpenDebug(); }
};

}  // namespace game

#include "game/screens/SettingList.inl"
