/*
 * Tests the short tip messages: how far apart they must be, how one moves and fades, and how it
 * returns to its pool. The fixture puts a pool manager and a tips layout in the scene, and
 * UIBase::ShowTips finds the layout by itself. A visible tip is an active child of the layout; a
 * finished one is inactive and back under the pool manager.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/PoolManger.h"
#include "game/ui/TipsLayout.h"
#include "game/ui/TipsNode.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using game::UIBase;

class ShowTipsTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        pools = scene().Create("PoolManger")->AddComponent<game::PoolManger>();
        layout = Ui("TipsLayout")->AddComponent<game::TipsLayout>();
        Run(3);  // the first tip may only come 2 s after the start of the game clock
    }
    int ShownTips() const {
        int n = 0;
        for (auto* child : layout->Owner()->Children()) n += child->ActiveSelf();
        return n;
    }
    game::PoolManger* pools = nullptr;
    game::TipsLayout* layout = nullptr;
};

TEST_F(ShowTipsTest, PoolsStartWithTheirCounts) {
    EXPECT_EQ(pools->MoneyPrefabPool().Available(), game::PoolManger::MoneyCount);
    EXPECT_EQ(pools->TipsPrefabPool().Available(), 2u);
    EXPECT_EQ(pools->AudioSourcePool().Available(), 2u);
    // Pins the number itself, since the check against MoneyCount above would follow any change to
    // the constant.
    EXPECT_EQ(game::PoolManger::MoneyCount, 10u);
}

TEST_F(ShowTipsTest, ATipWithinTwoSecondsOfTheLastIsDropped) {
    struct Case {
        double gap;
        int shown;
    };
    // The limit is inclusive: a second tip 1.9 s after the first is dropped, while one at exactly
    // 2.0 s is shown beside it.
    for (Case c : {Case{1.9, 1}, Case{2.0, 2}}) {
        SCOPED_TRACE(c.gap);
        UIBase::ShowTips("NoAdTips");
        clock().Advance(c.gap);
        UIBase::ShowTips("NoAdTips");
        EXPECT_EQ(ShownTips(), c.shown);
        Run(4.5);  // both back in the pool, and the next case starts clean
        EXPECT_EQ(ShownTips(), 0);
    }
}

TEST_F(ShowTipsTest, ATipPopsHoldsFloatsUpAndGoesBackToThePool) {
    UIBase::ShowTips("NoAdTips");
    ASSERT_EQ(layout->Owner()->ChildCount(), 1u);
    engine::GameObject* tip = layout->Owner()->Child(0);
    auto* node = tip->GetComponent<game::TipsNode>();
    EXPECT_EQ(node->des->text, game::StringKey::GetWord("NoAdTips"));
    EXPECT_NE(node->des->text, "NoAdTips");  // localised, not the key
    EXPECT_FLOAT_EQ(tip->LocalScale().x, 0);
    float startY = tip->LocalPosition().y;
    // The checkpoints add up to 0.3 s (full size), 1.5 s (still at its starting height), 1.95 s
    // (risen and nearly transparent, yet active) and 2.05 s (back in the pool).
    Run(0.3);
    EXPECT_NEAR(tip->LocalScale().x, 1, 1e-4);
    Run(1.2);
    EXPECT_NEAR(tip->LocalPosition().y, startY, 1e-3);
    Run(0.45);
    EXPECT_GT(tip->LocalPosition().y, startY + 20);
    EXPECT_LT(tip->GetComponent<engine::ui::CanvasGroup>()->Alpha, 0.2f);
    EXPECT_TRUE(tip->ActiveSelf());
    Run(0.1);
    EXPECT_FALSE(tip->ActiveSelf());
    EXPECT_EQ(tip->Parent(), pools->Owner());
    EXPECT_EQ(pools->TipsPrefabPool().Available(), 2u);
}

TEST_F(ShowTipsTest, WithoutALayoutTheTipIsReportedNotShown) {
    layout->Owner()->Destroy();
    // The frame lets the destruction take effect before ShowTips looks for a layout.
    Frames(1);
    UIBase::ShowTips("NoAdTips");
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "UI of type TipsLayout not found."));
}

}  // namespace
