#pragma once
// The dialog both loss screens share: a title, a round emblem with the amount a revive gives,
// an optional line of text, and the continue and restart buttons. Looks come from the sheet.
#include <string>
#include <string_view>

#include "engine/ui/Builder.h"
#include "game/style/Style.h"

namespace game::failure {

inline constexpr float kWidth = 880;

struct DialogParts {
    std::string TitleKey;  // the title's text key
    std::string EmblemIcon;
    engine::Color EmblemTint;
    engine::ui::Widget Amount{"amount"};  // a label over the emblem's badge; the caller binds it
    engine::ui::Widget Tips{"tips"};      // a label under the emblem; the caller binds it
    bool HasTips = true;
    engine::ui::Widget Continue{"continue"};  // from ContinueButton
    engine::ui::Widget Restart{"restart"};    // from RestartButton
};

// The "Node" child of a loss screen, holding the dialog in the middle of the screen.
engine::ui::Widget Dialog(DialogParts parts);

// The amount label, the text label, and the two buttons; the caller adds Bind and OnClick.
engine::ui::Widget AmountLabel(std::string text);
engine::ui::Widget TipsLabel();
// The continue button with its ad badge (the child "adIcon").
engine::ui::Widget ContinueButton(style::Button kind);
engine::ui::Widget RestartButton();

}  // namespace game::failure

namespace game {
enum class AdSource;
class IAdReceiver;
class UINode;
}  // namespace game

namespace game::failure {

// "level_faild" for the level or challenge day being played; strvalue "heart" or "time".
void ReportLevelFailed(std::string_view strvalue);
// The restart button of a loss screen: free below level 16 or while the interstitial
// cool-down runs (true: the caller acts as if the ad succeeded), else an interstitial.
bool RequestRestart(AdSource source);
// The restart itself: the same level again, reported as "enter_level" with `strvalue`.
void RestartLevel(std::string_view strvalue);
// The restart button of `screen`: when no ad is due, the screen gets its result at once.
void RestartClicked(IAdReceiver& screen, AdSource source);

// A loss screen's two placements: the ad sources of its continue and restart buttons, and how
// its restart is reported.
struct LossPlacements {
    AdSource Continue;
    AdSource Restart;
    std::string_view RestartValue;
};
// The ad result for a loss screen's buttons: a continue that worked calls `revive` and closes
// the screen; a failed one leaves the screen up with a tip and the countdown held; a restart
// goes whatever the ad did.
void AnswerAd(UINode& screen, bool success, const LossPlacements& placements, void (*revive)());

}  // namespace game::failure
