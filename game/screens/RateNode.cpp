/*
 * Asks the player for one to five stars and acts on the answer. Each star passes its number to
 * OnStar, which stores it in _rating, and Paint relights the whole row from that value. OnSubmit
 * sends a full rating to the host's own rating page and answers a lower one with a thank-you tip.
 * Every opening starts again at five stars.
 */
#include "game/screens/RateNode.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioTools.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/SettingPage.h"
#include "game/sdk/core/VynSDK.h"
#include "game/sdk/services/VynCommonService.h"
#include "game/style/Style.h"
#include "game/ui/HudWidgets.h"

namespace game {

using engine::ui::Box;
using engine::ui::Widget;
namespace anchor = engine::ui::anchor;

namespace {

// A star the player taps to give that many; it lights itself and the ones before it.
Widget Star(int i) {
    // Stars stand 150 apart around the third: star 1 is at x = -300, star 3 at 0 and star 5 at
    // 300.
    const auto& c = style::Style::Sheet().Colors;
    // clang-format off
    return Box("star" + std::to_string(i)).Pin(anchor::Center).At({static_cast<float>(i - 3) * 150.0f, 0}).Size({140, 140}).Graphic<engine::ui::Icon>([star = c.Star](engine::ui::Icon& icon) {
            icon.Name = "star"; icon.color = star; icon.Size = 128; icon.RaycastTarget = true; })
        .Button().With<RateStartItem>([i](RateStartItem& s) { s.index = i; }).Bind(&RateStartItem::icon).OnClick(&RateStartItem::OnClick);
    // clang-format on
}

}  // namespace

RateNode* RateNode::Create(engine::GameObject* canvas) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    // Stars are numbered from 1 but the handle array starts at 0, so star 1 binds to slot 0.
    std::vector<Widget> row;
    for (int i = 1; i <= StarCount; ++i)
        row.push_back(Star(i).Bind(&RateNode::stars, static_cast<size_t>(i - 1)));
    // clang-format off
    engine::GameObject* root = engine::ui::Build(canvas, Box("RateNode").Stretch().Children(
        Box("Node").Stretch().Children(
            parts::Dialog({960, 1060}, "RateUs").Children(
                parts::CloseButton().OnClick(&RateNode::OnClose).Bind(&RateNode::closeBtn),
                hud::WordLabel("prompt", "RateUsPrompt", st.Fonts.Body, c.InkMuted, false).Pin(anchor::Top).At({0, -170}).Size({820, 300}).Tune<engine::ui::Text>([](engine::ui::Text& t) { t.Wrap = true; }),
                Box("stars").Pin(anchor::Center).At({0, -40}).Size({800, 160}).AddChildren(row),
                parts::PrimaryButton("submitBtn", "Submit", {560, 150}).Pin(anchor::Bottom).At({0, 70}).OnClick(&RateNode::OnSubmit))))
        .With<RateNode>());
    // clang-format on
    auto* node = root->GetComponent<RateNode>();
    // _rating begins at StarCount, so all five stars are lit even before the first OnOpen.
    node->Paint();
    return node;
}

void RateNode::OnOpen() {
    // Drops a choice left from an earlier opening.
    _rating = StarCount;
    Paint();
}

void RateNode::Paint() {
    for (int i = 0; i < StarCount; ++i)
        if (RateStartItem* s = stars[static_cast<size_t>(i)].Get()) s->SetLit(i < _rating);
}

void RateNode::OnStar(int index) {
    AudioTools::PlayClickButtonSound();
    // The clamp keeps the rating within 1 to 5 whatever index arrives. A tap on star 4 gives 4,
    // and Paint lights slots 0 to 3.
    _rating = std::clamp(index, 1, StarCount);
    Paint();
}

void RateNode::OnSubmit() {
    AudioTools::PlayClickButtonSound();
    // Both callbacks capture nothing, so they don't depend on this screen, which closes below
    // without waiting for the host.
    if (_rating == StarCount) {
        // The host shows its own rating page; it answers when the player is done.
        TarvoSDK::VynSDK::Common().RateApp(
            [] { ShowTips("ThankYouForReview"); },
            [](int code, const std::string& message) {
                // A failed request is only logged; the player sees no tip for it.
                engine::log::Warn("rate app failed: " + std::to_string(code) + " " + message);
            });
    } else {
        ShowTips("ThankYouForReview");
    }
    Close();
}

void RateNode::OnClose() {
    AudioTools::PlayClickButtonSound();
    Close();
}

}  // namespace game
