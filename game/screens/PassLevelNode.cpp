/*
 * Shows the level-completed banner for a fixed time, counts the win and sends the player on to the
 * next level-end screen. OnOpen sets the text, plays the clip, moves PassCount on and decides
 * whether an offer is due; Finish, called after StayTime, uses that decision through _offerReward.
 * RegisterRewardClips supplies this screen's clip by name, along with two clips for other parts of
 * the game, so it has to run before the screen opens.
 */
#include "game/screens/PassLevelNode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/AnimationClips.h"
#include "engine/anim/Animator.h"
#include "engine/screens/ScreenCheck.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/GameData.h"
#include "game/economy/RewardManager.h"
#include "game/log/LogTool.h"
#include "game/play/ArrowGameManager.h"
#include "game/save/PrefsStore.h"
#include "game/screens/RewardWidgets.h"
#include "game/style/Pictures.h"
#include "game/text/StringKey.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/NodeManager.h"
#include "game/ui/ScreenQueue.h"

namespace game {

using engine::ui::Box;
namespace anchor = engine::ui::anchor;

namespace {
// Through the screen flow: the next level-end screen opens when the one before has closed.
void OpenByName(std::string_view name, ShowType type, bool mask) {
    ScreenQueue::Open(name, type, mask);
}
}  // namespace

PassLevelNode* PassLevelNode::Create(engine::GameObject* canvas) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    // clang-format off
    engine::GameObject* root = engine::ui::Build(canvas, Box("PassLevelNode").Stretch().Children(
        // A clear backdrop: while the banner shows, taps stop here and reach no bar under it.
        Box("Node").Stretch().Image(engine::Color{0, 0, 0, 0}).Children(
            Box("content").Stretch().With<engine::Animator>().Bind(&PassLevelNode::_animator).Children(
                Box("glow").Pin(anchor::Center).At({0, 260}).Size({620, 620}).Shape(engine::render::ShapeKind::Circle, st.Tint.StarGlow).NoRaycast().With<engine::screens::MayOverlap>(),
                Box("cup").Pin(anchor::Center).At({0, 260}).Size({460, 460}).Sprite(std::string(style::pictures::kCup)).NoRaycast(),
                Box("banner").Pin(anchor::Center).At({0, -80}).Size({900, 150}).RoundRect(c.Accent, 75).NoRaycast().Group().Children(
                    hud::WordLabel("title", "Completed", st.Fonts.Display, c.InkOnDark, true).Stretch({40, 10}, {-40, -10})),
                Box("tipsCard").Pin(anchor::Center).At({0, -300}).Size({900, 220}).RoundRect(c.Surface, st.Radius.Large).NoRaycast().Group().Children(
                    hud::FitLabel("tips", "", st.Fonts.Label, c.Ink, false).Stretch({40, 20}, {-40, -20}).Tune<engine::ui::Text>([](engine::ui::Text& t) { t.Wrap = true; }).Bind(&PassLevelNode::tips)))))
        .With<PassLevelNode>());
    // clang-format on
    auto* node = root->GetComponent<PassLevelNode>();
    // The content stays hidden until OnOpen, which shows it and starts the clip at once.
    if (auto* a = node->_animator.Get()) a->Owner()->SetActive(false);
    return node;
}

// Compares an expected time of 0.6 per line with the time taken. 50 lines give 30, so finishing in
// 40 gives 75, and in 48 gives 62.5, rounded to 62. Anything faster than expected is capped at 99,
// and so is an elapsed time of zero or less, which also avoids the division.
int PassLevelNode::Percent(int allLineCount, float elapsed) {
    const float expected = static_cast<float>(allLineCount) * 3.0f / 5.0f;
    float ratio = elapsed > 0 ? expected / elapsed : 0.99f;
    ratio = std::min(ratio, 0.99f);
    // nearbyint rounds a half to the even neighbour in the default rounding mode.
    return static_cast<int>(std::nearbyint(static_cast<double>(ratio * 100.0f)));
}

// Takes the level just passed, not the one PassCount moves on to.
bool PassLevelNode::OfferAfter(int passedLevel) {
    if (passedLevel == GameData::FristLvIndex) return false;  // offered before this screen instead
    return RewardManager::IsShowAd(passedLevel);
}

