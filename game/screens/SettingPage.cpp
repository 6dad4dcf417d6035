/*
 * Carries out what the settings controls do and keeps their look in step with the saved values in
 * GameData. A switch handler passes the state it shows to an Apply function, which saves it and
 * gives its effect at once; Controls::Refresh then repaints the switches from the saved data. The
 * home page and the pop-up share these functions, so neither holds a copy of a setting.
 */
#include "game/screens/SettingPage.h"

#include "engine/ui/RectTransform.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/screens/DebugNode.h"
#include "game/screens/FeedbackNode.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/NodeManager.h"
#include "game/ui/UINode.h"

namespace game {

namespace settings {

void PaintSwitch(engine::ui::Toggle* toggle) {
    if (!toggle) return;
    // The knob is found by its name, so a switch built without a child called "knob" is left as it
    // is.
    if (engine::GameObject* knob = toggle->Owner()->Find("knob"))
        if (auto* rect = knob->GetComponent<engine::ui::RectTransform>())
            rect->SetAnchoredPosition({toggle->IsOn() ? 33.0f : -33.0f, 0});
}

namespace {
// The switch reports the state it shows; the saved value flips only when they differ, so a
// refresh never fights a tap.
bool Flip(bool shown, bool saved, bool (*change)()) {
    // Shown on and saved off calls change and returns its result; shown on and saved on returns
    // the saved value and changes nothing.
    return shown != saved ? change() : saved;
}
}  // namespace

void ApplyMusic(bool on) {
    AudioTools::PlayClickButtonSound();
    if (Flip(on, GameData::Get().GameBgOn, &GameData::ChangeMusicBg))
        AudioTools::PlayBackgroundMusic();
    else
        AudioTools::StopBackgroundMusic();
}

void ApplySound(bool on) {
    // Saved before the click is played, unlike in the other switches, so that the click already
    // follows the new setting.
    Flip(on, GameData::Get().GameMusicOn, &GameData::ChangeMusicEffect);
    AudioTools::PlayClickButtonSound();  // heard only when the sound is now on
}

void ApplyVibrate(bool on) {
    AudioTools::PlayClickButtonSound();
    // Turning vibration on gives one buzz as a sample; turning it off gives none.
    if (Flip(on, GameData::Get().VibrateOn, &GameData::ChangeVibrate)) JsbScriptSDK::Vibrate();
}

void ApplyHoldToPreview(bool on) {
    AudioTools::PlayClickButtonSound();
    GameData::Get().HoldToPreview = on;
}

void OpenPrivacyPolicy() {
    AudioTools::PlayClickButtonSound();
    JsbScriptSDK::PrivacyPolicy();
}

void OpenTermsOfUse() {
    AudioTools::PlayClickButtonSound();
    JsbScriptSDK::TermsofUse();
}

void OpenFeedback() {
    AudioTools::PlayClickButtonSound();
    // Over a backdrop: taps beside the form must not reach the home page under it.
    NodeManager::Open<FeedbackNode>(ShowType::Pop, true);
}

void OpenDebug() {
    AudioTools::PlayClickButtonSound();
    NodeManager::Open<DebugNode>(ShowType::Fade, false);
}

float Controls::Refresh() const {
    GameData& data = GameData::Get();
    auto set = [](engine::ui::Toggle* t, bool on) {
        if (!t) return;
        // Set without notifying: a notification would call the switch's handler, which refreshes
        // again.
        t->SetIsOnWithoutNotify(on);
        PaintSwitch(t);
    };
    set(music.Get(), data.GameBgOn);
    set(sound.Get(), data.GameMusicOn);
    set(vibrate.Get(), data.VibrateOn);
    set(holdToPreview.Get(), data.HoldToPreview);
    // Visibility is settled before the stacking below, which skips hidden buttons and leaves no
    // gap for them.
    if (engine::GameObject* b = feedbackBtn.Get()) b->SetActive(!data.IsWhiteBag);
    if (engine::GameObject* b = debugBtn.Get()) b->SetActive(DebugNode::TestBuild());
    // The buttons that show close ranks under the switches.
    float y = -SwitchRows * RowStep - ButtonsGap;
    // With four switch rows the first button sits at -(4 x 156) - 24 = -648, and each one that
    // shows moves the next down by 156.
    if (engine::GameObject* l = list.Get())
        for (const char* name : {"privacyBtn", "termsBtn", "feedbackBtn", "debugBtn"}) {
            engine::GameObject* b = l->Find(name);
            if (!b || !b->ActiveSelf()) continue;
            b->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, y});
            y -= RowStep;
        }
    // Takes off the gap of 16 after the last row. With two buttons showing, y ends at -960 and the
    // height is 944.
    return -y - 16;
}

}  // namespace settings

SettingPage* SettingPage::Create(engine::GameObject* parent) {
    using engine::ui::Box;
    namespace anchor = engine::ui::anchor;
    const auto& st = style::Style::Sheet();
    // clang-format off
    engine::GameObject* root = engine::ui::Build(parent, Box("SettingPage").Stretch().Children(
        hud::WordLabel("title", "Setting", st.Fonts.Title, st.Colors.Ink).Pin(anchor::Top).At({0, -40}).Size({900, 100}),
        settings::List<SettingPage>(920).At({0, -190}))
        .With<SettingPage>());
    // clang-format on
    auto* page = root->GetComponent<SettingPage>();
    page->controls.Refresh();
    return page;
}

void SettingPage::Open() {
    // The pop-up can change the same settings, so the page reads them again each time it is
    // opened.
    controls.Refresh();
}

void SettingPage::OnMusic(bool on) {
    settings::ApplyMusic(on);
    controls.Refresh();
}
void SettingPage::OnSound(bool on) {
    settings::ApplySound(on);
    controls.Refresh();
}
void SettingPage::OnVibrate(bool on) {
    settings::ApplyVibrate(on);
    controls.Refresh();
}

void SettingPage::OnHoldToPreview(bool on) {
    settings::ApplyHoldToPreview(on);
    controls.Refresh();
}

}  // namespace game
