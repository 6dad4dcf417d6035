/*
 * Checks what follows a won level (the passed-level screen, the offer, the money pop-up, the
 * result, the flying coins), then the drifting gift bubble and the withdrawal marquee. The screen
 * tests set PassCount, open a screen, let time run and read which screen that leads to. Where an
 * ad would answer, they set AdSource and call ShowVideoCallBack themselves. Balances are read from
 * GameData and Wallet, because the money pop-up and the coins display an amount without paying it.
 * GameData and the statics of ArrowGameManager are shared state, so a case writes the values it
 * depends on before it opens anything.
 */
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/TextMetrics.h"
#include "engine/screens/ScreenCheck.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/Text.h"
#include "game/economy/GameData.h"
#include "game/economy/IUserProfileSource.h"
#include "game/economy/Wallet.h"
#include "game/hud/BottomBar.h"
#include "game/hud/FlyMoneyBar.h"
#include "game/hud/UIPathFollower.h"
#include "game/play/ArrowGameManager.h"
#include "game/scenes/ScreenFlow.h"
#include "game/scenes/UnfinishedRewards.h"
#include "game/screens/PassLevelNode.h"
#include "game/screens/RewardNode.h"
#include "game/screens/RewardNodeForce.h"
#include "game/screens/RewardScreens.h"
#include "game/screens/ShowMoneyNode.h"
#include "game/text/StringKey.h"
#include "game/ui/CountdownManager.h"
#include "game/ui/EffectLayout.h"
#include "game/ui/PoolManger.h"
#include "game/ui/ScreenQueue.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using namespace game;

// Stands in for the rating screen, which lives elsewhere: registered under the same name.
class RateNode : public UINode {
public:
    // Counts openings rather than whether the screen is up, so a prompt that was opened and closed
    // again still shows in the number.
    int opened = 0;

protected:
    void OnOpen() override { ++opened; }
};

// Builds the reward screens on a canvas together with the coin pool and the money bar. No level is
// played: tests write the level, hearts and revives directly and then open the screen under test.
class RewardScreens : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Hearts, revives and similar values can outlive a test through the manager's statics, so
        // they are reset here and again in TearDown, keeping one test's values out of the next.
        ArrowGameManager::ResetStatics();
        scene().Create("PoolManger")->AddComponent<PoolManger>();
        money = Ui("money");
        money->SetLocalPosition({300, 800, 0});
        BuildRewardScreens(canvas->Owner());
        bar = FlyMoneyBar::Create(canvas->Owner(), money);
        // The pop-up labels are compared as whole strings such as "+$0.10", so the currency sign
        // has to be fixed.
        GameData::Get().MoneyChar = "$";
        Frames(1);
    }
    void TearDown() override {
        ArrowGameManager::ResetStatics();
        ScreenTest::TearDown();
    }
    // Made on request, so only the tests about the rating prompt have one. The "Node" child is
    // added before the component, so it already exists when RateNode is attached.
    RateNode* MakeRateNode() {
        auto* root = Ui("RateNode");
        Ui("Node", root);
        return root->AddComponent<RateNode>();
    }
    // Invokes the handler directly, without pointer, focus or hit testing, so a test can answer a
    // screen in the same frame it opened.
    static void Click(engine::Handle<engine::ui::Button> b) {
        ASSERT_TRUE(b);
        b->onClick.Invoke();
    }
    template <class T>
    static T& Screen() {
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a reference.
        T* s = NodeManager::GetUI<T>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    engine::GameObject* money = nullptr;
    FlyMoneyBar* bar = nullptr;
};

TEST(RewardRules, PercentOfExpectedTimeCappedAndRoundedHalfToEven) {
    struct Case {
        int lines;
        float elapsed;
        int percent;
    };
    // 20 lines are expected in 12 s.
    for (Case k : {Case{20, 10, 99}, Case{20, 24, 50}, Case{20, 0, 99}, Case{20, 96, 12}, Case{20, 32, 38}})
        EXPECT_EQ(PassLevelNode::Percent(k.lines, k.elapsed), k.percent) << k.lines << " in " << k.elapsed;
}

