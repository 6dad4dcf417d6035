/*
 * Builds the dialog of a lost level and decides what its two buttons lead to. A loss screen makes
 * its labels and buttons with the small factories, binds them to its own handles and hands them to
 * Dialog, which stacks them in one panel. A click stores an AdSource in GameData and then either
 * asks for an ad or gets its answer at once. The screen passes that result to AnswerAd, which
 * reads the stored source to tell a revive from a restart, so the source has to be set before a
 * result can come in.
 */
#include "game/screens/FailureDialog.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/screens/ScreenCheck.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/PlayHud.h"
#include "game/screens/GameOverNode.h"
#include "game/style/Style.h"
#include "game/text/StringKey.h"
#include "game/ui/CountdownManager.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/IAdReceiver.h"
#include "game/ui/IChallengeDate.h"
#include "game/ui/LanguageLabel.h"
#include "game/ui/NodeManager.h"
#include "game/ui/UINode.h"

namespace game::failure {

using engine::ui::Box;
using engine::ui::Widget;
namespace anchor = engine::ui::anchor;
using style::Style;

namespace {

constexpr float kEmblem = 248;
constexpr float kTopPad = 64;
constexpr float kGap = 24;

Widget ButtonFace(style::Button kind, std::string name, std::string key, const char* icon) {
    const style::ButtonStyle& b = Style::Sheet().Of(kind);
    // Half the height is the roundest the ends can be: a sheet radius of 60 on a button 100 high
    // becomes 50.
    const float radius = std::min(b.Radius, b.Height / 2);
    Widget face =
        std::move(Box(std::move(name)).Size({kWidth - 2 * 64, b.Height}).RoundRect(b.Fill, radius).Button());
    // The inset of the label on both sides; without an icon the label gets 752 - 2 * 32 = 688 of
    // the button's width.
    float left = 32;
    if (icon) {
        const float iconSize = b.FontSize * 1.3f;
        face.Children(Box("adIcon")
                          .Pin(anchor::Left)
                          .At({40, 0})
                          .Size({iconSize, iconSize})
                          .NoRaycast()
                          .Graphic<engine::ui::Icon>([icon, c = b.Label](engine::ui::Icon& i) {
                              i.Name = icon;
                              i.color = c;
                          }));
        // The label starts where the icon ends, and the same inset on the right keeps it centred.
        // At a font size of 40 the icon is 52 wide, the inset 92 and the label 752 - 184 = 568.
        left = 40 + iconSize;
    }
    // The label keeps the middle of the button whether or not the badge shows.
    Widget label = hud::FitLabel("Label", StringKey::GetWord(key), b.FontSize, b.Label, b.Bold);
    // The key may be moved only here, since GetWord above still had to read it.
    face.Children(std::move(Localised(label, std::move(key)).Stretch({left, 0}, {-left, 0})));
    return face;
}

}  // namespace

Widget AmountLabel(std::string text) {
    const Style& s = Style::Sheet();
    return hud::FitLabel("amount", std::move(text), s.Fonts.Label, s.Colors.InkOnDark, true);
}

Widget TipsLabel() {
    const Style& s = Style::Sheet();
    return std::move(hud::FitLabel("tips", "", s.Fonts.Body, s.Of(style::Panel::Dialog).TextMuted, false)
                         .Tune<engine::ui::Text>([](engine::ui::Text& t) {
                             t.Wrap = true;
                             t.LineSpacing = 1.15f;
                         }));
}

Widget ContinueButton(style::Button kind) {
    return ButtonFace(kind, "continueBtn", "Continue", "smart_display");
}

Widget RestartButton() {
    return ButtonFace(style::Button::Secondary, "resatrtBtn", "Restart", nullptr);
}

// Walks y down from the top edge and notes where each part starts; the parts are then pinned to
// the top at minus that value. With tips the title starts at 64, the emblem at 180, the tips at
// 480 and the continue button at 636, which makes the height 716 plus two button heights. The
// widgets are moved out of `parts`, so one DialogParts makes one dialog.
Widget Dialog(DialogParts parts) {
    const Style& s = Style::Sheet();
    const style::PanelStyle& panel = s.Of(style::Panel::Dialog);
    const float buttonH = s.Of(style::Button::Primary).Height;
    const float titleH = 84;
    const float tipsH = parts.HasTips ? 132 : 0;
    float y = kTopPad;
    const float titleY = y;
    y += titleH + kGap + 8;
    const float emblemY = y;
    y += kEmblem + kGap + 28;
    const float tipsY = y;
    // Without tips their 132 falls away but the gap grows from 24 to 64, so the continue button
    // starts at 544 and keeps clear of the emblem's badge.
    y += tipsH + (parts.HasTips ? kGap : kGap + 40);
    const float continueY = y;
    y += buttonH + kGap;
    const float restartY = y;
    y += buttonH + kTopPad - 8;
    const float height = y;
    const float badgeH = 76;

    // clang-format off
    Widget emblem = std::move(Box("emblem").Pin(anchor::Top).At({0, -emblemY}).Size({kEmblem, kEmblem}).NoRaycast().Children(
        Box("ring").Stretch().Shape(engine::render::ShapeKind::Circle, s.Colors.SurfaceAlt).NoRaycast(),
        Box("icon").Pin(anchor::Center).Size({150, 150}).At({0, 6}).Graphic<engine::ui::Icon>([icon = parts.EmblemIcon, tint = parts.EmblemTint](engine::ui::Icon& i) {
            i.Name = icon; i.color = tint; }),
        Box("badge").Pin(anchor::Bottom).At({0, -badgeH / 2 + 14}).Size({172, badgeH}).RoundRect(s.Colors.Success, badgeH / 2).NoRaycast().With<engine::screens::MayOverlap>().Children(
            std::move(parts.Amount.Stretch({16, 0}, {-16, 0})))));
    // A list rather than fixed children, because the tips are added only when HasTips is set.
    std::vector<Widget> content;
    Widget title = hud::FitLabel("title", StringKey::GetWord(parts.TitleKey), s.Fonts.Title, panel.Text, true);
    content.push_back(std::move(Localised(title, parts.TitleKey).Pin(anchor::Top).At({0, -titleY}).Size({kWidth - 2 * panel.Padding, titleH})));
    content.push_back(std::move(emblem));
    if (parts.HasTips)
        content.push_back(std::move(parts.Tips.Pin(anchor::Top).At({0, -tipsY}).Size({kWidth - 2 * panel.Padding - 32, tipsH})));
    content.push_back(std::move(parts.Continue.Pin(anchor::Top).At({0, -continueY})));
    content.push_back(std::move(parts.Restart.Pin(anchor::Top).At({0, -restartY})));
    Widget node = std::move(Box("Node").Stretch().Children(
        std::move(Box("dialog").Pin(anchor::Center).Size({kWidth, height}).Children(
            hud::Shadow(panel.shadow, panel.Radius),
            std::move(Box("panel").Stretch().RoundRect(panel.Fill, panel.Radius).NoRaycast().AddChildren(std::move(content)))))));
    // clang-format on
    return node;
}

}  // namespace game::failure

