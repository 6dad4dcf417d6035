// A steady frame (nothing created or destroyed) must not touch the heap: the phone build
// runs at 60 fps and allocation is where frame spikes come from.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/anim/AnimationClips.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderCollector.h"
#include "tests/support/AllocCounter.h"

using namespace engine;

namespace {

// Gives a frame known work: a count to check afterwards, a position change, and a flag for the
// routine to wait on.
struct Drifter : Component {
    int Frames = 0;
    bool Flag = false;
    void Update() override {
        ++Frames;
        Vec3 p = Owner()->LocalPosition();
        Owner()->SetLocalPosition({p.x + 0.01f, p.y, p.z});
        // True for one update in seven: after frames 7, 14, 21 and so on.
        Flag = Frames % 7 == 0;
    }
    // Goes through four kinds of wait in turn: scaled time, next frame, real time and a condition.
    // It has no end, so a started routine still counts as running when the test checks.
    Routine Blink() {
        while (true) {
            co_await WaitSeconds(0.05);
            Owner()->SetLayer(Owner()->Layer() ^ 1);
            co_await NextFrame();
            co_await WaitRealSeconds(0.02);
            co_await WaitUntil([this] { return Flag; });
        }
    }
};

}  // namespace

// Loads a scene with 200 moving objects, endless routines and looping tweens, lets ten steps do
// the first-time work, then expects 100 more to leave the heap alone. The checks at the end show
// that the load was really running.
TEST(SteadyFrame, HundredFramesWithObjectsRoutinesAndTweensAllocateNothing) {
    Clock clock;
    Timers timers;
    Routines routines{&clock};
    Tweens tw{&clock};
    Scene scene;
    Engine engine{clock, timers, scene, routines, tw};

    auto* root = scene.Create("root");
    int drawn = 0;
    // Stands in for drawing: it walks the children under a walk scope and recounts the active ones
    // from zero, so the final value belongs to the last frame alone.
    engine.Hook.Render = [&] {
        Scene::WalkScope walk(scene);
        drawn = 0;
        for (size_t i = 0; i < root->ChildCount(); ++i) drawn += root->Child(i)->ActiveInHierarchy() ? 1 : 0;
    };
    int callbacks = 0;
    for (int i = 0; i < 200; ++i) {
        auto* o = scene.Create("o", root);
        auto* d = o->AddComponent<Drifter>();
        // The remainders spread the load over the 200 objects: 20 routines, 50 moves, 8 shakes and
        // 4 paths. Object 0 gets one of each, so several tweens on one target are covered too.
        if (i % 10 == 0) d->StartRoutine(d->Blink());
        if (i % 4 == 0) tw.MoveLocal(o, {5, 5, 0}, 0.3).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
        if (i % 25 == 0) tw.ShakePosition(o, 0.5, 0.2f).SetLoops(-1);
        if (i % 50 == 0) {
            const Vec3 path[] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
            tw.Path(o, path, 0.4).SetLoops(-1);
        }
    }
    // One round lasts 0.1 + 0.1 + 0.05 = 0.25 s, with the callback after the first 0.1 s. Looping
    // it makes the measured frames cross the restart several times.
    Sequence seq = tw.NewSequence();
    seq.Append(tw.Scale(root, 1.5f, 0.1))
        .AppendCallback([&] { ++callbacks; })
        .Append(tw.RotateZ(root, 360, 0.1, RotateMode::Relative))
        .AppendInterval(0.05);
    seq.SetLoops(-1);
    tw.FromTo<Color>(
          root, [](Color) {}, Color::White(), Color::Clear(), 0.2)
        .SetRealTime()
        .SetLoops(-1, LoopType::Yoyo);
    // Due after 1000 s, while the test runs for under two, so it stays pending throughout.
    tw.DelayedCall(root, 1000, [] {});

    for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60);  // warm up: first Starts and captures
    EXPECT_EQ(testsupport::AllocationsDuring([&] {
                  for (int i = 0; i < 100; ++i) engine.Step(1.0 / 60);
              }),
              0u);
    // The frames really ran: updates, routines, tweens and the render walk.
    EXPECT_EQ(root->Child(0)->GetComponent<Drifter>()->Frames, 110);
    // 110 steps are about 1.83 s; with callbacks at 0.1 s, 0.35 s and so on up to 1.6 s, about
    // seven are expected, and the bound leaves room for rounding.
    EXPECT_GT(callbacks, 5);
    EXPECT_EQ(drawn, 200);
    EXPECT_EQ(routines.RunningCount(), 20u);
    // The endless moves, shakes and paths alone make 50 + 8 + 4 = 62, so the bound fails if a
    // group of moves stops early.
    EXPECT_GT(tw.ActiveCount(), 50u);
}