// Pure functions, so no fixture is needed. 30 of 40 gives 75; zero taps must give 100 and not
// divide by zero; 10 of 5 would be 200 and is capped. Seconds are cut, not rounded (59.9 gives
// "59s"), and from a minute on they are padded to two digits ("1:01").
TEST(RewardRules, AccuracyLivesAndTimeTexts) {
    EXPECT_EQ(RewardNode::Accuracy(30, 40), 75);
    EXPECT_EQ(RewardNode::Accuracy(30, 0), 100) << "no tap recorded";
    EXPECT_EQ(RewardNode::Accuracy(10, 5), 100) << "capped";
    EXPECT_EQ(RewardNode::LivesLost(1, 2), 4);
    EXPECT_EQ(RewardNode::TimeText(59.9f), "59s");
    EXPECT_EQ(RewardNode::TimeText(61.0f), "1:01");
    EXPECT_EQ(RewardNode::TimeText(600.0f), "10:00");
}

TEST_F(RewardScreens, ResultShowsHeartsLostAndOneStarPerHeartLeft) {
    GameData::Get().PassCount = 8;  // level 7 just passed
    ArrowGameManager* m = ArrowGameManager::Instance();
    // One revive with two hearts left must read as 4 lives lost, which agrees with three hearts
    // spent before the revive and one after it. The stars count just the two hearts still left, so
    // the third star and its particles stay off.
    m->RecordRevive();
    m->SetHeart(2);
    auto& node = Screen<RewardNode>();
    node.Open(ShowType::None, false);
    EXPECT_EQ(node.lifeTxt->text, "4");
    EXPECT_EQ(node.levelTxt->text, "7");
    EXPECT_EQ(node.accuracyTxt->text, "100%");
    EXPECT_EQ(node.timeTxt->text, "0s");
    EXPECT_FALSE(node.difficultyTxt->Owner()->ActiveSelf()) << "no word for a normal level";
    ASSERT_EQ(node.startList.size(), 3u);
    EXPECT_TRUE(node.startList[0]->ActiveSelf());
    EXPECT_TRUE(node.startList[1]->ActiveSelf());
    EXPECT_FALSE(node.startList[2]->ActiveSelf());
    EXPECT_FALSE(node.startParticleList[2]->ActiveSelf());
    EXPECT_TRUE(node.backBtn->Owner()->ActiveSelf());
}

// Opening the screen is what advances PassCount, from 10 to 11, before any time has passed. The
// checks at 0.9 s and 1.1 s bracket the one-second display, so changing that delay means changing
// both.
TEST_F(RewardScreens, PassedLevelCountsAtOnceClosesAfterASecondAndAsksForARatingOnlyOnce) {
    RateNode* rate = MakeRateNode();
    GameData& data = GameData::Get();
    auto& pass = Screen<PassLevelNode>();
    auto& next = Screen<RewardNodeForce>();  // level 10 is one that offers cash
    data.PassCount = 10;
    pass.Open(ShowType::None, false);
    EXPECT_EQ(data.PassCount.Value(), 11);
    Run(0.9);
    EXPECT_TRUE(pass.IsShow());
    EXPECT_FALSE(next.IsShow());
    Run(0.2);
    EXPECT_FALSE(pass.IsShow());
    EXPECT_TRUE(next.IsShow());
    EXPECT_EQ(rate->opened, 1);
    EXPECT_TRUE(data.IsRateUs.Value());
    // Level 10 again (the developer's level jump): no second prompt.
    next.Close();
    // The first opening moved PassCount to 11, so it is put back to make level 10 the passed level
    // again. IsRateUs is left true, and that is what must hold back the second prompt.
    data.PassCount = 10;
    pass.Open(ShowType::None, false);
    Run(1.1);
    EXPECT_EQ(rate->opened, 1);
    EXPECT_TRUE(next.IsShow());
}

