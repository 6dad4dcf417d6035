/*
 * Builds the pop-up for a level that ran out of time and answers its two buttons. The card, the
 * restart click, the failure report and the handling of the ad's answer are shared failure
 * helpers; this code supplies the time-specific parts, ad sources and the action that starts the
 * clock again. A button click leads to an ad request, and its result comes back through
 * ShowVideoCallBack.
 */
#include "game/screens/TimeUpNode.h"

#include <fmt/format.h>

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

engine::ui::Selectable* TimeUpNode::MainAction() const {
    return continueBtn.Get();
}

using engine::ui::Box;

TimeUpNode* TimeUpNode::Create(engine::GameObject* canvas) {
    const auto& s = style::Style::Sheet();
    failure::DialogParts parts;
    parts.TitleKey = "TimeUp";
    parts.EmblemIcon = "timer";
    parts.EmblemTint = s.Colors.Danger;
    // Left empty here, because the seconds depend on the level and OnOpen fills them in.
    parts.Amount = std::move(failure::AmountLabel("").Bind(&TimeUpNode::timeTxt));
    parts.HasTips = false;
    parts.Continue = std::move(failure::ContinueButton(style::Button::Reward)
                                   .Bind(&TimeUpNode::continueBtn)
                                   .OnClick(&TimeUpNode::OnContinueClick));
    parts.Restart = std::move(
        failure::RestartButton().Bind(&TimeUpNode::resatrtBtn).OnClick(&TimeUpNode::OnRestartClick));
    engine::GameObject* root = engine::ui::Build(
        canvas, Box("TimeUpNode").Stretch().Children(failure::Dialog(std::move(parts))).With<TimeUpNode>());
    return root->GetComponent<TimeUpNode>();
}

void TimeUpNode::OnOpen() {
    // The time shown is the level's line count times the seconds per line; without a running game
    // it reads +0s.
    const int lines = ArrowGameManager::HasInstance() ? ArrowGameManager::Instance()->AllLineCount() : 0;
    if (auto* t = timeTxt.Get()) t->text = fmt::format("+{0}s", lines * ArrowGameManager::PER_LINE_TIME);
    AudioTools::PlaySimpleAudioEngine(EngineType::GameOver, 1);
    failure::ReportLevelFailed("time");
}

void TimeUpNode::OnContinueClick() {
    AudioTools::PlayClickButtonSound();
    // Set before the ad is asked for, so that an answer finds the source already in place.
    GameData::Get().AdSource = AdSource::ContinueTime;
    // No free continue on a timed level.
    JsbScriptSDK::ShowVideo(AdType::ComparisonAd);
}

void TimeUpNode::OnRestartClick() {
    failure::RestartClicked(*this, AdSource::RestartTime);
}

void TimeUpNode::ShowVideoCallBack(bool success) {
    // The whole level's time again, not what was lost.
    failure::AnswerAd(*this, success, {AdSource::ContinueTime, AdSource::RestartTime, "restart_time"}, [] {
        // Without a head bar there is no clock to start.
        if (IHeadBar* head = PlayHud::Head()) head->StartTime();
    });
}

}  // namespace game