// Covers animated panels and particle effects, collected into a draw list on every step. The list
// and collector live across steps, so the room they gain while warming up is there for the
// measured ones.
TEST(SteadyFrame, RunningEmittersAndAnimatorsDrawnEveryFrameAllocateNothing) {
    Clock clock;
    Timers timers;
    Routines routines{&clock};
    Tweens tweens{&clock};
    Scene scene;
    Engine engine{clock, timers, scene, routines, tweens};
    render::DrawList list;
    render::RenderCollector collector;
    engine.Hook.Render = [&] { collector.Collect(scene, list); };

    RegisterSampleClips();
    auto* canvas = scene.Create("Canvas")->AddComponent<ui::Canvas>();
    std::vector<Animator*> animators;
    std::vector<ParticleEmitter*> emitters;
    for (int i = 0; i < 4; ++i) {
        auto* panel = scene.Create("Panel", canvas->Owner());
        panel->AddComponent<ui::Image>();
        animators.push_back(panel->AddComponent<Animator>());
        animators.back()->Play("Pulse");
        auto* fx = scene.Create("Sparks", panel)->AddComponent<ParticleEmitter>();
        // Born and dying all the time: a full pool that turns over.
        fx->Effect.Settings.Loop = true;
        fx->Effect.Settings.Rate = 120;
        // The 90 warm-up steps last 1.5 s, enough for 180 births at this rate, so the cap of 100
        // is reached before counting starts.
        fx->Effect.Settings.MaxParticles = 100;
        // Panels 0 and 2 emit circles, 1 and 3 stars, and the last also names a sprite, so the
        // collector meets differing particle settings in the same frame.
        fx->Effect.Settings.Shape = i % 2 ? render::ShapeKind::Star : render::ShapeKind::Circle;
        if (i == 3) fx->Effect.Settings.Sprite = "Sprites/Coin";
        fx->Play();
        emitters.push_back(fx);
    }

    scene.Create("Main Camera")->AddComponent<render::Camera>();
    // Created without a parent, unlike the emitters above, so particles outside the canvas are
    // collected as well.
    auto* good = scene.Create("Good")->AddComponent<ParticleRenderer>();
    good->Effect.Settings.Loop = true;
    good->Effect.Settings.Rate = 60;
    good->Effect.Settings.StartSize = 0.3f;
    good->Play();

    for (int i = 0; i < 90; ++i) engine.Step(1.0 / 60);  // warm up: pools and draw list grow
    EXPECT_EQ(testsupport::AllocationsDuring([&] {
                  for (int i = 0; i < 100; ++i) engine.Step(1.0 / 60);
              }),
              0u);
    // The effects really ran and were drawn.
    for (auto* a : animators) EXPECT_TRUE(a->IsPlaying());
    for (auto* fx : emitters) EXPECT_GT(fx->ParticleCount(), 60u);
    EXPECT_GT(good->ParticleCount(), 30u);
    // Four emitters with more than 60 particles each give the bound of 240 items; the panels'
    // images alone would be far too few.
    EXPECT_GT(list.Items().size(), 4u * 60u);
    scene.Clear();
}

// Sends taps through the event system to a button with two listeners, alternating frames with and
// without a click, and expects the dispatch to allocate nothing after the warm-up.
TEST(SteadyFrame, FramesWithAButtonClickAllocateNothing) {
    Clock clock;
    Timers timers;
    Routines routines{&clock};
    Tweens tweens{&clock};
    Scene scene;
    Engine engine{clock, timers, scene, routines, tweens};
    ui::EventSystem events{scene};
    input::InputQueue queue;
    // Unlike the input itself, the window size is the same on every step. The queue is left as it
    // is here, since the frame helper below empties it before the next step.
    engine.Hook.Input = [&] {
        events.SetWindowSize(1080, 1920);
        events.Process(queue);
    };

    auto* canvas = scene.Create("Canvas")->AddComponent<ui::Canvas>();
    auto* box = scene.Create("Button", canvas->Owner());
    box->AddComponent<ui::RectTransform>()->SetSizeDelta({200, 100});
    box->AddComponent<ui::Image>();
    auto* button = box->AddComponent<ui::Button>();
    // Listeners as screens write them: captures past std::function's small buffer.
    int clicks = 0, other = 0;
    double total = 0;
    const std::string label = "a label long enough to live on the heap";
    button->onClick.AddListener([&clicks, &total, &label, box] {
        ++clicks;
        total += static_cast<double>(label.size()) + box->LocalPosition().x;
    });
    // Counts a click only if the first listener has already raised both clicks and total, so equal
    // counts at the end show that both ran, in the order they were added.
    button->onClick.AddListener(
        [&other, &clicks, &total, &label] { other += clicks > 0 && total > 0 && !label.empty() ? 1 : 0; });

    auto frame = [&](bool click) {
        // Clearing first keeps the previous frame's tap from being processed again on a frame
        // without a click.
        queue.Clear();
        if (click) {
            // The middle of the 1080 x 1920 window, where the button lies; press and release
            // arrive in the same step.
            queue.Push(input::PointerEvent{0, input::PointerPhase::Down, {540, 960}});
            queue.Push(input::PointerEvent{0, input::PointerPhase::Up, {540, 960}});
        }
        engine.Step(1.0 / 60);
    };
    for (int i = 0; i < 10; ++i) frame(i % 2 == 0);  // warm up: pointer states, hit lists
    // The warm-up clicks on its even frames, five of the ten, so the count is taken here to leave
    // those out.
    const int before = clicks;
    EXPECT_EQ(testsupport::AllocationsDuring([&] {
                  for (int i = 0; i < 20; ++i) frame(i % 2 == 0);
              }),
              0u);
    // Half of the 20 measured frames carry a tap. A tap that missed the button would allocate
    // nothing either, and this tells the two apart.
    EXPECT_EQ(clicks - before, 10) << "the clicks really landed";
    EXPECT_EQ(other, clicks);
    scene.Clear();
}