// The same passed-level screen has to branch on the level just won: 6 goes straight to the result,
// 5 goes to the offer first. The level is read when the screen opens, so PassCount must be set
// before Open.
TEST_F(RewardScreens, OfferComesBeforeTheResultOnLevelsThatShowAnAd) {
    GameData& data = GameData::Get();
    auto& pass = Screen<PassLevelNode>();
    auto& offer = Screen<RewardNodeForce>();
    auto& result = Screen<RewardNode>();
    data.PassCount = 6;  // no ad after level 6
    pass.Open(ShowType::None, false);
    Run(1.1);
    EXPECT_TRUE(result.IsShow());
    EXPECT_FALSE(offer.IsShow());
    result.Close();
    data.PassCount = 5;  // an ad after level 5
    pass.Open(ShowType::None, false);
    Run(1.1);
    EXPECT_TRUE(offer.IsShow());
    EXPECT_FALSE(result.IsShow());
    // A failed ad grants nothing, closes the offer and goes on to the result.
    data.AdSource = AdSource::Claim;
    // Stands for the ad's answer. The claim button is not tapped here, so AdSource is set by hand
    // first to say which request is being answered.
    offer.ShowVideoCallBack(false);
    EXPECT_FALSE(offer.IsShow());
    EXPECT_TRUE(result.IsShow());
    EXPECT_FALSE(Screen<ShowMoneyNode>().IsShow());
}

TEST_F(RewardScreens, FirstLevelOfferGrantsWithoutAnAdThenOpensTheLevelPassedScreen) {
    GameData& data = GameData::Get();
    struct Case {
        bool claim;
        int cash;
    };
    // Claiming pays ten times the base, closing pays the base: 5,000,000 becomes 6,000,000 or
    // 5,100,000. Both are whole numbers a float holds exactly. The large starting balance would
    // show up in the reward if the first level's amount were scaled by it.
    for (Case k : {Case{true, 100000 * 10}, Case{false, 100000}}) {
        data.PassCount = 1;
        data.CashCount = 5000000;  // the first level's amount does not depend on the balance
        auto& offer = Screen<RewardNodeForce>();
        offer.Open(ShowType::Pop, true);
        EXPECT_EQ(offer.reward, 100000);
        Click(k.claim ? offer.claimBtn : offer.closeBtn);
        EXPECT_FALSE(JsbScriptSDK::IsShowAd()) << "no ad was requested";
        // Credited at the claim; the money screen only shows it.
        EXPECT_FLOAT_EQ(data.CashCount.Value(), 5000000.0f + static_cast<float>(k.cash));
        EXPECT_EQ(Screen<ShowMoneyNode>().ShownAmount(), k.cash);
        EXPECT_FALSE(offer.IsShow());
        EXPECT_TRUE(Screen<ShowMoneyNode>().IsShow());
        EXPECT_TRUE(Screen<PassLevelNode>().IsShow());
        EXPECT_EQ(data.PassCount.Value(), 2);
        // Long enough for the money and passed-level screens to finish and the result to open. The
        // balance is compared again afterwards, because a second credit by the money screen would
        // only appear by then.
        Run(3.5);
        EXPECT_FLOAT_EQ(data.CashCount.Value(), 5000000.0f + static_cast<float>(k.cash));
        EXPECT_TRUE(Screen<RewardNode>().IsShow());
        Screen<RewardNode>().Close();
    }
}

