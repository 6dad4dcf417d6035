/*
 * Runs the pop-up of a level lost by hearts on top of the shared failure dialog. Create fills in
 * the dialog's parts and binds them to this screen, and OnOpen sets the texts for the player's
 * progress and reports the loss. Both buttons lead to ShowVideoCallBack, at once when free or with
 * the ad's result, and AnswerAd then revives or restarts.
 */
#include "game/screens/GameOverNode.h"

#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/PlayHud.h"
#include "game/screens/FailureDialog.h"
#include "game/style/Style.h"
#include "game/text/StringKey.h"

namespace game {

// Defined here because turning a Button into a Selectable needs the full type, which the header
// only declares.
engine::ui::Selectable* GameOverNode::MainAction() const {
    return continueBtn.Get();
}

using engine::ui::Box;

GameOverNode* GameOverNode::Create(engine::GameObject* canvas) {
    const auto& s = style::Style::Sheet();
    failure::DialogParts parts;
    parts.TitleKey = "GameOver";
    parts.EmblemIcon = "favorite";
    parts.EmblemTint = s.Colors.Heart;
    parts.Amount = std::move(failure::AmountLabel("+3").Bind(&GameOverNode::addHeartCount));
    parts.Tips = std::move(failure::TipsLabel().Bind(&GameOverNode::tips));
    parts.Continue = std::move(failure::ContinueButton(style::Button::Primary)
                                   .Bind(&GameOverNode::continueBtn)
                                   .OnClick(&GameOverNode::OnContinueClick));
    parts.Restart = std::move(
        failure::RestartButton().Bind(&GameOverNode::resatrtBtn).OnClick(&GameOverNode::OnRestartClick));
    engine::GameObject* root = engine::ui::Build(
        canvas,
        Box("GameOverNode").Stretch().Children(failure::Dialog(std::move(parts))).With<GameOverNode>());
    auto* node = root->GetComponent<GameOverNode>();
    // The path follows the box names given in Dialog and ContinueButton, so renaming one of those
    // means changing it here too.
    node->adIcon = root->Find("Node/dialog/panel/continueBtn/adIcon");
    return node;
}

// A pass count of 15 gives the free text and hides the ad badge; 16 asks for an ad and shows it.
// The loss is reported here, so every opening counts as one failure.
void GameOverNode::OnOpen() {
    const int passCount = GameData::Get().PassCount.Value();
    if (auto* t = tips.Get())
        t->text = passCount < FreeBelowLevel
                      ? StringKey::GetWord("ContinueForFreeWithLives", std::to_string(ReviveHearts), "")
                      : StringKey::GetWord("WatchAdToRevive");
    if (auto* t = addHeartCount.Get()) t->text = "+" + std::to_string(ReviveHearts);
    AudioTools::PlaySimpleAudioEngine(EngineType::GameOver, 1);
    failure::ReportLevelFailed("heart");
    if (auto* o = adIcon.Get()) o->SetActive(passCount >= FreeBelowLevel);
}

void GameOverNode::OnContinueClick() {
    AudioTools::PlayClickButtonSound();
    GameData& data = GameData::Get();
    // Set before either path, as AnswerAd chooses the revive by it. The free path clears it once
    // the callback is done; the ad path leaves it for the result.
    data.AdSource = AdSource::Continue;
    if (data.PassCount.Value() < FreeBelowLevel) {
        ShowVideoCallBack(true);
        data.AdSource = AdSource::None;
        return;
    }
    JsbScriptSDK::ShowVideo(AdType::ComparisonAd);
}

void GameOverNode::OnRestartClick() {
    failure::RestartClicked(*this, AdSource::Restart);
}

void GameOverNode::ShowVideoCallBack(bool success) {
    // The head bar sets the hearts when there is one, otherwise the manager is set directly. The
    // amount given is MAX_HEART while the texts show ReviveHearts, so the two must change
    // together.
    failure::AnswerAd(*this, success, {AdSource::Continue, AdSource::Restart, "restart_heart"}, [] {
        ArrowGameManager* manager = ArrowGameManager::Instance();
        manager->RecordRevive();
        if (IHeadBar* head = PlayHud::Head())
            head->UpdateHeart(ArrowGameManager::MAX_HEART);
        else
            manager->SetHeart(ArrowGameManager::MAX_HEART);
    });
}

}  // namespace game
