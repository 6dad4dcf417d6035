// An idle game sleeps: the engine says when it next needs a frame, and the front end's pacing
// steps, draws or waits on that. The loop below is the window loop's decision on a fake clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationClips.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/FramePacer.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderCollector.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineRig.h"

using namespace engine;

namespace {

constexpr double kNever = FramePacer::kNever;

// A label counting down once a second, as the level timer does.
struct Countdown : Component {
    ui::Text* Label = nullptr;
    int Left = 10;
    void Start() override {
        Label->text = std::to_string(Left);
        StartRoutine(Tick());
    }
    Routine Tick() {
        while (Left > 0) {
            co_await WaitSeconds(1);
            --Left;
            Label->text = std::to_string(Left);
        }
    }
};

// Moves in its own Update, with nothing the engine tracks: only the picture shows it.
struct Slider : Component {
    ui::RectTransform* Box = nullptr;
    float X = 0;
    void Update() override {
        if (X >= 50) return;
        X = std::min(50.f, X + 100.f * GetClock().DeltaTime());
        Box->SetAnchoredPosition({X, 0});
    }
};

// The window loop's decision with a fake clock: wait, take the steps, step, collect, draw
// only a changed picture, tell the pacer. Drawing and stepping cost no time here.
struct PacedLoop {
    testsupport::EngineRig rig;
    render::RenderCollector collector;
    render::DrawList list, shown;
    FramePacer pacer;
    double now = 0;
    std::vector<double> taps;  // times a tap arrives
    std::vector<double> stepTimes;
    int draws = 0;
    ui::Canvas* canvas;

    explicit PacedLoop(bool fixed) : pacer({1.0 / 60.0, fixed}) {
        list.Width = shown.Width = 540;
        list.Height = shown.Height = 960;
        rig.engine.SetWindowSize(540, 960);
        canvas = rig.scene.Create("Canvas")->AddComponent<ui::Canvas>();
        pacer.Start(now);
    }
    ~PacedLoop() { rig.scene.Clear(); }

    ui::RectTransform* Box(const char* name) {
        auto* o = rig.scene.Create(name, canvas->Owner());
        auto* rt = o->AddComponent<ui::RectTransform>();
        rt->SetSizeDelta({100, 100});
        return rt;
    }

    void RunUntil(double end) {
        while (true) {
            FramePacer::Wait w = pacer.NextWait(now);
            double next = now + w.Seconds;
            bool tap = false;
            if (w.ForInput && !taps.empty() && taps.front() <= next) {
                next = std::max(now, taps.front());
                taps.erase(taps.begin());
                tap = true;
            }
            if (next > end) {
                now = end;
                return;
            }
            now = next;
            FramePacer::Steps s = pacer.Take(now, tap);
            for (int i = 0; i < s.Count; ++i) {
                rig.engine.Step(s.Dt);
                stepTimes.push_back(now);
            }
            list.Clear();
            list.Width = 540;
            list.Height = 960;
            collector.Collect(rig.scene, list);
            const bool changed = !(list == shown);
            if (changed) {
                ++draws;
                shown = list;
            }
            pacer.Done(rig.engine.NextWake(), changed);
        }
    }
    int StepsBetween(double from, double to) const {
        int n = 0;
        for (double t : stepTimes) n += t > from && t < to;
        return n;
    }
};

}  // namespace

TEST(Idle, NextWakeIsTheSoonestTimerRoutineOrTweenAndZeroWhileAnythingMoves) {
    testsupport::EngineRig rig;
    auto* owner = rig.scene.Create("owner");
    EXPECT_EQ(rig.engine.NextWake(), kNever);

    // Timers: game time follows the time scale, real time does not; at scale 0 only real time wakes.
    rig.timers.After(owner, 2.0, [] {});
    rig.timers.After(
        owner, 3.0, [] {}, true);
    EXPECT_DOUBLE_EQ(rig.engine.NextWake(), 2.0);
    rig.clock.SetTimeScale(0.5f);
    EXPECT_DOUBLE_EQ(rig.engine.NextWake(), 3.0);
    rig.clock.SetTimeScale(0);
    EXPECT_DOUBLE_EQ(rig.engine.NextWake(), 3.0);
    rig.clock.SetTimeScale(1);
    rig.engine.Step(0.5);
    EXPECT_DOUBLE_EQ(rig.engine.NextWake(), 1.5);
    rig.timers.CancelAll();

    // A delayed call and a delayed tween wait; a paused tween never wakes; a moving one is now.
    Tween call = rig.tweens.DelayedCall(owner, 4.0, [] {});
    EXPECT_DOUBLE_EQ(rig.engine.NextWake(), 4.0);
    Tween move = rig.tweens.Move(owner, {5, 0, 0}, 1.0).SetDelay(0.75);
    EXPECT_DOUBLE_EQ(rig.engine.NextWake(), 0.75);
    move.Pause();
    EXPECT_DOUBLE_EQ(rig.engine.NextWake(), 4.0);
    move.Play();
    rig.engine.Step(1.0);  // 0.25 s into the move
    EXPECT_EQ(rig.engine.NextWake(), 0);
    rig.tweens.KillEverything();

    // A component that moves things itself asks for the next frame; the step after clears it.
    rig.clock.RequestFrame();
    EXPECT_EQ(rig.engine.NextWake(), 0);
    rig.engine.Step(0.1);
    EXPECT_EQ(rig.engine.NextWake(), kNever);
    (void)call;
}

