/*
 * Fades and recolours components over engine steps and reads their fields back. The tweens are
 * aimed at components, not at the object, so three of them can run on one object and be killed one
 * by one. A tween must also cope with its component being destroyed while the object lives on.
 */
#include "engine/tween/ColorTweens.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineRig.h"

using namespace engine;

namespace {
struct ColorTweenFixture : ::testing::Test {
    testsupport::EngineRig rig;
    Scene& scene = rig.scene;
    Tweens& tweens = rig.tweens;
    Engine& engine = rig.engine;
};
}  // namespace

TEST_F(ColorTweenFixture, ColourAndFadeReachTheirEndsAndKillByComponent) {
    auto* o = scene.Create("o");
    auto* sprite = o->AddComponent<render::SpriteRenderer>();
    auto* group = o->AddComponent<ui::CanvasGroup>();
    auto* line = o->AddComponent<render::PolylineRenderer>();
    line->ColorGradient = render::Gradient::TwoColor({1, 0, 0, 1}, {0, 0, 1, 1});
    ColorTo(tweens, sprite, {0, 0, 0, 1}, 1.0).SetEase(Ease::Linear);
    FadeTo(tweens, group, 0.f, 1.0).SetEase(Ease::Linear);
    FadeTo(tweens, line, 0.f, 1.0).SetEase(Ease::Linear);

    // One 0.05 step moves a one-second linear tween by 0.05, so the 0.06 tolerances below allow
    // for a start one frame late.
    engine.Run(0.5, 0.05);
    EXPECT_NEAR(sprite->color.r, 0.5f, 0.06f);
    EXPECT_NEAR(group->Alpha, 0.5f, 0.06f);
    // Both fades run linearly to 0 over the same second, so they must agree far more closely than
    // either has to match 0.5.
    EXPECT_NEAR(line->ColorGradient->alphaKeys.back().alpha, group->Alpha, 1e-5f);
    EXPECT_EQ(line->ColorGradient->colorKeys[0].color, (Color{1, 0, 0, 1}))
        << "the rainbow keeps its colours";

    EXPECT_EQ(tweens.KillAll(group), 1) << "only the tween of that component";
    float frozen = group->Alpha;
    engine.Run(1.0, 0.05);
    EXPECT_EQ(group->Alpha, frozen);
    EXPECT_EQ(sprite->color, (Color{0, 0, 0, 1}));
}

TEST_F(ColorTweenFixture, ATweenOutlivingItsComponentDoesNothing) {
    auto* o = scene.Create("o");
    auto* image = o->AddComponent<ui::Image>();
    FadeTo(tweens, image, 0.f, 1.0);
    engine.Step(0.1);
    // Destroyed at 0.1 s of a one-second fade, so most of the tween is still to come.
    scene.Destroy(image);  // the object stays, the component goes
    engine.Step(0.1);
    engine.Run(1.0, 0.1);  // must not touch freed memory (ASan would say so)
    EXPECT_EQ(o->GetComponent<ui::Image>(), nullptr);
}
