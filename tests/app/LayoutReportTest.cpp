// The layout report scripts click a real window by: a screen's buttons are written where they
// rest, not where its opening animation has them, and a closing pop-up is announced gone only
// once it stops covering what lies below.
#include "app/LayoutReport.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClips.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/UINode.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

class OfferNode : public game::UINode {};

struct Lines : engine::IMarkerSink {
    std::vector<std::string> events;
    void WriteLine(std::string_view line) override { events.emplace_back(line); }
    bool Has(const std::string& line) const {
        return std::find(events.begin(), events.end(), line) != events.end();
    }
};

class LayoutReportTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        file = dir / "layout.jsonl";
        ASSERT_FALSE(report.Open(file, &sink).has_value());
        auto* root = Ui("OfferNode");
        auto* node = Ui("Node", root);
        auto* buttonObj = Ui("okBtn", node);
        buttonObj->AddComponent<engine::ui::Image>();
        buttonObj->AddComponent<engine::ui::Button>();
        okRect = buttonObj->GetComponent<engine::ui::RectTransform>();
        // Off the centre, so a pop's scale about the centre moves it.
        okRect->SetSizeDelta({200, 100});
        okRect->SetAnchoredPosition({300, -400});
        screen = root->AddComponent<OfferNode>();
    }
    // One step of the game as the window runs it: the step, then the report.
    void Step() {
        rig.engine.Step(1.0 / 60);
        report.AfterStep();
    }
    // Steps until the marker has the line; the game time it took.
    double StepUntil(const std::string& line, double limit = 10) {
        const double start = clock().Time();
        while (!sink.Has(line) && clock().Time() - start < limit) Step();
        EXPECT_TRUE(sink.Has(line)) << line;
        return clock().Time() - start;
    }
    nlohmann::json LastReport() {
        std::ifstream in(file);
        std::string line, last;
        while (std::getline(in, line)) last = line;
        return nlohmann::json::parse(last);
    }

    // Declared first, so it goes last: the report hands the marker back to the sink as it goes.
    struct ClearMarker {
        ~ClearMarker() { engine::SetMarkerSink(nullptr); }
    } clearMarker;
    Lines sink;
    app::LayoutReport report;
    std::filesystem::path file;
    OfferNode* screen = nullptr;
    engine::ui::RectTransform* okRect = nullptr;
};

TEST_F(LayoutReportTest, APopIsReportedWhereItsButtonsRestOnceItStops) {
    screen->Open(game::ShowType::Pop, true);
    report.AfterStep();  // the step that opened it
    const engine::Vec2 opening = okRect->ScreenCenter();
    EXPECT_FALSE(sink.Has("screen_ready OfferNode"));

    const double took = StepUntil("screen_ready OfferNode");
    EXPECT_GE(took, 0.3 - 1e-6);  // the pop: 0.2 s out, 0.1 s back
    EXPECT_LT(took, 0.4);
    const engine::Vec2 rest = okRect->ScreenCenter();
    ASSERT_GT((rest - opening).Length(), 20) << "the fixture's button must move while the screen pops";

    const nlohmann::json j = LastReport();
    EXPECT_EQ(j["event"], "screen_ready");
    EXPECT_EQ(j["screen"], "OfferNode");
    ASSERT_EQ(j["buttons"].size(), 1u) << j.dump();
    const nlohmann::json& ok = j["buttons"][0];
    EXPECT_EQ(ok["name"], "okBtn");
    EXPECT_TRUE(ok["interactable"].get<bool>());
    EXPECT_NEAR(ok["x"].get<int>(), rest.x, 1);
    EXPECT_NEAR(ok["y"].get<int>(), rest.y, 1);
    // The marker line comes after the report, so a script waiting on it finds the layout there.
    EXPECT_EQ(sink.events.front(), "screen_open OfferNode");
    EXPECT_EQ(sink.events.back(), "screen_ready OfferNode");
}

TEST_F(LayoutReportTest, AClosingPopIsGoneOnlyWhenItsContentAndMaskAreHidden) {
    screen->Open(game::ShowType::Pop, true);
    StepUntil("screen_ready OfferNode");
    screen->Close();
    report.AfterStep();
    EXPECT_TRUE(sink.Has("screen_close OfferNode"));
    while (!sink.Has("screen_gone OfferNode") && clock().Time() < 10) {
        // Until it is announced, the content or the dark mask still catches taps.
        EXPECT_TRUE(screen->ContentNode()->ActiveSelf() || screen->MaskNode()->ActiveSelf());
        Step();
    }
    ASSERT_TRUE(sink.Has("screen_gone OfferNode"));
    EXPECT_FALSE(screen->ContentNode()->ActiveSelf());
    EXPECT_FALSE(screen->MaskNode()->ActiveSelf());
}

TEST_F(LayoutReportTest, AScreenThatNeverStopsMovingIsReportedAfterTheLimit) {
    screen->Open(game::ShowType::None, false);
    rig.tweens.Scale(screen->ContentNode(), 1.05f, 0.5).SetLoops(-1, engine::LoopType::Yoyo);
    const double took = StepUntil("screen_ready OfferNode");
    EXPECT_GE(took, app::LayoutReport::kSettleLimit);
    EXPECT_LT(took, app::LayoutReport::kSettleLimit + 0.1);
    EXPECT_EQ(LastReport()["buttons"].size(), 1u);
}

// A screen's own animation clip (the result card growing from 0.8) moves its buttons as a
// tween would: they are reported where the clip leaves them. A clip that never ends (a pointing
// finger) does not hold the report back.
TEST_F(LayoutReportTest, AScreenIsReportedOnceItsAnimationClipHasEnded) {
    engine::AnimationClips::Register("LayoutReportCard", [](engine::ClipContext& c) {
        c.Root->SetLocalScale({0.8f, 0.8f});
        c.Seq.Append(c.Tw.Scale(c.Root, 1.f, 0.35));
    });
    engine::AnimationClips::Register("LayoutReportPointer", [](engine::ClipContext& c) {
        c.Seq.Append(c.Tw.Scale(c.Root, 1.1f, 0.2)).SetLoops(-1);
    });
    engine::GameObject* content = screen->ContentNode();
    auto* card = content->AddComponent<engine::Animator>();
    auto* pointer = Ui("pointer", content)->AddComponent<engine::Animator>();
    screen->Open(game::ShowType::None, false);
    card->Play("LayoutReportCard");
    pointer->Play("LayoutReportPointer");
    report.AfterStep();
    const double took = StepUntil("screen_ready OfferNode");
    EXPECT_GE(took, 0.35 - 1e-6);
    EXPECT_LT(took, 0.5);
    ASSERT_EQ(LastReport()["buttons"].size(), 1u);
    EXPECT_NEAR(LastReport()["buttons"][0]["y"].get<int>(), okRect->ScreenCenter().y, 1);
    EXPECT_NEAR(LastReport()["buttons"][0]["x"].get<int>(), okRect->ScreenCenter().x, 1);
}

}  // namespace