// The game ends while a passed level's offer waits for an answer; at the next start it comes
// back once, at the amount first drawn, pays once, and leads to no other screen.
TEST_F(RewardScreens, AnOfferLeftUnansweredComesBackOnceAtItsAmountAndPaysOnce) {
    GameData& data = GameData::Get();
    auto& pass = Screen<PassLevelNode>();
    auto& offer = Screen<RewardNodeForce>();
    auto& result = Screen<RewardNode>();
    data.PassCount = 5;  // an ad after level 5
    pass.Open(ShowType::None, false);
    EXPECT_EQ(data.PassCount.Value(), 6);
    EXPECT_EQ(data.PendingRewardLevel.Value(), 5) << "owed as soon as the level counts";
    Run(1.1);
    ASSERT_TRUE(offer.IsShow());
    // The amount is drawn when the offer opens, so the test keeps what it got and compares
    // everything later with that instead of a fixed number.
    const int base = offer.reward;
    EXPECT_EQ(data.PendingRewardCash.Value(), base);
    // Close is called without an answer, so the pending level and cash stay in GameData. Those two
    // values are what the resumed offer is rebuilt from.
    offer.Close();  // the game ends here

    ResumeUnfinishedRewards();
    ASSERT_TRUE(offer.IsShow());
    EXPECT_EQ(offer.reward, base);
    Click(offer.closeBtn);
    EXPECT_EQ(data.PendingRewardLevel.Value(), 0) << "answered";
    // The debt changes hands here: the pending level is cleared by the answer, and the wallet
    // holds the amount under this reason until the ad calls back. The reward is therefore recorded
    // in one place or the other throughout.
    EXPECT_EQ(Wallet::Pending("v2_pass"), base) << "owed until the interstitial answers";
    data.AdSource = AdSource::Close;
    // The successful callback pays the base amount once. The offer was resumed and not reached
    // from a passed level, so it must close without opening the result.
    offer.ShowVideoCallBack(true);
    EXPECT_FLOAT_EQ(data.CashCount.Value(), static_cast<float>(base));
    EXPECT_FALSE(offer.IsShow());
    EXPECT_FALSE(result.IsShow()) << "the level's result went with the earlier run";
    ResumeUnfinishedRewards();
    EXPECT_FALSE(offer.IsShow()) << "shown once";
    EXPECT_FLOAT_EQ(data.CashCount.Value(), static_cast<float>(base)) << "paid once";
}

// The level-end screens come one at a time, each when the one before has closed, in the flow's
// order; the player answers each one (closes the rating prompt, claims the offer).
TEST_F(RewardScreens, LevelEndScreensOpenOneAfterAnotherInTheFlowsOrder) {
    // With the flow in place the screens queue up instead of overlapping. Each case starts the
    // chain as a won level would, then the loop plays the player frame by frame and records the
    // order in which screens appear.
    ScreenFlow::Create(scene());
    RateNode* rate = MakeRateNode();
    struct Case {
        int level;
        std::vector<std::string> order;
    } cases[] = {
        {1, {"RewardNodeForce", "ShowMoneyNode", "PassLevelNode", "RewardNode"}},
        {5, {"PassLevelNode", "RewardNodeForce", "ShowMoneyNode", "RewardNode"}},
        {6, {"PassLevelNode", "RewardNode"}},
        {10, {"PassLevelNode", "RateNode", "RewardNodeForce", "ShowMoneyNode", "RewardNode"}},
    };
    GameData& data = GameData::Get();
    for (const Case& k : cases) {
        data.PassCount = k.level;
        // Cleared for each case, so that a missing rating prompt on levels 1, 5 and 6 is due to
        // the level and not to a prompt already given.
        data.IsRateUs = false;
        // As the won level asks for them.
        if (k.level == GameData::FristLvIndex)
            ScreenQueue::Open("RewardNodeForce", ShowType::Pop, true);
        else
            ScreenQueue::Open("PassLevelNode", ShowType::None, false);
        std::vector<std::string> opened;
        auto& offer = Screen<RewardNodeForce>();
        // The frame limit ends a case whose chain gets stuck; the recorded order then comes out
        // short and the comparison below fails instead of the test hanging.
        for (int frame = 0; frame < 600 && !Screen<RewardNode>().IsShow(); ++frame) {
            std::vector<std::string> showing;
            // Looks at whether the content is active in the hierarchy, not at IsShow, so the check
            // is about what is on the canvas in that frame.
            for (UINode* node : std::initializer_list<UINode*>{
                     &Screen<PassLevelNode>(), rate, &offer, &Screen<ShowMoneyNode>(), &Screen<RewardNode>()})
                if (node->ContentNode()->ActiveInHierarchy()) showing.push_back(node->ScreenName());
            // The message indexes two entries, which is fine because it is evaluated only on
            // failure, when at least two names are in the list.
            ASSERT_LE(showing.size(), 1u)
                << "level " << k.level << ": " << showing[0] << " and " << showing[1];
            // A screen stays up for many frames, so its name is added only when it differs from
            // the last one recorded.
            if (!showing.empty() && (opened.empty() || opened.back() != showing[0]))
                opened.push_back(showing[0]);
            if (rate->IsShow()) rate->Close();
            // The offer is answered only on every thirtieth frame (29, 59, and so on), so it
            // normally stays up for a while and an overlap with its neighbours would be seen. The
            // recording above runs first, so the offer is noted before it closes.
            if (offer.IsShow() && frame % 30 == 29) {
                data.AdSource = AdSource::Claim;
                offer.ShowVideoCallBack(true);
            }
            Frames(1);
        }
        // The loop stops as soon as the result shows, before its body could record it, so the last
        // name is added here. If the limit was reached instead, nothing is added.
        if (Screen<RewardNode>().IsShow()) opened.push_back("RewardNode");
        EXPECT_EQ(opened, k.order) << "level " << k.level;
        Screen<RewardNode>().Close();
        // Lets anything still running from this case finish before the next one opens its first
        // screen.
        Run(3);
    }
}