namespace game::failure {

// In a challenge the event carries the day in place of the pass count, and the year and month as
// text: 2024 and 5 give "2024/5". If the challenge page isn't found, the date stays as
// ChallengeDate's defaults and the event is still sent.
void ReportLevelFailed(std::string_view strvalue) {
    if (ArrowGameManager::IsChallenge) {
        ChallengeDate date;
        if (auto* calendar = dynamic_cast<IChallengeDate*>(NodeManager::GetUI("ChallengePage")))
            date = calendar->SelectedDate();
        JsbScriptSDK::BuryingPoint("level_faild", date.Day, strvalue,
                                   fmt::format("{0}/{1}", date.Year, date.Month), 0, 3);
        return;
    }
    JsbScriptSDK::BuryingPoint("level_faild", GameData::Get().PassCount.Value(), strvalue, "", 0, 3);
}

bool RequestRestart(AdSource source) {
    GameData& data = GameData::Get();
    // Stored before the ad is asked for, because AnswerAd has nothing else to tell it which button
    // the result belongs to.
    data.AdSource = source;
    CountdownManager* countdowns = CountdownManager::Instance();
    // With no CountdownManager the cool-down counts as not running, so from pass count 16 on an ad
    // is shown.
    const bool coolingDown = countdowns && countdowns->IsCountdownRunning(JsbScriptSDK::ADTriggerId());
    // A pass count of 15 restarts at once; 16 does so only during the cool-down.
    if (data.PassCount.Value() < GameOverNode::FreeBelowLevel || coolingDown) return true;
    JsbScriptSDK::ShowVideo(AdType::InterstitialAd);
    JsbScriptSDK::InterstitialAdTrigger();
    return false;
}

// NextLevel comes first, so the pass count reported is the one read after the level has been
// started. The ArrowGameManager must exist by now, as its instance is used without a check.
void RestartLevel(std::string_view strvalue) {
    ArrowGameManager::Instance()->NextLevel();
    JsbScriptSDK::BuryingPoint("enter_level", GameData::Get().PassCount.Value(), strvalue, "", 0, 4);
}

// When no ad is due the source is cleared only after the callback, which still needs it to pick
// the restart. When an ad was asked for, the source stays set for the result that comes later.
void RestartClicked(IAdReceiver& screen, AdSource source) {
    AudioTools::PlayClickButtonSound();
    if (RequestRestart(source)) {
        screen.ShowVideoCallBack(true);
        GameData::Get().AdSource = AdSource::None;
    }
}

// A source that is neither of the two placements closes the screen on success and does nothing on
// failure. `revive` is a plain function pointer, so a lambda passed here can't capture anything.
void AnswerAd(UINode& screen, bool success, const LossPlacements& placements, void (*revive)()) {
    // Read once at the start, so the choice below doesn't change if a call made on the way writes
    // a new source.
    const AdSource source = GameData::Get().AdSource;
    if (source == placements.Continue) {
        if (success) {
            revive();
            screen.Close();
        } else {
            UIBase::ShowTips("NoAdTips");
            // The head bar may be absent, and then only the tip is shown.
            if (IHeadBar* head = PlayHud::Head()) head->PauseCountdown();
        }
    } else if (source == placements.Restart) {
        // `success` is not looked at here: a failed or skipped ad must not keep the player from
        // restarting.
        RestartLevel(placements.RestartValue);
        screen.Close();
    } else if (success) {
        screen.Close();
    }
}

}  // namespace game::failure
