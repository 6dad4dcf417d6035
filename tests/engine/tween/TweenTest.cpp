/*
 * Steps an engine by hand and checks where tweens and sequences have taken objects and plain
 * floats, and how often their callbacks fired. Many tests first call Step(0), so that the frame
 * the tweens were made in passes without time, and then Run(duration, step) up to a moment whose
 * value can be worked out on paper. Linear easing keeps such midway values simple. Tweens of plain
 * floats need an owner as well, for which the fixture keeps a spare object.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/support/EngineRig.h"

using namespace engine;

namespace {

// The order of the members matters: they are initialised from top to bottom, so rig must come
// before the references into it, and scene before the owner it creates.
struct TweenFixture : ::testing::Test {
    testsupport::EngineRig rig;
    Scene& scene = rig.scene;
    Engine& engine = rig.engine;
    Tweens& tweens = rig.tweens;
    Clock& clock = rig.clock;
    GameObject* owner = scene.Create("owner");  // of the generic tweens and delayed calls
    double Now() const { return clock.Time(); }
};

}  // namespace

// The sequence's children sit at fixed times on its timeline, so whatever the frame time
// the values at time T are the same and the callbacks come in order.
TEST_F(TweenFixture, SequenceLandsOnItsTimelineAtAnyFrameRate) {
    // At 1/7 the steps miss the joints at 0.5 and 0.75, and at 0.3 they go 0.3, 0.6, 0.9, 1.2, so
    // one step can run past the end of one child and into the next.
    for (double dt : {1.0 / 60, 1.0 / 7, 0.3}) {
        SCOPED_TRACE(dt);
        // The checks below compare Now() with times on the sequence's timeline, so each round has
        // to start at zero.
        clock.Reset();
        auto* o = scene.Create("o");
        float value = 0;
        std::vector<std::string> calls;
        double midAt = -1, doneAt = -1;
        Sequence seq = tweens.NewSequence();
        // The timeline is: move from 0 to 0.5, "mid" at 0.5, a pause until 0.75, then scale and
        // value together until 1.0. The callback inserted last, at 0.1, must still fire first and
        // does not lengthen the sequence.
        seq.Append(tweens.MoveLocal(o, {10, 0, 0}, 0.5).SetEase(Ease::Linear))
            .AppendCallback([&] {
                calls.push_back("mid");
                midAt = Now();
            })
            .AppendInterval(0.25)
            .Append(tweens.Scale(o, 2.f, 0.25).SetEase(Ease::Linear))
            .Join(tweens
                      .FromTo<float>(
                          owner, [&](float v) { value = v; }, 0.f, 1.f, 0.25)
                      .SetEase(Ease::Linear))
            .InsertCallback(0.1, [&] { calls.push_back("at 0.1"); });
        seq.OnComplete([&] {
            calls.push_back("done");
            doneAt = Now();
        });
        EXPECT_DOUBLE_EQ(seq.Duration(), 1.0);

        engine.Step(0);  // the frame it was made in: nothing moves yet
        // The limit of 2 s ends the loop even if the sequence never completes; doneAt then stays
        // -1 and the checks below fail.
        while (doneAt < 0 && Now() < 2) {
            engine.Step(dt);
            // The last step may overshoot, to 1.2 with steps of 0.3, while the values stay at
            // their ends.
            double t = std::min(Now(), 1.0);
            EXPECT_NEAR(o->LocalPosition().x, 10 * std::min(t / 0.5, 1.0), 1e-4) << "t=" << t;
            double late = std::clamp((t - 0.75) / 0.25, 0.0, 1.0);
            EXPECT_NEAR(o->LocalScale().x, 1 + late, 1e-4) << "t=" << t;
            EXPECT_NEAR(value, late, 1e-4) << "t=" << t;
        }
        EXPECT_EQ(calls, (std::vector<std::string>{"at 0.1", "mid", "done"}));
        // A callback fires in the first frame that reaches its time, so it may come up to one step
        // late but not early. With steps of 0.3, "mid" comes at 0.6.
        EXPECT_GE(midAt, 0.5 - 1e-9);
        EXPECT_LT(midAt, 0.5 + dt);
        EXPECT_GE(doneAt, 1.0 - 1e-9);
        EXPECT_LT(doneAt, 1.0 + dt);
        EXPECT_FALSE(seq.IsActive());
        EXPECT_EQ(tweens.ActiveCount(), 0u);
        o->Destroy();
        scene.Flush();
    }
}

TEST_F(TweenFixture, YoyoAndEndlessLoops) {
    struct Case {
        int loops;
        LoopType type;
        double at;
        float expected;
        bool active;
        int steps;  // loops finished so far
    };
    // A Yoyo loop with an odd index runs backwards: at 1.25 the second loop is a quarter in, which
    // gives 1 - 0.25 = 0.75. Two such loops therefore end at 0, while Restart ends at 1. A count
    // of -1 never finishes.
    const Case cases[] = {
        {2, LoopType::Yoyo, 0.5, 0.5f, true, 0},     {2, LoopType::Yoyo, 1.25, 0.75f, true, 1},
        {2, LoopType::Yoyo, 2.5, 0.0f, false, 2},    {3, LoopType::Restart, 2.25, 0.25f, true, 2},
        {3, LoopType::Restart, 5.0, 1.0f, false, 3}, {-1, LoopType::Restart, 10.25, 0.25f, true, 10},
        {-1, LoopType::Yoyo, 3.25, 0.75f, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        clock.Reset();
        // Starts outside the range 0 to 1, so a setter that was never called shows up.
        float v = -1;
        int completed = 0, steps = 0;
        Tween t = tweens
                      .FromTo<float>(
                          owner, [&](float x) { v = x; }, 0.f, 1.f, 1.0)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completed; })
                      .OnStepComplete([&] { ++steps; });
        engine.Step(0);
        // The times are multiples of 0.25, which binary fractions hold exactly, so the run lands
        // on the moment named in the case.
        engine.Run(c.at, 0.25);
        EXPECT_EQ(steps, c.steps);
        EXPECT_NEAR(v, c.expected, 1e-5);
        EXPECT_EQ(t.IsActive(), c.active);
        EXPECT_EQ(completed, c.active ? 0 : 1);
        // Endless tweens are still running here and their callbacks refer to this round's local
        // variables, so they must go before those do.
        tweens.Clear();
    }
}

TEST_F(TweenFixture, KillByTargetWithAndWithoutCompletion) {
    auto* a = scene.Create("a");
    auto* b = scene.Create("b");
    int aDone = 0, bDone = 0;
    tweens.MoveLocal(a, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++aDone; });
    tweens.Scale(a, 3.f, 1).OnComplete([&] { ++aDone; });
    tweens.MoveLocal(b, {0, 10, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++bDone; });
    Tween bScale = tweens.Scale(b, 3.f, 1).OnComplete([&] { ++bDone; });
    engine.Step(0);
    engine.Run(0.5, 0.25);

    // Without completion the two tweens stop half way and their OnComplete is not called, so aDone
    // stays 0.
    EXPECT_EQ(tweens.KillAll(a, /*complete=*/false), 2);
    EXPECT_NEAR(a->LocalPosition().x, 5, 1e-5);  // left where it was
    // With completion both tweens of b jump to their end values and report it at once, inside this
    // call.
    EXPECT_EQ(tweens.KillAll(b, /*complete=*/true), 2);
    EXPECT_NEAR(b->LocalPosition().y, 10, 1e-5);  // jumped to the end
    EXPECT_NEAR(b->LocalScale().x, 3, 1e-5);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 2);
    EXPECT_FALSE(bScale.IsActive());
    engine.Run(1, 0.25);
    EXPECT_NEAR(a->LocalPosition().x, 5, 1e-5);
    EXPECT_EQ(bDone, 2);  // completing does not fire twice
    bScale.Kill(true);    // a dead handle is a no-op
    EXPECT_EQ(tweens.KillAll(a), 0);
}

