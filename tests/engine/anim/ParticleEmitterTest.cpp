/*
 * Checks how particles are born, move, die and are drawn, both on a canvas and in the world. Time
 * passes in two ways: Seconds steps the whole engine, while Effect.Simulate advances one effect
 * directly, without the frame loop. Drawing is tested by collecting the scene into a DrawList and
 * reading the commands, with no renderer involved. Most tests set minimum and maximum to the same
 * value, so that chance does not affect the numbers.
 */
#include "engine/anim/ParticleEmitter.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderCollector.h"

using namespace engine;

namespace {

// The clock is declared before the systems built with it, and the emitter hangs under the canvas
// so that it is drawn in canvas units. The destructor clears the scene while the engine and the
// other systems still exist.
struct EmitterFixture : ::testing::Test {
    Clock clock;
    Timers timers;
    Routines routines{&clock};
    Tweens tweens{&clock};
    Scene scene;
    Engine engine{clock, timers, scene, routines, tweens};
    ui::Canvas* canvas = scene.Create("Canvas")->AddComponent<ui::Canvas>();
    ParticleEmitter* emitter = scene.Create("Sparks", canvas->Owner())->AddComponent<ParticleEmitter>();

    ~EmitterFixture() override { scene.Clear(); }
    // The small slack keeps rounding in the running sum from adding a step: 0.5 s is 30 steps,
    // even if the sum ends just below 0.5.
    void Seconds(double s) {
        for (double t = 0; t + 1e-9 < s; t += 1.0 / 60) engine.Step(1.0 / 60);
    }
};

}  // namespace

TEST_F(EmitterFixture, BurstRateStopAndClear) {
    // A burst is there as soon as Play returns, cut to the pool size: 100 asked with room for 30
    // gives 30. A rate starts from nothing and gives 40 * 0.5 = 20 after half a second.
    struct Case {
        const char* what;
        int burst, max;
        float rate;
        bool loop;
        size_t atStart, afterHalfSecond;
    };
    // Lifetimes are exactly 1 s, so nothing dies in the first half second.
    for (Case c :
         {Case{"burst", 20, 64, 0, false, 20, 20}, Case{"burst beyond the pool", 100, 30, 0, false, 30, 30},
          Case{"rate", 0, 64, 40, true, 0, 20}}) {
        SCOPED_TRACE(c.what);
        // The emitter is shared by all cases, so what the last one left is stopped and removed
        // before the settings change.
        emitter->Stop();
        emitter->Clear();
        emitter->Effect.Settings.Burst = c.burst;
        emitter->Effect.Settings.MaxParticles = c.max;
        emitter->Effect.Settings.Rate = c.rate;
        emitter->Effect.Settings.Loop = c.loop;
        emitter->Effect.Settings.LifetimeMin = emitter->Effect.Settings.LifetimeMax = 1;
        emitter->Play();
        EXPECT_EQ(emitter->ParticleCount(), c.atStart);
        Seconds(0.5);
        // One particle of slack, because a birth due right at the half second may fall on either
        // side of it.
        EXPECT_NEAR(static_cast<double>(emitter->ParticleCount()), static_cast<double>(c.afterHalfSecond), 1);
        // Stopped: the live ones finish, none are born.
        size_t before = emitter->ParticleCount();
        emitter->Stop();
        Seconds(0.6);
        // At 0.6 s after Stop a burst is 1.1 s old and gone, but the youngest of the rate case may
        // still live, so only growth is ruled out. Another 0.5 s takes those past their 1 s too.
        EXPECT_LE(emitter->ParticleCount(), before);
        Seconds(0.5);
        EXPECT_EQ(emitter->ParticleCount(), 0u);
        EXPECT_FALSE(emitter->IsAlive());
    }
    emitter->Effect.Settings.Rate = 0;
    emitter->Effect.Settings.Burst = 10;
    emitter->Play();
    // Clear removes live particles at once, where Stop lets them finish.
    emitter->Clear();
    EXPECT_EQ(emitter->ParticleCount(), 0u);
}

TEST_F(EmitterFixture, ParticlesFlyUnderGravityAndReplayTheSame) {
    // A reference, so the changes further down reach the same emitter.
    ParticleSettings& s = emitter->Effect.Settings;
    s.Burst = 8;
    s.Direction = 90;
    s.Spread = 0;
    s.SpeedMin = s.SpeedMax = 600;
    s.Gravity = {0, -1200};
    s.LifetimeMin = s.LifetimeMax = 2;
    emitter->Play();
    emitter->Effect.Simulate(0.5);
    // Straight up at 600 under 1200 down: the top of the arc, 150 up, at 0.5 s.
    for (const auto& p : emitter->Effect.Particles()) {
        EXPECT_NEAR(p.Position.x, 0, 1e-3);
        // Exact motion gives 600 * 0.5 - 1200 * 0.5 * 0.5 / 2 = 150. The margin of 6 leaves room
        // for motion added up in steps: at 1/60 s, moving with the already updated speed would be
        // 5 off. The speed, 600 - 1200 * 0.5 = 0, has no such error and is held tighter.
        EXPECT_NEAR(p.Position.y, 150, 6);
        EXPECT_NEAR(p.Velocity.y, 0, 1e-2);
    }

    s.Spread = 360;
    s.Gravity = {0, 0};
    emitter->Clear();
    emitter->Play();
    emitter->Effect.Simulate(0.3);
    // A copy, since the same effect is cleared and played again below.
    auto first = emitter->Effect.Particles();
    emitter->Clear();
    emitter->Play();
    emitter->Effect.Simulate(0.3);
    ASSERT_EQ(first.size(), emitter->Effect.Particles().size());
    bool spread = false;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_FLOAT_EQ(first[i].Position.x, emitter->Effect.Particles()[i].Position.x);
        EXPECT_FLOAT_EQ(first[i].Position.y, emitter->Effect.Particles()[i].Position.y);
        // Guards the comparison above: if all particles flew the same way, two runs would match
        // without the random directions being repeated.
        spread = spread || std::abs(first[i].Position.x - first[0].Position.x) > 10;
    }
    EXPECT_TRUE(spread);

    // Speed 0 holds them in the frame loop.
    emitter->Speed = 0;
    // The particles are where Simulate left them, the same as in the copy, so any movement in
    // these 30 frames would show.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(first[0].Position.x, emitter->Effect.Particles()[0].Position.x);
}