TEST_F(RewardScreens, TheOffersPointingFingerRestsOnItsClaimButton) {
    GameData::Get().PassCount = 5;
    auto& offer = Screen<RewardNodeForce>();
    offer.Open(ShowType::None, true);
    // The finger moves with its animation, so the clip is held at its start; otherwise the
    // measured position would depend on the frame.
    if (auto* a = offer.arrowAnim.Get()) a->Speed = 0;  // where the clip starts
    Frames(1);
    const engine::Rect button =
        offer.claimBtn->Owner()->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const engine::Vec2 finger =
        offer.arrowAnim->Owner()->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
    EXPECT_TRUE(finger.x > button.x && finger.x < button.x + button.w && finger.y > button.y &&
                finger.y < button.y + button.h)
        << "finger at " << finger.x << "," << finger.y << " button " << button.x << "," << button.y << " "
        << button.w << "x" << button.h;
}

// Each Show adds a pending step, and the screen may close only when the last has run. The calls
// come at 0 s and 1.0 s; at 1.6 s one step has run and showCount is 1, at 2.6 s both have and it
// is 0. The labels give the scale: 1000 units read as $0.10.
TEST_F(RewardScreens, MoneyPopUpOpenedTwiceClosesAtTheSecondStepAndFliesTwice) {
    GameData& data = GameData::Get();
    auto& node = Screen<ShowMoneyNode>();
    node.Show(1000);
    EXPECT_EQ(node.rewardLabel->text, "+$0.10");
    Run(1.0);
    node.Show(3000);
    EXPECT_EQ(node.rewardLabel->text, "+$0.30");
    Run(0.6);  // the first step: still open, one burst
    EXPECT_TRUE(node.IsShow());
    EXPECT_EQ(node.showCount, 1);
    Run(1.0);  // the second step
    EXPECT_FALSE(node.IsShow());
    EXPECT_EQ(node.showCount, 0);
    Run(2.0);
    // Showing is not paying: the grants were credited by whoever made them.
    EXPECT_FLOAT_EQ(data.CashCount.Value(), 0.0f);
    EXPECT_EQ(data.AllCashCount.Value(), 0);
}

TEST_F(RewardScreens, CoinBurstSendsTenCoinsThatOnlyAnimateAndGoBackToThePool) {
    GameData& data = GameData::Get();
    bar->Show(500);
    int flying = 0;
    // Coins that are back in the pool stay as inactive children, so the active ones are counted
    // rather than the children.
    for (engine::GameObject* coin : bar->parent->Children()) flying += coin->ActiveSelf();
    EXPECT_EQ(flying, FlyMoneyBar::PathCount);
    Run(FlyMoneyBar::CreditDelay + 0.05);
    EXPECT_FLOAT_EQ(data.CashCount.Value(), 0.0f) << "the coins never credit";
    EXPECT_EQ(data.AllCashCount.Value(), 0);
    flying = 0;
    for (engine::GameObject* coin : bar->parent->Children()) flying += coin->ActiveSelf();
    EXPECT_EQ(flying, 0) << "every coin went back to the pool";
}