TEST_F(TweenFixture, TweensOfADestroyedObjectEndQuietly) {
    auto* o = scene.Create("o");
    auto* child = scene.Create("child", o);
    int completes = 0, afterward = 0;
    tweens.MoveLocal(o, {10, 0, 0}, 1).OnComplete([&] { ++completes; });
    tweens.ShakePosition(child, 1, 0.5f);
    // A value tween through a setter, linked by hand; and a sequence whose middle child dies.
    Handle<GameObject> h = child;
    // The setter uses the handle without checking it. The tween's owner outlives the child, so it
    // is the link that has to stop the tween before the handle goes null.
    tweens
        .To<float>(
            owner, [h] { return h->LocalRotationZ(); }, [h](float r) { h->SetLocalRotationZ(r); }, 90, 1)
        .SetLink(child);
    auto* other = scene.Create("other");
    Sequence seq = tweens.NewSequence();
    // The first move is half done when the child dies at 0.25. The second must still run, and the
    // callback after it must fire.
    seq.Append(tweens.MoveLocal(child, {1, 1, 0}, 0.5)).Append(tweens.MoveLocal(other, {5, 0, 0}, 0.5));
    seq.AppendCallback([&] { ++afterward; });
    engine.Step(0);
    engine.Run(0.25, 0.125);
    o->Destroy();  // takes the child along
    engine.Run(1.5, 0.125);
    EXPECT_EQ(Handle<GameObject>(h).Get(), nullptr);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(afterward, 1);  // the sequence went on past its dead child
    EXPECT_NEAR(other->LocalPosition().x, 5, 1e-5);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, RealTimeRunsAtTimeScaleZeroAndGameTimeWaits) {
    auto* o = scene.Create("o");
    int gameCalls = 0, realCalls = 0;
    tweens.MoveLocal(o, {10, 0, 0}, 1).SetEase(Ease::Linear);
    float real = 0;
    tweens
        .FromTo<float>(
            owner, [&](float v) { real = v; }, 0.f, 1.f, 1)
        .SetEase(Ease::Linear)
        .SetRealTime();
    tweens.DelayedCall(owner, 0.5, [&] { ++gameCalls; });
    tweens.DelayedCall(
        owner, 0.5, [&] { ++realCalls; }, /*realTime=*/true);
    // Set before the first step, so no game time passes at all until the scale goes back to 1.
    clock.SetTimeScale(0);
    engine.Step(0);
    engine.Run(0.75, 0.25);
    EXPECT_FLOAT_EQ(o->LocalPosition().x, 0);
    EXPECT_NEAR(real, 0.75, 1e-5);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(realCalls, 1);
    clock.SetTimeScale(1);
    // The game-time tweens now get their first 0.5 s: the move is half way and the delayed call is
    // due. The 0.75 s spent at scale zero do not count.
    engine.Run(0.5, 0.25);
    EXPECT_NEAR(o->LocalPosition().x, 5, 1e-5);
    EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweenFixture, InactiveObjectsTweensGoOnUnlessLinkedToPause) {
    auto* a = scene.Create("a");
    auto* b = scene.Create("b");
    tweens.MoveLocal(a, {10, 0, 0}, 1).SetEase(Ease::Linear);
    tweens.MoveLocal(b, {10, 0, 0}, 1).SetEase(Ease::Linear).SetLink(b, LinkBehaviour::PauseOnDisable);
    engine.Step(0);
    engine.Run(0.25, 0.25);
    a->SetActive(false);
    b->SetActive(false);
    engine.Run(0.5, 0.25);
    // a was switched off at 0.25 and moved on for another 0.5 s, to 7.5. b kept its place at 2.5,
    // and once active again it continues from there rather than catching up.
    EXPECT_NEAR(a->LocalPosition().x, 7.5, 1e-5);
    EXPECT_NEAR(b->LocalPosition().x, 2.5, 1e-5);
    b->SetActive(true);
    engine.Run(0.25, 0.25);
    EXPECT_NEAR(b->LocalPosition().x, 5, 1e-5);
}