TEST(Idle, FrozenAnimationsLetTheGameSleep) {
    // Mid-flight, then frozen by the time scale or by the animator's own speed: nothing moves, so
    // nothing asks for a frame; on real time the pause does not freeze it.
    AnimationClips::Register("IdleSlide", [](ClipContext& c) {
        c.Seq.Append(c.Tw.MoveLocal(c.Root, {10, 0, 0}, 2.0).SetEase(Ease::Linear));
    });
    const struct {
        const char* what;
        int kind;  // 0 a tween, 1 an animator, 2 particles
        bool realTime;
        float timeScale, speed;
        double wake;
    } cases[] = {
        {"game-time tween, paused game", 0, false, 0, 1, kNever},
        {"real-time tween, paused game", 0, true, 0, 1, 0},
        {"animator, paused game", 1, false, 0, 1, kNever},
        {"real-time animator, paused game", 1, true, 0, 1, 0},
        {"animator at speed 0", 1, false, 1, 0, kNever},
        {"particles, paused game", 2, false, 0, 1, kNever},
        {"particles at speed 0", 2, false, 1, 0, kNever},
        {"real-time particles, paused game", 2, true, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::EngineRig rig;
        auto* owner = rig.scene.Create("owner");
        ParticleEmitter* sparks = nullptr;
        if (c.kind == 0) {
            rig.tweens.Move(owner, {5, 0, 0}, 2.0).SetRealTime(c.realTime);
        } else if (c.kind == 1) {
            auto* animator = owner->AddComponent<Animator>();
            animator->RealTime = c.realTime;
            ASSERT_TRUE(animator->Play("IdleSlide"));
        } else {
            auto* canvas = owner->AddComponent<ui::Canvas>();
            sparks = rig.scene.Create("sparks", canvas->Owner())->AddComponent<ParticleEmitter>();
            sparks->Effect.Settings.LifetimeMin = sparks->Effect.Settings.LifetimeMax = 5;
            sparks->RealTime = c.realTime;
            sparks->Play();
        }
        rig.engine.Step(0.1);
        rig.engine.Step(0.1);
        ASSERT_EQ(rig.engine.NextWake(), 0) << "moving before the freeze";
        rig.clock.SetTimeScale(c.timeScale);
        if (auto* a = owner->GetComponent<Animator>()) a->Speed = c.speed;
        if (sparks) sparks->Speed = c.speed;
        const Vec2 before = sparks ? sparks->Effect.Particles().at(0).Position : Vec2{};
        rig.engine.Step(0.1);
        EXPECT_EQ(rig.engine.NextWake(), c.wake);
        // A burst over a paused game flies on only on real time.
        if (sparks) {
            EXPECT_EQ(sparks->Effect.Particles().at(0).Position != before, c.wake == 0);
        }
        rig.scene.Clear();
    }
}

TEST(Idle, RoutinesWaitingOnFramesOrConditionsKeepTheGameAwakeAndSecondsLetItSleep) {
    struct Waits : Component {
        int Kind = 0;
        Routine Body() {
            while (true) {
                if (Kind == 0) co_await NextFrame();
                if (Kind == 1) co_await WaitUntil([] { return false; });
                if (Kind == 2) co_await WaitSeconds(2.5);
                if (Kind == 3) co_await WaitRealSeconds(1.25);
            }
        }
    };
    const struct {
        int kind;
        double wake;
    } cases[] = {{0, 0}, {1, 0}, {2, 2.5}, {3, 1.25}};
    for (const auto& c : cases) {
        testsupport::EngineRig rig;
        auto* w = rig.scene.Create("w")->AddComponent<Waits>();
        w->Kind = c.kind;
        w->StartRoutine(w->Body());
        rig.engine.Step(0);  // its Start is due: that alone needs a frame
        rig.clock.SetTimeScale(0.5f);
        double expected = c.kind == 2 ? c.wake / 0.5 : c.wake;
        EXPECT_DOUBLE_EQ(rig.engine.NextWake(), expected) << "kind " << c.kind;
        // Its object deactivated, the routine stops unseen: nothing to wake for.
        w->Owner()->SetActive(false);
        EXPECT_EQ(rig.engine.NextWake(), kNever) << "kind " << c.kind;
        rig.scene.Clear();
    }
}

TEST(Idle, ASequenceSleepsThroughItsIntervalsAndStillLandsOnTime) {
    // The bottom bar's marquee: in for 1 s, 3 s still, out for 1 s, 15 s still, again.
    PacedLoop loop(false);
    auto* box = loop.Box("marquee");
    box->SetAnchoredPosition({600, 0});
    Sequence seq = loop.rig.tweens.NewSequence();
    seq.Append(AnchorPosXTo(loop.rig.tweens, box, 0, 1.0))
        .AppendInterval(3)
        .Append(AnchorPosXTo(loop.rig.tweens, box, -600, 1.0))
        .AppendInterval(15)
        .SetLoops(-1);
    loop.RunUntil(39.9);
    // Still stretches: no step at all (one to see the picture stand still is allowed).
    EXPECT_LE(loop.StepsBetween(1.0 + 2.5 / 60, 4.0 - 1e-6), 0);
    EXPECT_LE(loop.StepsBetween(5.0 + 2.5 / 60, 20.0 - 1e-6), 0);
    EXPECT_LE(loop.StepsBetween(21.0 + 2.5 / 60, 24.0 - 1e-6), 0);
    // Moving stretches: a frame per slot.
    EXPECT_GE(loop.StepsBetween(20.0, 21.0), 59);
    // Woken on time: just before 40 s the second run waits off screen on the left.
    EXPECT_FLOAT_EQ(box->AnchoredPosition().x, -600);
    loop.RunUntil(40.5);  // the third run starts at 40 s
    EXPECT_LT(box->AnchoredPosition().x, 600);
    EXPECT_GT(box->AnchoredPosition().x, 0);
    // About 2 s of motion per 20 s cycle.
    EXPECT_LT(loop.stepTimes.size(), 2u * 2 * 62 + 40);
}

TEST(Idle, ACountdownLabelCostsOneDrawnFrameASecond) {
    for (bool fixed : {false, true}) {
        PacedLoop loop(fixed);
        auto* label = loop.Box("label")->Owner()->AddComponent<ui::Text>();
        auto* countdown = loop.rig.scene.Create("countdown")->AddComponent<Countdown>();
        countdown->Label = label;
        loop.RunUntil(10.5);
        EXPECT_EQ(label->text, "0") << "fixed " << fixed;
        EXPECT_EQ(loop.draws, 11) << "fixed " << fixed;  // the first picture and ten ticks
        if (fixed) {
            // Fixed steps catch up with real time: the frame number is the time times 60.
            EXPECT_NEAR(static_cast<double>(loop.rig.clock.FrameCount()), loop.stepTimes.back() * 60 + 1, 1);
        } else {
            // A step for each tick and one more that sees the picture stand still.
            EXPECT_LE(loop.stepTimes.size(), 1u + 2 * 10 + 1);
        }
        // Done counting: nothing wakes it any more.
        size_t before = loop.stepTimes.size();
        loop.RunUntil(500);
        EXPECT_EQ(loop.stepTimes.size(), before) << "fixed " << fixed;
    }
}

TEST(Idle, InputWakesTheLoopAndMotionInAnUpdateKeepsItSteppingUntilThePictureStandsStill) {
    PacedLoop loop(false);
    auto* slider = loop.rig.scene.Create("slider")->AddComponent<Slider>();
    slider->Box = loop.Box("box");
    slider->Box->Owner()->AddComponent<ui::Image>();
    loop.RunUntil(3);
    // The engine saw nothing move, the picture did: the loop stepped until it stood still.
    EXPECT_FLOAT_EQ(slider->X, 50);
    EXPECT_EQ(loop.StepsBetween(0.6, 3), 0);

    // A tap after a long sleep gets its frame at once, and the step covers the whole sleep.
    loop.taps = {7.25};
    loop.RunUntil(9);
    ASSERT_FALSE(loop.stepTimes.empty());
    EXPECT_DOUBLE_EQ(loop.stepTimes.back(), 7.25);
    EXPECT_NEAR(loop.rig.clock.Time(), 7.25, 1e-9);
}