TEST_F(EmitterFixture, DrawsOneShapeOrSpritePerParticleWithColourAndSizeOverLife) {
    auto* rt = emitter->Owner()->GetComponent<ui::RectTransform>();
    // At half a pixel per unit this is 50 right and 100 up from the middle of the picture at 270,
    // 480. Pixel y grows downwards, hence 480 - 100.
    rt->SetAnchoredPosition({100, 200});
    ParticleSettings& s = emitter->Effect.Settings;
    s.Burst = 5;
    // Without speed or gravity all five stay on the emitter, so one expected centre fits each of
    // them.
    s.SpeedMin = s.SpeedMax = 0;
    s.Gravity = {0, 0};
    s.SizeVariation = 0;
    s.LifetimeMin = s.LifetimeMax = 1;
    s.StartSize = 40;
    s.EndSize = 0;
    s.StartColor = {1, 0, 0, 1};
    s.EndColor = {0, 0, 1, 0};
    s.Shape = render::ShapeKind::Star;
    emitter->Play();
    emitter->Effect.Simulate(0.5);

    render::DrawList list;
    list.Width = 540;  // half the reference size: canvas units are half a pixel
    list.Height = 960;
    render::RenderCollector collector;
    collector.Collect(scene, list);
    int shapes = 0;
    for (const auto& item : list.Items()) {
        ASSERT_EQ(item.kind, render::Kind::Shape);
        const render::ShapeCmd& cmd = list.Shape(item.index);
        EXPECT_EQ(cmd.kind, render::ShapeKind::Star);
        EXPECT_NEAR(cmd.center.x, 270 + 50, 1e-3);
        EXPECT_NEAR(cmd.center.y, 480 - 100, 1e-3);
        EXPECT_NEAR(cmd.size.x, 10, 1e-3);  // 20 units at half life, half a pixel each
        // Halfway from red to transparent blue: red falls from 1 to 0.5, and alpha does the same.
        EXPECT_NEAR(cmd.color.r, 0.5f, 1e-3);
        EXPECT_NEAR(cmd.color.a, 0.5f, 1e-3);
        ++shapes;
    }
    EXPECT_EQ(shapes, 5);

    s.Sprite = "Sprites/Coin";
    collector.Collect(scene, list);
    // Five and not ten: collecting into a used list replaces its items. Naming a sprite is enough
    // to switch the particles already alive from shapes to sprites.
    ASSERT_EQ(list.Items().size(), 5u);
    for (const auto& item : list.Items()) {
        ASSERT_EQ(item.kind, render::Kind::Sprite);
        EXPECT_EQ(list.String(list.Sprite(item.index).sprite), "Sprites/Coin");
    }
}

TEST_F(EmitterFixture, InTheWorldParticlesGoThroughTheCamera) {
    // Leaves the world effect as the only one that can add to the list.
    emitter->Owner()->SetActive(false);
    auto* camera = scene.Create("Main Camera")->AddComponent<render::Camera>();
    // Size is half the visible height, so 1920 px cover 20 units, 96 px each.
    camera->Size = 10;  // 96 px per unit on 1080 x 1920
    auto* fx = scene.Create("Good")->AddComponent<ParticleRenderer>();
    fx->Owner()->SetLocalPosition({2, 1, 0});
    ParticleSettings& s = fx->Effect.Settings;
    s.Burst = 3;
    s.SpeedMin = s.SpeedMax = 1;
    s.Direction = 0;
    s.Spread = 0;
    s.Gravity = {0, 0};
    s.SizeVariation = 0;
    s.StartSize = s.EndSize = 0.5f;
    fx->Play();
    Seconds(0.5);  // half a unit to the right

    // Keeps its default size; the expected pixels below are for 1080 x 1920, whose middle is 540,
    // 960.
    render::DrawList list;
    render::RenderCollector collector;
    collector.Collect(scene, list);
    ASSERT_EQ(list.Items().size(), 3u);
    // All three start together with the same speed, direction and size, so the first stands for
    // the rest.
    const render::ShapeCmd& cmd = list.Shape(list.Items()[0].index);
    // The effect sits at x = 2 and the particle has flown 1 * 0.5 further, so it is 2.5 units or
    // 240 px right of the middle, at 780. The margin of 2 px allows for the frame steps.
    EXPECT_NEAR(cmd.center.x, 540 + 2.5f * 96, 2);
    EXPECT_NEAR(cmd.center.y, 960 - 1 * 96, 1e-2);
    EXPECT_NEAR(cmd.size.x, 48, 1e-2);
}