TEST_F(TweenFixture, PauseRestartDelayAndKeptTween) {
    auto* o = scene.Create("o");
    int completes = 0;
    // Without SetAutoKill(false) the tween would be gone after completing, and Restart would have
    // nothing to act on.
    Tween t = tweens.MoveLocal(o, {8, 0, 0}, 1)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.5)
                  .SetAutoKill(false)
                  .OnComplete([&] { ++completes; });
    engine.Step(0);
    engine.Run(0.5, 0.25);
    EXPECT_FLOAT_EQ(o->LocalPosition().x, 0);  // still in its delay
    engine.Run(0.5, 0.25);
    // One second has passed, of which 0.5 was delay, so the move is half way to 8.
    EXPECT_NEAR(o->LocalPosition().x, 4, 1e-5);
    t.Pause();
    engine.Run(1, 0.25);
    EXPECT_NEAR(o->LocalPosition().x, 4, 1e-5);
    t.Play();
    engine.Run(1, 0.25);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.IsActive());  // not auto-killed: can be restarted
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    EXPECT_FLOAT_EQ(o->LocalPosition().x, 0);  // back to the start values at once
    // 1.5 s leaves room for the delay of 0.5 and the move of 1, and the second completion is
    // counted again.
    engine.Run(1.5, 0.25);
    EXPECT_NEAR(o->LocalPosition().x, 8, 1e-5);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenFixture, RotationPathAndShake) {
    auto* spin = scene.Create("spin");
    spin->SetLocalRotationZ(30);
    tweens.RotateZ(spin, 720, 1).SetEase(Ease::Linear);  // absolute, two turns minus 30
    auto* turn = scene.Create("turn");
    // 350 + 45 passes a full turn on purpose: the result must be 395, not 35.
    turn->SetLocalRotationZ(350);
    tweens.RotateZ(turn, 45, 1, RotateMode::Relative).SetEase(Ease::Linear);

    auto* walker = scene.Create("walker");
    const Vec3 points[] = {{10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    bool passedCorner = false;
    // The corner is caught by looking at the position after each update. The straight legs from
    // the origin add up to 30 units in 2 s, on average 0.15 per step of 1/100, so a window of 0.2
    // around (10, 10) is not stepped over.
    tweens.Path(walker, points, 2).SetEase(Ease::Linear).OnUpdate([&] {
        Vec3 p = walker->Position();
        if (std::fabs(p.x - 10) < 0.2f && std::fabs(p.y - 10) < 0.2f) passedCorner = true;
    });

    engine.Step(0);
    engine.Step(0.5);
    // An absolute target is taken as it stands, so the way from 30 to 720 is 690 degrees, and half
    // of it is added to the start.
    EXPECT_NEAR(spin->LocalRotationZ(), 30 + 690 * 0.5, 1e-3);

    auto* shaken = scene.Create("shaken");
    shaken->SetLocalPosition({3, 4, 1});
    float farthest = 0;
    // The shake must stay in the plane, leaving z at 1, and within its strength of 0.2 of the
    // starting point. The lower bound on farthest shows that it moved at all.
    tweens.ShakePosition(shaken, 0.5, 0.2f, 10, 90).OnUpdate([&] {
        Vec3 p = shaken->LocalPosition();
        farthest = std::max(farthest, std::hypot(p.x - 3, p.y - 4));
        EXPECT_FLOAT_EQ(p.z, 1);
    });

    engine.Run(2, 1.0 / 100);
    EXPECT_NEAR(spin->LocalRotationZ(), 720, 1e-3);
    EXPECT_NEAR(turn->LocalRotationZ(), 395, 1e-3);  // not wrapped
    EXPECT_TRUE(passedCorner);
    EXPECT_NEAR(walker->Position().x, 0, 1e-4);
    EXPECT_NEAR(walker->Position().y, 10, 1e-4);
    EXPECT_GT(farthest, 0.02f);
    EXPECT_LE(farthest, 0.2f + 1e-5);
    EXPECT_FLOAT_EQ(shaken->LocalPosition().x, 3);  // back where it began
    EXPECT_FLOAT_EQ(shaken->LocalPosition().y, 4);
}

// A looping sequence rewinds its children at each restart and fires its callbacks again;
// a nested sequence runs on its parent's timeline.
TEST_F(TweenFixture, LoopedAndNestedSequencesReplayTheirChildren) {
    auto* o = scene.Create("o");
    int ticks = 0;
    float inner = 0;
    // Waits 0.25 and then raises inner from 0 to 4. Inserted at 0.5, the rise falls between 0.75
    // and 1.0 of the parent, which makes the parent 1.0 long.
    Sequence nested = tweens.NewSequence();
    nested.AppendInterval(0.25).Append(tweens
                                           .FromTo<float>(
                                               owner, [&](float v) { inner = v; }, 0.f, 4.f, 0.25)
                                           .SetEase(Ease::Linear));
    Sequence seq = tweens.NewSequence();
    seq.Append(tweens.MoveLocal(o, {10, 0, 0}, 0.5).SetEase(Ease::Linear))
        .AppendCallback([&] { ++ticks; })
        .Insert(0.5, nested);
    seq.SetLoops(3);
    EXPECT_DOUBLE_EQ(seq.Duration(), 1.0);
    EXPECT_NE(nested.Node()->Parent, nullptr);  // owned by seq now
    nested.Kill();                              // controlling a child directly is refused
    EXPECT_TRUE(nested.IsActive());
    engine.Step(0);
    engine.Run(1.25, 0.125);  // second loop, a quarter in
    EXPECT_NEAR(o->LocalPosition().x, 5, 1e-5);
    EXPECT_NEAR(inner, 0, 1e-5);  // rewound with its parent
    EXPECT_EQ(ticks, 1);
    // 0.875 into the second loop is half way between 0.75 and 1.0, so inner is 2. The callback at
    // 0.5 has now fired in two loops.
    engine.Run(0.625, 0.125);  // 1.875: inner half way
    EXPECT_NEAR(inner, 2, 1e-5);
    EXPECT_EQ(ticks, 2);
    // Goes past the end of the third loop at 3.0, so after the last loop the children stay at
    // their end values.
    engine.Run(2, 0.125);
    EXPECT_EQ(ticks, 3);
    EXPECT_NEAR(inner, 4, 1e-5);
    EXPECT_NEAR(o->LocalPosition().x, 10, 1e-5);
    EXPECT_FALSE(seq.IsActive());
}

// A pop-up closes with a sequence that hides it at the end. Opened again half way, its
// KillAll must reach the sequence, or the old close hides the new screen late.
TEST_F(TweenFixture, ReopeningAScreenDuringItsCloseAnimationStopsTheClose) {
    auto* panel = scene.Create("Panel");
    // The hiding is a step of the sequence itself and has no target of its own; the scale tween
    // before it is what ties the sequence to the panel.
    auto close = [&] {
        Sequence s = tweens.NewSequence();
        s.Append(tweens.Scale(panel, 0.f, 0.3)).AppendCallback([panel] { panel->SetActive(false); });
    };
    auto open = [&] {
        // Must come before the new Scale, which has the same target and would otherwise be killed
        // along with the old one.
        tweens.KillAll(panel);
        panel->SetActive(true);
        tweens.Scale(panel, 1.f, 0.2);
    };
    close();
    engine.Run(0.15, 0.05);
    open();
    // The old close had 0.15 s to go, so if it were still running it would hide the panel within
    // this second.
    engine.Run(1.0, 0.05);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_NEAR(panel->LocalScale().x, 1, 1e-5);
}

// Pausing, playing and completing by object reach a sequence through the tweens in it,
// nested ones included, like a top-level tween of the same object.
TEST_F(TweenFixture, ControlByObjectReachesTheSequencesThatAnimateIt) {
    auto* o = scene.Create("o");
    auto* other = scene.Create("other");
    int done = 0;
    Sequence inner = tweens.NewSequence();
    inner.Append(tweens.MoveLocal(o, {10, 0, 0}, 1).SetEase(Ease::Linear));
    Sequence seq = tweens.NewSequence();
    // o's move now sits two levels down, inside inner inside seq, so a call by object has to climb
    // to the outermost sequence.
    seq.Append(inner).OnComplete([&] { ++done; });
    tweens.Scale(o, 3.f, 1).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    tweens.MoveLocal(other, {0, 10, 0}, 1).SetEase(Ease::Linear);
    engine.Step(0);
    engine.Run(0.25, 0.125);

    // Two things are counted: the outer sequence, reached through the nested move, and the
    // top-level scale.
    EXPECT_EQ(tweens.PauseAll(o), 2);
    engine.Run(0.25, 0.125);
    // Both stay where they were at 0.25 s: 10 x 0.25 = 2.5, and 1 + 2 x 0.25 = 1.5.
    EXPECT_NEAR(o->LocalPosition().x, 2.5, 1e-5);
    EXPECT_NEAR(o->LocalScale().x, 1.5, 1e-5);
    EXPECT_NEAR(other->LocalPosition().y, 5, 1e-5);  // not its tween: it went on

    EXPECT_EQ(tweens.PlayAll(o), 2);
    engine.Run(0.25, 0.125);
    EXPECT_NEAR(o->LocalPosition().x, 5, 1e-5);

    // Completes the whole outer sequence, not just the move inside it, so seq's own OnComplete
    // makes up one of the two counted in done.
    EXPECT_EQ(tweens.KillAll(o, /*complete=*/true), 2);
    EXPECT_NEAR(o->LocalPosition().x, 10, 1e-5);
    EXPECT_NEAR(o->LocalScale().x, 3, 1e-5);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(seq.IsActive());
    // The other object has had 0.75 s of its second and was not pushed to its end.
    EXPECT_LT(other->LocalPosition().y, 10);
}

TEST_F(TweenFixture, KillEverythingWithCompletionEndsEachTweenOnce) {
    auto* o = scene.Create("o");
    int done = 0, steps = 0, calls = 0;
    tweens.MoveLocal(o, {10, 0, 0}, 1).OnComplete([&] { ++done; });
    tweens.Scale(o, 2.f, 1).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    // Due only after 5 s, but completing it makes the call at once.
    tweens.DelayedCall(o, 5, [&] { ++calls; });
    engine.Step(0);
    engine.Step(0.1);
    tweens.KillEverything(true);
    EXPECT_NEAR(o->LocalPosition().x, 10, 1e-5);
    EXPECT_NEAR(o->LocalScale().x, 2, 1e-5);  // an endless one ends its first loop
    EXPECT_EQ(done, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    // Runs on to show that nothing ended above fires a second time.
    engine.Run(2, 0.1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(calls, 1);
}

// Completing or killing with completion from a tween's own callbacks happens once, with no
// recursion.
TEST_F(TweenFixture, ReentrantCompletionIsANoOp) {
    struct Case {
        const char* name;
        bool sequence;
        bool fromComplete;  // from OnComplete instead of OnUpdate
        bool killTrue;      // Kill(true) instead of Complete()
    };
    const Case cases[] = {
        {"tween, Complete in OnUpdate", false, false, false},
        {"tween, Kill(true) in OnUpdate", false, false, true},
        {"tween, Kill(true) in OnComplete", false, true, true},
        {"sequence, Complete in OnUpdate", true, false, false},
        {"sequence, Complete in OnComplete", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float v = 0;
        int completes = 0;
        // The final value is read through v, so a case that ends the tween early can still show
        // that it was taken to 1.
        Tween t = tweens.FromTo<float>(
            scene.Create("owner"), [&](float x) { v = x; }, 0.f, 1.f, 1.0);
        if (c.sequence) {
            Sequence s = tweens.NewSequence();
            s.Append(t);
            // From here on t stands for the sequence, so the callbacks below are set on it and not
            // on the child tween.
            t = s;
        }
        // The callbacks need a handle of their own, copied after t has been settled, so that they
        // end the sequence in the sequence cases. The lambdas are mutable because a captured copy
        // is const otherwise.
        Tween self = t;
        auto end = [&c, self]() mutable {
            if (c.killTrue)
                self.Kill(true);
            else
                self.Complete();
        };
        t.OnComplete([&completes, end, &c]() mutable {
            ++completes;
            if (c.fromComplete) end();
        });
        if (!c.fromComplete) t.OnUpdate(end);
        // The OnUpdate cases end themselves well before 1 s, so there v is 1 only because
        // completion jumps to the end value.
        engine.Run(c.fromComplete ? 1.2 : 0.2, 0.1);  // to its end, or two steps in
        EXPECT_EQ(completes, 1);
        EXPECT_FLOAT_EQ(v, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenFixture, JoinAfterAnIntervalStartsWithTheInterval) {
    float a = 0, b = 0;
    Sequence seq = tweens.NewSequence();
    seq.Append(tweens
                   .FromTo<float>(
                       owner, [&](float v) { a = v; }, 0.f, 1.f, 0.5)
                   .SetEase(Ease::Linear))
        .AppendInterval(1)
        .Join(tweens
                  .FromTo<float>(
                      owner, [&](float v) { b = v; }, 0.f, 1.f, 0.5)
                  .SetEase(Ease::Linear));
    // a runs from 0 to 0.5 and the interval from 0.5 to 1.5. Join takes the start of the interval,
    // so b runs from 0.5 to 1.0 and adds nothing to the length.
    EXPECT_DOUBLE_EQ(seq.Duration(), 1.5);
    engine.Step(0);
    engine.Run(0.25, 0.125);
    EXPECT_NEAR(a, 0.5, 1e-5);
    EXPECT_NEAR(b, 0, 1e-5);  // not started with a
    engine.Run(0.5, 0.125);   // 0.75: a done, b half way
    EXPECT_NEAR(a, 1, 1e-5);
    EXPECT_NEAR(b, 0.5, 1e-5);
}
