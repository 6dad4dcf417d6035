/*
 * Shows the settings list as a pop-up whose switch handlers hand the work to the shared settings
 * functions and then refresh the controls from the saved values.
 */
#pragma once
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "game/screens/SettingPage.h"
#include "game/ui/UINode.h"

namespace game {

// The settings pop-up, opened from the play screen's head bar.
class SettingNode : public UINode {
public:
    settings::Controls controls;
    engine::Handle<engine::ui::Button> closeBtn;

    static SettingNode* Create(engine::GameObject* canvas);

    void OnMusic(bool on);
    void OnSound(bool on);
    void OnVibrate(bool on);
    void OnHoldToPreview(bool on);
    void OnPrivacy() { settings::OpenPrivacyPolicy(); }
    void OnTerms() { settings::OpenTermsOfUse(); }
    void OnFeedback() { settings::OpenFeedback(); }
    void OnDebug() { settings::OpenDebug(); }
    // Closing has to pass through here: a bare Close() would leave the countdown that OnOpen
    // paused standing still.
    void OnClose();

protected:
    void OnOpen() override;
    engine::ui::Button* BackButton() const override { return closeBtn.Get(); }
};

}  // namespace game
