/*
 * Drives the tween shortcuts for rectangles, scale, fill and camera size through simulated time
 * and compares what the components hold at chosen moments. The first test is table-driven: a row
 * puts its value at 10, starts a one-second tween to 30, and is sampled midway and past the end,
 * first absolute, then relative. The second kills, pauses and destroys to see which tweens go and
 * which stay. Both depend on what a tween is filed under: the object for rectangle and scale
 * tweens, the component itself for fill and camera size.
 */
#include "engine/tween/UiTweens.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineRig.h"

using namespace engine;

namespace {

struct UiTweenFixture : ::testing::Test {
    // Members initialise in declaration order, so the rig must come before the object, and the
    // object before its components.
    testsupport::EngineRig rig;
    GameObject* o = rig.scene.Create("o");
    ui::RectTransform* rect = o->AddComponent<ui::RectTransform>();
    ui::Image* image = o->AddComponent<ui::Image>();
    render::Camera* camera = o->AddComponent<render::Camera>();
};

}  // namespace

TEST_F(UiTweenFixture, EachShortcutMovesItsValueFromWhereItStartsAbsoluteOrRelative) {
    struct Case {
        const char* name;
        std::function<void()> reset;  // start value 10 (x, y, size, scale...)
        std::function<Tween(float end, bool rel)> make;
        std::function<float()> read;
        const Object* target;
    } cases[] = {
        {"anchored x",
         [&] {
             // The other axis starts at 7 and x at 10, so a tween that drove y instead would leave
             // the value read here unmoved.
             rect->SetAnchoredPosition({10, 7});
         },
         [&](float e, bool r) { return AnchorPosXTo(rig.tweens, rect, e, 1, r); },
         [&] { return rect->AnchoredPosition().x; }, o},
        {"anchored y",
         [&] {
             rect->SetAnchoredPosition({7, 10});
         },
         [&](float e, bool r) { return AnchorPosYTo(rig.tweens, rect, e, 1, r); },
         [&] { return rect->AnchoredPosition().y; }, o},
        {"anchored xy",
         [&] {
             rect->SetAnchoredPosition({10, 10});
         },
         [&](float e, bool r) {
             return AnchorPosTo(rig.tweens, rect, {e, e}, 1, r);
         },
         [&] { return rect->AnchoredPosition().y; }, o},
        {"size delta",
         [&] {
             rect->SetSizeDelta({10, 10});
         },
         [&](float e, bool r) {
             // Width and height get different ends, 30 and 90 when absolute, so swapping them
             // would show in the width.
             return SizeDeltaTo(rig.tweens, rect, {e, 3 * e}, 1, r);
         },
         [&] { return rect->SizeDelta().x; }, o},
        {"scale x",
         [&] {
             o->SetLocalScale({10, 2});
         },
         [&](float e, bool r) { return ScaleXTo(rig.tweens, o, e, 1, r); }, [&] { return o->LocalScale().x; },
         o},
        {"fill", [&] { image->FillAmount = 10; },
         [&](float e, bool r) { return FillAmountTo(rig.tweens, image, e, 1, r); },
         [&] { return image->FillAmount; }, image},
        {"camera size", [&] { camera->Size = 10; },
         [&](float e, bool r) { return CameraSizeTo(rig.tweens, camera, e, 1, r); },
         [&] { return camera->Size; }, camera},
    };
    for (const auto& c : cases) {
        for (bool relative : {false, true}) {
            // The absolute pass leaves the value at 30; without a reset the relative one would end
            // at 60, not 40.
            c.reset();
            c.make(30, relative).SetEase(Ease::Linear);
            EXPECT_TRUE(IsTweening(rig.tweens, c.target)) << c.name;
            // Half the duration. One step moves 1 (absolute) or 1.5 (relative), so the tolerance
            // does not cover a whole missed step.
            rig.engine.Run(0.5, 0.05);
            // Absolute: 10 -> 30; relative: 10 -> 40.
            EXPECT_NEAR(c.read(), relative ? 25.f : 20.f, 0.7f) << c.name << (relative ? " relative" : "");
            // 0.5 + 0.6 passes the one-second length, so the value must stop on the end and not
            // overshoot.
            rig.engine.Run(0.6, 0.05);
            EXPECT_FLOAT_EQ(c.read(), relative ? 40.f : 30.f) << c.name;
            EXPECT_FALSE(IsTweening(rig.tweens, c.target)) << c.name << ": finished";
        }
    }
    // The y of an x tween and the height of a size tween stay where they were put.
    rect->SetAnchoredPosition({0, 5});
    AnchorPosXTo(rig.tweens, rect, 100, 0.2);
    SizeDeltaTo(rig.tweens, rect, {1, 2}, 0.2);
    rig.engine.Run(0.3, 0.05);
    EXPECT_EQ(rect->AnchoredPosition(), (Vec2{100, 5}));
    EXPECT_EQ(rect->SizeDelta(), (Vec2{1, 2}));
}

TEST_F(UiTweenFixture, KillingTheObjectStopsItsRectangleTweensAndDestroyingItEndsThem) {
    rect->SetAnchoredPosition({0, 0});
    AnchorPosTo(rig.tweens, rect, {100, 0}, 1);
    SizeDeltaTo(rig.tweens, rect, {300, 300}, 1);
    FillAmountTo(rig.tweens, image, 0, 1);
    rig.engine.Run(0.2, 0.05);
    EXPECT_EQ(rig.tweens.KillAll(o), 2) << "position and size move the object; the fill is the image's";
    EXPECT_FALSE(IsTweening(rig.tweens, o));
    EXPECT_TRUE(IsTweening(rig.tweens, image));
    Vec2 frozen = rect->AnchoredPosition();
    rig.engine.Run(0.3, 0.05);
    EXPECT_EQ(rect->AnchoredPosition(), frozen);

    // Paused counts as tweening; an object destroyed mid-tween takes its tweens along.
    rig.tweens.PauseAll(image);
    // The fill has run 0.5 of its 1 second, so it is unfinished, not merely uncollected.
    EXPECT_TRUE(IsTweening(rig.tweens, image));
    AnchorPosYTo(rig.tweens, rect, 50, 1);
    o->Destroy();
    rig.engine.Run(0.2, 0.05);  // ASan: nothing touches the freed components
    // Neither the paused fill nor the y tween, 0.2 into its second, had time to finish, so zero
    // means the destruction removed them.
    EXPECT_EQ(rig.tweens.ActiveCount(), 0u);
}
