/*
 * Offers cash for a passed level, either multiplied for watching a video or plain on closing.
 * OnOpen sets both amounts, Choose promises the chosen one in the Wallet before any ad runs, and
 * ShowVideoCallBack settles that promise on success or drops it on failure. AdSource in GameData
 * carries the choice from Choose to the callback. The flow then goes on to the level-passed or the
 * result screen, except after Resume, which only finishes an earlier offer.
 */
#include "game/screens/RewardNodeForce.h"

#include "engine/anim/Animator.h"
#include "engine/screens/ScreenCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioTools.h"
#include "game/economy/GameData.h"
#include "game/economy/RewardManager.h"
#include "game/economy/SpriteManager.h"
#include "game/economy/Wallet.h"
#include "game/save/PrefsStore.h"
#include "game/screens/RewardWidgets.h"
#include "game/screens/ShowMoneyNode.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/NodeManager.h"
#include "game/ui/ScreenQueue.h"

namespace game {

using engine::ui::Box;
namespace anchor = engine::ui::anchor;

namespace {
// These two strings tie a promise to its settlement. Choose and ShowVideoCallBack must use the
// same one for the same choice, or the promised sum isn't found again.
constexpr const char* ClaimReason = "v2_passd";
constexpr const char* CloseReason = "v2_pass";

// Through the screen flow: the next level-end screen opens when the one before has closed.
void OpenByName(std::string_view name, ShowType type, bool mask) {
    ScreenQueue::Open(name, type, mask);
}
std::string Amount(int cash) {
    return GameData::Get().MoneyChar + GameData::GetShowMoneyTxt(static_cast<float>(cash));
}
}  // namespace

RewardNodeForce* RewardNodeForce::Create(engine::GameObject* canvas) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    const auto& rb = st.Of(style::Button::Reward);
    // clang-format off
    engine::GameObject* root = engine::ui::Build(canvas, Box("RewardNodeForce").Stretch().Children(
        Box("Node").Stretch().Children(
            hud::DialogCard("card", {900, 1080}, style::Style::Sheet().CardShadow, "panel").Children(
                hud::WordLabel("title", "Congratulation", st.Fonts.Title, c.Ink, true).Pin(anchor::Top).At({0, -70}).Size({640, 90}),
                reward::CloseButton("closeBtn").OnClick(&RewardNodeForce::OnCloseClick).Bind(&RewardNodeForce::closeBtn),
                Box("glow").Pin(anchor::Top).At({0, -200}).Size({340, 340}).Shape(engine::render::ShapeKind::Circle, c.SurfaceAlt).NoRaycast(),
                Box("cash").Pin(anchor::Top).At({0, -230}).Size({280, 280}).NoRaycast().Sprite("").Bind(&RewardNodeForce::cashImage),
                hud::FitLabel("rewardTxt", "", st.Fonts.Display, c.Ink, true).Pin(anchor::Top).At({0, -580}).Size({760, 130}).Bind(&RewardNodeForce::rewardTxt),
                Box("claimBtn").Pin(anchor::Bottom).At({0, 110}).Size({680, 170}).RoundRect(rb.Fill, 85).Button().OnClick(&RewardNodeForce::OnClaimClick).Bind(&RewardNodeForce::claimBtn).Children(
                    hud::IconGlyph("video", "smart_display", rb.Label, 84).Pin(anchor::Left).At({50, 0}),
                    hud::WordLabel("label", "Claim", rb.FontSize, rb.Label, true).Pin(anchor::Top).At({50, -18}).Size({440, 70}).NoRaycast(),
                    hud::FitLabel("multiTxt", "", st.Fonts.Title, rb.Label, true).Pin(anchor::Bottom).At({50, 14}).Size({440, 80}).NoRaycast().Bind(&RewardNodeForce::multiTxt)),
                Box("arrowHolder").Pin(anchor::Bottom).At({250, 150}).Size({120, 120}).NoRaycast().With<engine::screens::MayOverlap>().Children(
                    hud::IconGlyph("arrowAnim", "touch_app", c.InkOnDark, 120).With<engine::Animator>().Bind(&RewardNodeForce::arrowAnim)))))
        .With<RewardNodeForce>());
    // clang-format on
    return root->GetComponent<RewardNodeForce>();
}