TEST_F(RewardScreens, AMoneyLinesCoinsLeaveOneAfterAnotherAndGoBackToThePool) {
    // The line coins fly on this layer, so it has to exist before FlyLineCoins is called. It
    // starts without coins, which lets the test count them by its active children.
    auto* layer =
        engine::ui::Build(canvas->Owner(), engine::ui::Box("EffectLayout").Stretch().With<EffectLayout>());
    auto active = [layer] {
        int n = 0;
        for (engine::GameObject* coin : layer->Children()) n += coin->ActiveSelf();
        return n;
    };
    bar->FlyLineCoins({{100, 100}, {200, 200}, {300, 300}}, 1);
    EXPECT_EQ(active(), 0) << "hidden until each one's turn";
    // The times bracket the stagger: two of the three coins are out at 0.07 s, the third by 0.17
    // s, and at 1.47 s they have all landed. A change to the delay between coins shifts these
    // counts.
    Run(0.07);
    EXPECT_EQ(active(), 2);
    Run(0.1);
    EXPECT_EQ(active(), 3);
    Run(1.3);
    EXPECT_EQ(active(), 0) << "every coin went back to the pool";
}

}  // namespace

namespace {

using namespace game;

// Covers the bubble that drifts beside the board and offers a gift for an ad. Tests start on level
// 2, where it stands still, and raise PassCount to 3 when they need it to move.
class OnlineBubble : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        scene().Create("CountdownManager")->AddComponent<CountdownManager>();
        GameData::Get().PassCount = level;
    }
    // Steps two frames before handing the bubble over, so that it has been through its first
    // updates when a test reads its position as the starting point.
    UIPathFollower* Make() {
        UIPathFollower* f = UIPathFollower::Create(canvas->Owner());
        Frames(2);
        return f;
    }
    int level = 2;
};

// In a wide window the withdrawal marquee shows only inside the 9:16 play column.
TEST_F(OnlineBubble, TheMarqueeRunsInsideThePlayColumnOfAWideWindow) {
    rig.engine.SetWindowSize(1920, 1080);
    BottomBar* bar = BottomBar::Create(canvas->Owner());
    Frames(2);
    auto* rect = bar->dmNode->GetComponent<engine::ui::RectTransform>();
    const engine::ui::RectClip* clip = bar->dmNode->GetComponentInParent<engine::ui::RectClip>();
    // The column is 1080 canvas units wide. In this window a 9:16 column is 1080 * 9 / 16 = 607.5
    // pixels, running from 656.25 to 1263.75.
    const float column = 1080 * canvas->ScaleFactor();
    const float left = (1920 - column) / 2, right = (1920 + column) / 2;
    for (int step = 0; step < 12; ++step) {
        engine::Rect shown = rect->ScreenRect();
        // The marquee's own rectangle may reach past the column as it scrolls; what counts is the
        // part its clip leaves visible. The two are intersected horizontally, and the width is
        // held at 0 when they do not meet, which the check below then skips.
        if (clip) {
            const engine::Rect c = clip->ScreenRect();
            const float x0 = std::max(shown.x, c.x), x1 = std::min(shown.x + shown.w, c.x + c.w);
            shown = {x0, shown.y, std::max(0.0f, x1 - x0), shown.h};
        }
        if (shown.w > 0) {
            EXPECT_GE(shown.x, left - 0.5f) << "at step " << step;
            EXPECT_LE(shown.x + shown.w, right + 0.5f) << "at step " << step;
        }
        Run(0.5);
    }
}

TEST_F(OnlineBubble, StaysStillOnLevel2AndRunsFromLevel3) {
    UIPathFollower* f = Make();
    const engine::Vec3 start = f->Owner()->Position();
    Run(2);
    EXPECT_EQ(f->Owner()->Position(), start);
    EXPECT_FALSE(f->Running());
    // The level changes while the bubble already exists, so it must notice this by itself and
    // start without being created again.
    GameData::Get().PassCount = 3;
    Run(2);
    EXPECT_TRUE(f->Running());
    EXPECT_NE(f->Owner()->Position(), start);
}