void PassLevelNode::OnOpen() {
    // Without a manager, lines and time are both 0, and Percent then gives 99.
    ArrowGameManager* manager = ArrowGameManager::HasInstance() ? ArrowGameManager::Instance() : nullptr;
    const int lines = manager ? manager->AllLineCount() : 0;
    const float elapsed = manager ? manager->LevelElapsedTime() : 0.0f;
    LogTool::Log("总时间--" + std::to_string(static_cast<float>(lines) * 3.0f / 5.0f));
    LogTool::Log("完成时间--" + std::to_string(elapsed));
    const int percent = Percent(lines, elapsed);
    if (auto* t = tips.Get())
        t->text = StringKey::GetWord("LevelCompletionPercent", std::to_string(percent) + "%", "");
    if (auto* a = _animator.Get()) {
        a->Owner()->SetActive(true);
        a->Play("PassLevelNode");
    }
    GameData& data = GameData::Get();
    // Already counted when the player left before this screen came: it shows, and counts nothing.
    const bool counted = manager && manager->WinCountedOnTheWayOut();
    // PassCount is the level being played until its win is counted, and one further afterwards.
    // The level passed has to be worked out before PassCount is changed below.
    const int passed = counted ? data.PassCount.Value() - 1 : data.PassCount.Value();
    // Short-circuits, so RewardManager isn't asked about a win already counted or a challenge.
    _offerReward = !counted && !ArrowGameManager::IsChallenge && OfferAfter(passed);
    if (!counted) {
        // The level counts as passed together with its offer being owed, so a game ended before
        // the offer is answered shows it again at the next start.
        PrefsStore::Batch batch;
        data.PassCount = GameData::NextPassCount(passed);
        // Tells the manager that this win has been dealt with here.
        if (manager) manager->WinCounted();
        if (_offerReward) {
            // Records the level just passed; PassCount has already moved on.
            data.PendingRewardLevel = passed;
            data.PendingRewardCash = 0;
        }
    }
    // The screen may be destroyed during the wait, so the delayed call goes through a handle.
    engine::Handle<PassLevelNode> self = this;
    GetTweens().DelayedCall(
        this, StayTime,
        [self] {
            if (PassLevelNode* node = self.Get()) node->Finish();
        },
        true);
}

// Closes this screen, then queues one or two others: the rating prompt if it is due, followed by
// the offer or the result. The queue holds the second until the first has closed.
void PassLevelNode::Finish() {
    Close();
    GameData& data = GameData::Get();
    // PassCount has already moved on here, so RatePassCount is compared with the next level to
    // play. IsRateUs is set before the prompt opens, which keeps it from being asked again.
    if (data.PassCount.Value() == RatePassCount && !data.IsRateUs.Value()) {
        data.IsRateUs = true;
        OpenByName("RateNode", ShowType::Pop, true);
    }
    // The offer comes first and opens the result screen when it closes.
    if (_offerReward)
        OpenByName("RewardNodeForce", ShowType::Pop, true);
    else
        OpenByName("RewardNode", ShowType::None, false);
}

// Each clip sets its own starting pose before adding tweens, so replaying it doesn't depend on
// where the last run stopped. Children are found by their box names in the screens, and a missing
// one just drops its part.
void RegisterRewardClips() {
    engine::AnimationClips::Register("PassLevelNode", [](engine::ClipContext& c) {
        engine::GameObject* cup = c.Child("cup");
        engine::GameObject* glow = c.Child("glow");
        if (cup) {
            cup->SetLocalScale({0, 0});
            c.Seq.Append(c.Tw.Scale(cup, 1.f, 0.4).SetEase(engine::Ease::OutBack));
        }
        // Inserted at an absolute time, so the glow grows from 0.1 s to 0.6 s, overlapping the
        // cup's 0 to 0.4 s.
        if (glow) {
            glow->SetLocalScale({0.6f, 0.6f});
            c.Seq.Insert(0.1, c.Tw.Scale(glow, 1.f, 0.5).SetEase(engine::Ease::OutQuad));
        }
        // The banner fades in from 0.25 s and the card from 0.4 s. The time moves on only after a
        // fade is added, so a skipped child leaves no gap.
        double at = 0.25;
        for (const char* name : {"banner", "tipsCard"}) {
            engine::GameObject* o = c.Child(name);
            auto* group = o ? o->GetComponent<engine::ui::CanvasGroup>() : nullptr;
            if (!group) continue;
            group->Alpha = 0;
            c.Seq.Insert(at, engine::FadeTo(c.Tw, group, 1.f, 0.25));
            at += 0.15;
        }
    });
    engine::AnimationClips::Register("RewardNode", [](engine::ClipContext& c) {
        engine::GameObject* card = c.Child("card");
        if (!card) return;
        card->SetLocalScale({0.8f, 0.8f});
        c.Seq.Append(c.Tw.Scale(card, 1.f, 0.35).SetEase(engine::Ease::OutBack));
    });
    engine::AnimationClips::Register("ArrawAnim", [](engine::ClipContext& c) {
        // The pointer sits at its holder's origin, so a clip stopped midway restarts from there.
        const engine::Vec3 at{0, 0, 0};
        const engine::Vec3 up{0, 24, 0};
        c.Root->SetLocalPosition(at);
        // One cycle is 0.4 s up and 0.4 s down. It ends where it began, so the endless loop has no
        // jump.
        c.Seq.Append(c.Tw.MoveLocal(c.Root, up, 0.4).SetEase(engine::Ease::InOutSine))
            .Append(c.Tw.MoveLocal(c.Root, at, 0.4).SetEase(engine::Ease::InOutSine))
            .SetLoops(-1);
    });
}

}  // namespace game
