/*
 * Covers the screen with a countdown card in place of an ad and takes it down when the result
 * comes. ShowAd sets the end time, opens the card and registers for the next ad result; Update
 * then refreshes the number, but reaching zero closes nothing by itself. Closing goes through
 * AdFinished, called by that registration or by the back key, and _playing lets only the first of
 * the two act.
 */
#include "game/screens/AdOverlayNode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/screens/ScreenCatalogue.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Text.h"
#include "game/ads/AndroidToUnity.h"
#include "game/style/Style.h"
#include "game/text/StringKey.h"
#include "game/ui/LanguageLabel.h"

namespace game {

using engine::ui::Box;
namespace anchor = engine::ui::anchor;

AdOverlayNode* AdOverlayNode::Create(engine::GameObject* canvas) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    const auto& card = st.Of(style::Panel::Dialog);
    // clang-format off
    auto tree = Box("AdOverlayNode").Stretch().With<AdOverlayNode>().Children(
        Box("Node").Stretch().Image(c.Scrim).Children(
            Box("card").Size({880, 760}).RoundRect(card.Fill, card.Radius).NoRaycast().Children(
                Box("icon").Pin(anchor::Top).At({0, -70}).Size({180, 180}).Graphic<engine::ui::Icon>([&c](engine::ui::Icon& i) {
                    i.Name = "smart_display"; i.color = c.Reward; i.Size = 180; }),
                Box("titleTxt").Pin(anchor::Top).At({0, -270}).Size({800, 90}).Label(StringKey::GetWord("AdTitle"), st.Fonts.Title, card.Text).Tune<engine::ui::Text>([](engine::ui::Text& t) { t.Bold = true; }).With<LanguageLabel>([](LanguageLabel& l) { l.key = "AdTitle"; }).Bind(&AdOverlayNode::titleTxt),
                Box("desTxt").Pin(anchor::Top).At({0, -370}).Size({800, 110}).Label(StringKey::GetWord("AdBody"), st.Fonts.Body, card.TextMuted).Tune<engine::ui::Text>([](engine::ui::Text& t) { t.Wrap = true; }).With<LanguageLabel>([](LanguageLabel& l) { l.key = "AdBody"; }).Bind(&AdOverlayNode::desTxt),
                Box("countTxt").Pin(anchor::Bottom).At({0, 150}).Size({400, 130}).Label("", st.Fonts.Display, c.Ink).Tune<engine::ui::Text>([](engine::ui::Text& t) { t.Bold = true; }).Bind(&AdOverlayNode::countTxt))));
    // clang-format on
    return engine::ui::Build(canvas, tree)->GetComponent<AdOverlayNode>();
}

void AdOverlayNode::Sample(engine::screens::ScreenSample& sample) {
    engine::ui::Build(sample.Canvas,
                      Box("backdrop").Stretch().Image(style::Style::Sheet().Colors.Background).NoRaycast());
    // The backdrop above is built first so that the overlay covers it. Right after opening, 2.5
    // seconds read as "3 s".
    Create(sample.Canvas)->ShowAd("Continue", 2.5);
}

void AdOverlayNode::ShowAd(std::string_view placement, double seconds, std::function<void()> skip) {
    // A negative duration counts as zero.
    _endTime = GetClock().Time() + std::max(seconds, 0.0);
    _playing = true;
    _skip = std::move(skip);
    // The player sees no placement name; a tester finds it in the log.
    engine::log::Info("ad stand-in for placement " + std::string(placement));
    // Written before Open, so the card does not appear with the number of an earlier ad.
    ShowCount();
    Open(ShowType::None, false);
    // Holds a handle instead of the bare pointer: the overlay may be gone when the result arrives,
    // and Get then gives null.
    AndroidToUnity::OnNextResult([self = engine::Handle<AdOverlayNode>(this)](bool success) {
        if (AdOverlayNode* overlay = self.Get()) overlay->AdFinished(success);
    });
}

void AdOverlayNode::AdFinished(bool /*success*/) {
    if (!_playing) return;
    _playing = false;
    _skip = nullptr;
    Close();
}

void AdOverlayNode::BackClose() {
    if (!_playing) return;
    engine::log::Info("ad stand-in left with the back key");
    // Taken first: the host's refusal may come back through AdFinished while it runs.
    auto skip = std::move(_skip);
    // A moved-from std::function has an unspecified value, and the back-key rules test _skip, so
    // it is emptied explicitly.
    _skip = nullptr;
    AdFinished(false);
    if (skip) skip();
}

int AdOverlayNode::SecondsShown() const {
    double left = _endTime - GetClock().Time();
    // Rounds up, so 0.2 seconds left still show 1. The small subtraction absorbs floating-point
    // error: 2.0000000001 left gives 2, not 3.
    return std::max(0, static_cast<int>(std::ceil(left - 1e-9)));
}

void AdOverlayNode::ShowCount() {
    if (auto* t = countTxt.Get()) t->text = std::to_string(SecondsShown()) + " s";
}

void AdOverlayNode::Update() {
    if (_playing) ShowCount();
}

}  // namespace game