TEST_F(OnlineBubble, TappedOnLevel2ItComesBackAfterItsCoolTimeAndStaysStill) {
    UIPathFollower* f = Make();
    const engine::Vec3 start = f->Owner()->Position();
    f->BtnOnClick();
    EXPECT_FALSE(f->Owner()->ActiveSelf());
    // Just past the 25-second cool time. The bubble must return on level 2 as well, but to exactly
    // its starting point and without moving.
    Run(25.2);
    EXPECT_TRUE(f->Owner()->ActiveSelf());
    EXPECT_FALSE(f->Running());
    EXPECT_EQ(f->Owner()->Position(), start);
    GameData::Get().PassCount = 3;
    Run(1);
    EXPECT_TRUE(f->Running()) << "level 3 starts it as before";
}

TEST_F(OnlineBubble, ATapHidesItOffersTheGiftForAnAdAndItComesBackAfterItsCoolTime) {
    GameData::Get().PassCount = 3;  // balance 0: a level's reward is 135000 to 194999
    UIPathFollower* f = Make();
    const engine::Vec3 start = f->Owner()->Position();
    Run(1);
    f->BtnOnClick();
    EXPECT_FALSE(f->Owner()->ActiveSelf());
    EXPECT_EQ(GameData::Get().AdSource, AdSource::OnlineRewaard);
    // Owed from the tap: a restart before the ad answers still pays it.
    EXPECT_GE(Wallet::Pending(UIPathFollower::OnlineReason), 135000 * 3 / 2);
    EXPECT_LE(Wallet::Pending(UIPathFollower::OnlineReason), 194999 * 3 / 2);
    EXPECT_TRUE(JsbScriptSDK::IsShowAd()) << "a rewarded ad was asked for";
    // 24.9 s and 25.05 s after the tap bracket the cool time from both sides.
    Run(24.9);
    EXPECT_FALSE(f->Owner()->ActiveSelf());
    Run(0.15);
    EXPECT_TRUE(f->Owner()->ActiveSelf());
    EXPECT_TRUE(f->Running());
    // The bubble is already drifting again when it is measured, so its height is compared with
    // some slack instead of exactly.
    EXPECT_NEAR(f->Owner()->Position().y, start.y, 60) << "back at its start";
}

TEST_F(OnlineBubble, OnAWideWindowItDriftsBesideTheBoardNotInTheSideBand) {
    rig.engine.SetWindowSize(1920, 1080);
    GameData::Get().PassCount = 3;
    UIPathFollower* f = Make();
    Run(0.5);
    ASSERT_TRUE(f->Running());
    auto* rect = f->Owner()->GetComponent<engine::ui::RectTransform>();
    // The 9:16 play column in the middle of the window.
    const float column = 1080 * canvas->ScaleFactor();
    const float left = (1920 - column) / 2, right = (1920 + column) / 2;
    for (int step = 0; step < 8; ++step) {
        const engine::Rect r = rect->ScreenRect();
        EXPECT_GE(r.x, left) << "at step " << step;
        EXPECT_LE(r.x + r.w, right) << "at step " << step;
        Run(1);
    }
}

