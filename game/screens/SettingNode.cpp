#include "game/screens/SettingNode.h"

#include "engine/ui/RectTransform.h"
#include "game/audio/AudioTools.h"
#include "game/play/PlayHud.h"
#include "game/screens/ScreenParts.h"

namespace game {

using engine::ui::Box;
namespace anchor = engine::ui::anchor;

namespace {
constexpr float kListTop = 190;
}

SettingNode* SettingNode::Create(engine::GameObject* canvas) {
    // clang-format off
    engine::GameObject* root = engine::ui::Build(canvas, Box("SettingNode").Stretch().Children(
        Box("Node").Stretch().Children(
            parts::Dialog({980, 1420}, "Setting").Children(
                parts::CloseButton().OnClick(&SettingNode::OnClose).Bind(&SettingNode::closeBtn),
                settings::List<SettingNode>(860).At({0, -kListTop}))))
        .With<SettingNode>());
    // clang-format on
    auto* node = root->GetComponent<SettingNode>();
    node->controls.Refresh();
    return node;
}

void SettingNode::OnOpen() {
    // Over a level, the level's time stands still as behind the spin and theme screens.
    if (IHeadBar* head = PlayHud::Head()) head->PauseCountdown();
    const float listHeight = controls.Refresh();
    // The card fits the rows that show (feedback and the developer button come and go); its
    // shadow fills it and follows.
    if (engine::GameObject* n = ContentNode())
        if (engine::GameObject* panel = n->Find("panel")) {
            auto* rect = panel->GetComponent<engine::ui::RectTransform>();
            rect->SetSizeDelta({rect->SizeDelta().x, kListTop + listHeight + 70});
        }
}

void SettingNode::OnMusic(bool on) {
    settings::ApplyMusic(on);
    controls.Refresh();
}
void SettingNode::OnSound(bool on) {
    settings::ApplySound(on);
    controls.Refresh();
}
void SettingNode::OnVibrate(bool on) {
    settings::ApplyVibrate(on);
    controls.Refresh();
}

void SettingNode::OnHoldToPreview(bool on) {
    settings::ApplyHoldToPreview(on);
    controls.Refresh();
}

void SettingNode::OnClose() {
    AudioTools::PlayClickButtonSound();
    Close();
    if (IHeadBar* head = PlayHud::Head()) head->ResumeCountdown();
}

}  // namespace game