void RewardNodeForce::OnOpen() {
    AudioTools::PlaySimpleAudioEngine(EngineType::PopRewardUI, 1);
    GameData& data = GameData::Get();
    // Kept from opening until the callback, which uses it to pick the next screen. A resumed offer
    // never counts as the first level.
    _firstLevel = !_resumed && data.PassCount.Value() == GameData::FristLvIndex;
    // A resumed offer keeps its earlier amount if that is above zero; otherwise a new one is drawn
    // from the pass count and the cash held.
    reward = _resumed && _resumeCash > 0
                 ? _resumeCash
                 : RewardManager::GetReward(data.PassCount.Value(), data.CashCount.Value());
    // The amount drawn for a passed level stays the same if the offer has to be shown again.
    if (!_resumed && data.PendingRewardLevel.Value() > 0) data.PendingRewardCash = reward;
    if (auto* coin = cashImage.Get()) {
        const SpriteManager& sprites = SpriteManager::Instance();
        coin->Sprite = sprites.moneyAtlas.Path(sprites.MoneyImage(true));
    }
    if (auto* t = rewardTxt.Get()) t->text = Amount(reward);
    rate = RewardManager::GetMoneyRate(data.PassCount.Value());
    // The cast drops any fraction: a rate of 2.5 on 101 gives 252.5, paid as 252. The label and
    // the promise both use this whole number, so they agree.
    multiReward = static_cast<int>(rate * static_cast<float>(reward));
    if (auto* t = multiTxt.Get()) t->text = Amount(multiReward);
    if (auto* a = arrowAnim.Get()) {
        // Choose sets the speed to 0, so it has to be restored here or the arrow would stand still
        // on the next opening.
        a->Speed = 1;
        a->Play("ArrawAnim");
    }
}

void RewardNodeForce::Resume(int baseCash) {
    // Both fields are set before Open because OnOpen reads them to decide the amount.
    _resumed = true;
    _resumeCash = baseCash;
    Open(ShowType::Pop, true);
}

void RewardNodeForce::Choose(AdSource source, AdType adType) {
    AudioTools::PlayClickButtonSound();
    if (auto* a = arrowAnim.Get()) a->Speed = 0;
    GameData& data = GameData::Get();
    data.AdSource = source;
    {
        // Claimed: from here the grant is owed, even if the game ends before the ad answers.
        PrefsStore::Batch batch;
        // Only the chosen sum is promised: the multiplied one for a claim, the plain one for
        // closing.
        if (source == AdSource::Claim)
            Wallet::Promise(multiReward, ClaimReason);
        else
            Wallet::Promise(reward, CloseReason);
        // Once the sum is promised, the offer is no longer pending, so the same reward isn't
        // offered again on top of it.
        data.PendingRewardLevel = 0;
        data.PendingRewardCash = 0;
    }
    // The first level shows no ad: the callback is called directly with success, and the reward is
    // paid at once by the same path.
    if (GameData::Get().PassCount.Value() == GameData::FristLvIndex)
        ShowVideoCallBack(true);
    else
        JsbScriptSDK::ShowVideo(adType);
}

void RewardNodeForce::OnClaimClick() {
    Choose(AdSource::Claim, AdType::ComparisonAd);
}

void RewardNodeForce::OnCloseClick() {
    Choose(AdSource::Close, AdType::InterstitialAd);
}

void RewardNodeForce::ShowVideoCallBack(bool success) {
    const AdSource source = GameData::Get().AdSource;
    // Stays zero if the stored source is neither of the two choices.
    long long paid = 0;
    if (success && source == AdSource::Claim) {
        // The amount shown to the player is what Settle returns, while the report sends the amount
        // worked out on opening.
        paid = Wallet::Settle(ClaimReason);
        JsbScriptSDK::PostSerVerReward(ClaimReason, multiReward, rate);
    } else if (success && source == AdSource::Close) {
        paid = Wallet::Settle(CloseReason);
        JsbScriptSDK::PostSerVerReward(CloseReason, reward, 1);
    }
    if (success) {
        ShowMoneyNode::Present(paid);
    } else {
        // Only one of the two was promised, but dropping both spares finding out which.
        Wallet::Drop(ClaimReason);
        Wallet::Drop(CloseReason);
        UIBase::ShowTips("NoAdTips");
    }
    Close();
    // A resumed offer ends here, since its level's other screens aren't part of it. Clearing the
    // flag lets the next normal opening draw a new amount and go on to the following screen.
    if (_resumed) {
        _resumed = false;
        return;
    }
    // The first level's offer comes before the level-passed screen, a later one before the result.
    if (_firstLevel)
        OpenByName("PassLevelNode", ShowType::None, false);
    else
        OpenByName("RewardNode", ShowType::None, false);
}

}  // namespace game