// The bubble's lane over a table of boards in the 1080-wide column: wherever it drifts, at any
// point of its path, its whole footprint stays inside the column and the free band and off the
// board's lines; a board as wide as the column and as tall as the band leaves it no room.
TEST(BubbleLanes, TheBubbleDriftsInAMarginOffTheBoardOrNotAtAll) {
    struct Case {
        const char* what;
        engine::Rect board;
        bool shown;
        bool down;  // down a side, else across a band above or below
    };
    // The free band runs from 330 to 1520. A side margin of 110 is too narrow (board from 110 to
    // 970) while 190 is enough for a smaller bubble. A board from 450 to 1510 leaves 120 above it,
    // enough for a lane across. The last board has 500 free on its left and 20 on its right, so
    // only the left can hold the lane.
    const Case cases[] = {
        {"filling the whole band", {40, 340, 1000, 1180}, false, false},
        {"as wide as the column, a little shorter", {52, 450, 977, 1060}, true, false},
        {"as wide as the column, flat", {40, 760, 1000, 560}, true, false},
        {"as wide as the column, at the top", {40, 340, 1000, 700}, true, false},
        {"nearly as wide, the whole band tall", {110, 340, 860, 1180}, false, false},
        {"narrow enough for a smaller bubble", {190, 340, 700, 1180}, true, true},
        {"narrow", {240, 450, 600, 1060}, true, true},
        {"off to the right", {500, 450, 560, 1060}, true, true},
    };
    for (const Case& c : cases) {
        BubbleSpace space;
        space.ColumnWidth = 1080;
        space.Top = 330;
        space.Bottom = 1520;
        space.Board = c.board;
        const BubbleLane lane = PlaceBubble(space);
        EXPECT_EQ(lane.Shown, c.shown) << c.what;
        if (!lane.Shown) continue;
        EXPECT_GE(lane.Scale, UIPathFollower::MinScale) << c.what;
        EXPECT_LE(lane.Scale, 1.f) << c.what;
        ASSERT_GE(lane.Path.size(), 2u) << c.what;
        // Path points are the bubble's centre, so half the scaled footprint is added on each side
        // to get the area it covers.
        const engine::Vec2 half = UIPathFollower::Footprint * (lane.Scale / 2);
        bool down = false;
        for (size_t i = 0; i < lane.Path.size(); ++i) {
            const engine::Vec2 p = lane.Path[i];
            const float x0 = p.x - half.x, x1 = p.x + half.x, y0 = p.y - half.y, y1 = p.y + half.y;
            EXPECT_GE(x0, 0) << c.what << " point " << i;
            EXPECT_LE(x1, space.ColumnWidth) << c.what << " point " << i;
            EXPECT_GE(y0, space.Top) << c.what << " point " << i;
            EXPECT_LE(y1, space.Bottom) << c.what << " point " << i;
            const engine::Rect& b = c.board;
            // The comparisons are strict, so a bubble whose edge just touches the board does not
            // count as overlapping.
            const bool overlaps = x0 < b.x + b.w && x1 > b.x && y0 < b.y + b.h && y1 > b.y;
            EXPECT_FALSE(overlaps) << c.what << " point " << i << " at " << p.x << ", " << p.y;
            // A lane across keeps its height, so a point more than one unit above or below the
            // first marks the lane as running down a side.
            down = down || std::abs(p.y - lane.Path[0].y) > 1;
        }
        EXPECT_EQ(down, c.down) << c.what;
    }
}

// The bubble's label in every language, the pseudo-language's longer texts included, fits its
// pill at the smallest size best fit may take (two lines where it must), so it never runs past
// the column's edge.
TEST_F(OnlineBubble, ItsLabelFitsInEveryLanguage) {
    // Supplies nothing but the language, which the loop changes between rounds, so the texts are
    // chosen the way a real profile would choose them.
    struct Profile final : IUserProfileSource {
        std::string language;
        std::optional<UserProfile> GetUserInfo() override {
            UserProfile p;
            p.Language = language;
            return p;
        }
    } profile;
    // A little wider than the game's font on average: a fit here has room to spare.
    engine::render::FixedTextMetrics metrics(0.55f);
    std::vector<std::string_view> languages(StringKey::Languages.begin(), StringKey::Languages.end());
    languages.push_back(StringKey::PseudoLanguage);
    rig.engine.SetWindowSize(1080, 1920);
    UIPathFollower* f = Make();
    for (std::string_view language : languages) {
        // The order matters: old data is dropped, the source is put in place, and SetData then
        // loads with it. The frame after that gives the existing bubble, made once before the
        // loop, time to take on the new text.
        GameData::Reset();
        profile.language = std::string(language);
        GameData::SetProfileSource(&profile);
        GameData::SetData();
        Frames(1);
        engine::screens::ScreenCheckOptions options;
        options.Language = language;
        std::string found;
        // Gathers the findings for a language into one string, so a failure lists them together
        // with their paths.
        for (const auto& p : engine::screens::CheckTree(f->Owner(), metrics, options))
            found += "  " + p.Path + ": " + p.What + "\n";
        EXPECT_EQ(found, "") << language;
    }
    // The profile is a local of this test and is registered by address, so it must be taken out
    // before it goes out of scope.
    GameData::SetProfileSource(nullptr);
}

}  // namespace
