/*
 * Plays registered clips through an Animator on a small object tree and reads the resulting
 * positions, scales and end callbacks. The fixture drives the engine by hand in steps of 0.05 s,
 * so every expected value follows from a frame count. Play sets a clip's start pose at once, and
 * later frames move it, scaled by Speed.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/anim/AnimationClips.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

// The clock comes first because the routines, tweens and engine are built with it, and members are
// initialised in the order they are declared. The animator sits on Panel, so clip paths such as
// "Content/Arrow" start from there.
struct AnimatorFixture : ::testing::Test {
    Clock clock;
    Timers timers;
    Routines routines{&clock};
    Tweens tweens{&clock};
    Scene scene;
    Engine engine{clock, timers, scene, routines, tweens};
    GameObject* root = scene.Create("Panel");
    GameObject* arrow = scene.Create("Arrow", scene.Create("Content", root));
    Animator* animator = root->AddComponent<Animator>();

    AnimatorFixture() {
        // Moves Content/Arrow 10 units right in 0.5 s, linearly, then back in 0.5 s.
        AnimationClips::Register("TestSlide", [](ClipContext& c) {
            GameObject* a = c.Child("Content/Arrow");
            // Set while the clip is being built, before any frame, which is why a restarted clip
            // reads 0 straight after Play.
            a->SetLocalPosition({0, 0, 0});
            c.Seq.Append(c.Tw.MoveLocal(a, {10, 0, 0}, 0.5).SetEase(Ease::Linear))
                .Append(c.Tw.MoveLocal(a, {0, 0, 0}, 0.5).SetEase(Ease::Linear));
        });
    }
    // Runs before any member is destroyed, so the components go while the engine and tweens still
    // exist.
    ~AnimatorFixture() override { scene.Clear(); }
    // Twenty frames make 1 s, the full length of TestSlide at speed 1.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.05);
    }
    float ArrowX() const { return arrow->LocalPosition().x; }
};

}  // namespace

TEST_F(AnimatorFixture, SpeedScalesTheClipAndZeroFreezesIt) {
    struct Case {
        float speed;
        float xAfterQuarterSecond;
        bool endedAfterOneSecond;
    };
    // Five frames are 0.25 s. Speed 1 is then halfway out at 5, speed 2 is at the turn at 10, and
    // speed 0.5 has played 0.125 s and is at 2.5. After 1 s the half-speed clip is still running,
    // so the next pass replaces it; its callback must not fire, as the counter it refers to is
    // gone.
    for (Case c : {Case{1, 5, true}, Case{2, 10, true}, Case{0.5f, 2.5f, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.speed);
        int ended = 0;
        animator->Speed = c.speed;
        ASSERT_TRUE(animator->Play("TestSlide", [&] { ++ended; }));
        Frames(5);
        EXPECT_NEAR(ArrowX(), c.xAfterQuarterSecond, 1e-3);
        Frames(15);
        EXPECT_EQ(ended, c.endedAfterOneSecond ? 1 : 0);
        EXPECT_EQ(animator->IsPlaying(), !c.endedAfterOneSecond);
    }
}

TEST_F(AnimatorFixture, PlayRestartsOrReplacesAndStopLeavesThePose) {
    int firstEnded = 0;
    animator->Play("TestSlide", [&] { ++firstEnded; });
    Frames(5);
    // The same clip again starts over from its start pose.
    animator->Play("TestSlide");
    EXPECT_FLOAT_EQ(ArrowX(), 0);
    Frames(20);
    // The second play has run its whole 1 s by now, yet the callback of the one it replaced was
    // not called.
    EXPECT_EQ(firstEnded, 0);

    // An unknown name keeps what plays.
    animator->Play("TestSlide");
    Frames(3);
    EXPECT_FALSE(animator->Play("NoSuchClip"));
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_EQ(animator->Current(), "TestSlide");

    // A clip that ends can start the next one from its end callback.
    int secondEnded = 0;
    animator->Play("TestSlide", [&] { animator->Play("TestSlide", [&] { ++secondEnded; }); });
    // Twenty frames end the first play and its callback starts the second; the extra frame moves
    // that one off 0.
    Frames(21);
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_GT(ArrowX(), 0);
    Frames(20);
    EXPECT_EQ(secondEnded, 1);

    animator->Play("TestSlide");
    Frames(3);
    animator->Stop();
    float stoppedAt = ArrowX();
    Frames(10);
    EXPECT_FLOAT_EQ(ArrowX(), stoppedAt);
    EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(AnimatorFixture, SceneWideKillsLeaveItAndItDiesWithItsObject) {
    int ended = 0;
    animator->Play("TestSlide", [&] { ++ended; });
    // Neither kill reaches the clip: after five frames the arrow is at 5, as if undisturbed.
    tweens.KillAll(arrow);
    tweens.KillEverything();
    Frames(5);
    EXPECT_NEAR(ArrowX(), 5, 1e-3);

    // Inactive: nothing moves; active again: it goes on from there.
    root->SetActive(false);
    Frames(5);
    EXPECT_NEAR(ArrowX(), 5, 1e-3);
    root->SetActive(true);
    Frames(5);
    // Had the inactive 0.25 s counted, the clip would be at 0.75 s and the arrow back at 5.
    EXPECT_NEAR(ArrowX(), 10, 1e-3);

    root->Destroy();
    // Half the clip was left, so 1 s would have been enough for the callback if it had survived
    // the object.
    Frames(20);
    EXPECT_EQ(ended, 0);
}

TEST_F(AnimatorFixture, SampleClipsPlayOnRealChildren) {
    RegisterSampleClips();
    auto* label = scene.Create("Label", root)->AddComponent<ui::CanvasGroup>();
    ASSERT_TRUE(animator->Play("PopIn"));
    EXPECT_FLOAT_EQ(root->LocalScale().x, 0);
    EXPECT_FLOAT_EQ(label->Alpha, 0);
    Frames(3);
    EXPECT_GT(root->LocalScale().x, 0.3f);
    Frames(20);
    EXPECT_FLOAT_EQ(root->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(label->Alpha, 1);
    EXPECT_FALSE(animator->IsPlaying());

    ASSERT_TRUE(animator->Play("Pulse"));
    float biggest = 1;
    // Sixty frames are 3 s. The peak is tracked because the scale at one given frame could be
    // anywhere in the pulse.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        biggest = std::max(biggest, root->LocalScale().x);
    }
    EXPECT_GT(biggest, 1.05f);
    EXPECT_TRUE(animator->IsPlaying());  // endless
}
