/*
 * Plays a scripted scene in fixed steps and prints each event with its game and real time.
 * RunHeadlessDemo registers BuildDemo, loads it with a first step, and then steps through four
 * seconds while a sequence, a shake, a countdown routine and a coin spawner run side by side. A
 * timer stops game time on the way and a real-time call restarts it. Callbacks use the same Main()
 * instances that the Engine is built on, so they see the state that Step advances.
 */
#include "app/HeadlessDemo.h"

#include <cstdio>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Prefabs.h"

namespace app {
namespace {

using namespace engine;

// Both clocks are printed because they part at the pause: afterwards real time runs about 0.3 s
// ahead of game time.
void Say(const char* what, const std::string& detail = {}) {
    std::printf("t=%.3f real=%.3f  %-9s %s\n", Clock::Main().Time(), Clock::Main().UnscaledTime(), what,
                detail.c_str());
}

std::string Fmt(Vec3 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", v.x, v.y);
    return buf;
}

// Counts down on a routine, once every half second of game time.
struct Countdown : Component {
    // Prints 3, 2, 1 and 0, half a second apart, so the count ends about 2 s of game time after
    // the start.
    int Left = 4;
    void Start() override { StartRoutine(Tick()); }
    Routine Tick() {
        while (Left > 0) {
            co_await WaitSeconds(0.5);
            --Left;
            Say("routine", "countdown " + std::to_string(Left));
        }
        Say("routine", "countdown done, waiting for the arrow to land");
        // Watches the clock, not the arrow. The arrow's sequence takes 2.0 s, so 2.5 leaves half a
        // second to spare and must grow if the sequence does.
        co_await WaitUntil([] { return Clock::Main().Time() >= 2.5; });
        Say("routine", "arrow landed, routine ends");
    }
};

// Takes three coins from a pool, flies each along a path, returns it on landing.
struct CoinSpawner : Component {
    // Empty until Awake, since building the pool needs the component's scene and owner.
    std::optional<Pool> Coins;
    void Awake() override {
        Prefabs::Register("DemoCoin", [](Scene& s, GameObject* parent) { return s.Create("Coin", parent); });
        Coins.emplace(Pool::FromPrefab(*OwnerScene(), "DemoCoin", 2, Owner()));
    }
    void Start() override { StartRoutine(Spawn()); }
    Routine Spawn() {
        co_await WaitSeconds(1.0);
        // Coins leave at about 1.0, 1.2 and 1.4 s and fly for 0.6 s each, so all three are out
        // together before the first lands.
        for (int i = 0; i < 3; ++i) {
            GameObject* coin = Coins->Take(Owner());
            coin->SetLocalPosition({-2, 0, 0});
            Say("pool",
                "coin " + std::to_string(i) + " taken, " + std::to_string(Coins->Available()) + " left");
            const Vec3 path[] = {{-2, 2, 0}, {0, 3, 0}, {2, 2, 0}};
            // The spawner may be gone when the coin lands; the handle then tests false and the
            // pool is left alone, which a plain this pointer could not tell.
            Handle<CoinSpawner> self = this;
            Tweens::Main().Path(coin, path, 0.6, true).SetEase(Ease::Linear).OnComplete([self, coin, i] {
                Say("pool",
                    "coin " + std::to_string(i) + " landed at " + Fmt(coin->LocalPosition()) + ", returned");
                if (self) self->Coins->Return(coin);
            });
            co_await WaitSeconds(0.2);
        }
    }
};

void BuildDemo(Scene& scene) {
    auto* board = scene.Create("Board");
    auto* arrow = scene.Create("Arrow", board);
    auto* line = scene.Create("Line", board);
    line->SetLocalPosition({4, 0, 0});
    scene.Create("Clock")->AddComponent<Countdown>();
    Tweens& tw = Tweens::Main();

    // The arrow flies out, turns, and comes back: one sequence, exact whatever the frame rate.
    Sequence fly = tw.NewSequence();
    // Out 0.5 s, turn 0.5 s with the scaling joined to it, wait 0.25 s, back 0.75 s: 2.0 s in all.
    // The turn of 450 degrees is one full turn and a quarter.
    fly.Append(tw.MoveLocal(arrow, {0, 5, 0}, 0.5).SetEase(Ease::OutQuad))
        .AppendCallback([arrow] { Say("sequence", "arrow out at " + Fmt(arrow->Position())); })
        .Append(tw.RotateZ(arrow, 450, 0.5, RotateMode::Relative).SetEase(Ease::InOutSine))
        .Join(tw.Scale(arrow, 1.5f, 0.5).SetEase(Ease::OutBack))
        .AppendInterval(0.25)
        .Append(tw.MoveLocal(arrow, {0, 0, 0}, 0.75).SetEase(Ease::InQuad));
    fly.OnComplete([arrow] {
        char buf[96];
        std::snprintf(buf, sizeof buf, "arrow home at %s, rotation %.1f, scale %.2f",
                      Fmt(arrow->Position()).c_str(), arrow->RotationZ(), arrow->LocalScale().x);
        Say("sequence", buf);
    });

    // A blocked line bumps: a fading shake that ends where it began.
    tw.DelayedCall(line, 0.3, [line] {
        Say("bump", "line shakes from " + Fmt(line->Position()));
        Tweens::Main().ShakePosition(line, 0.5, 0.2f, 10, 90).OnComplete([line] {
            Say("bump", "line back at " + Fmt(line->Position()));
        });
    });

    // Coins from a pool follow a curved path and go back to the pool.
    scene.Create("Coins", board)->AddComponent<CoinSpawner>();
}

}  // namespace

int RunHeadlessDemo() {
    Engine engine{Clock::Main(), Timers::Main(), Scene::Main(), Routines::Main(), Tweens::Main()};
    Scene::RegisterBuilder("Demo", BuildDemo);
    engine.GetScene().Load("Demo");
    // Load only takes effect in a step. A step of zero length carries it out without moving the
    // clocks, so the name and object count below are those of the new scene.
    engine.Step(0);  // loads the scene
    Say("scene", "loaded '" + engine.GetScene().Name() + "' with " +
                     std::to_string(engine.GetScene().ObjectCount()) + " objects");

    // A pause at 1.6 s: game time stops (the arrow waits), a real-time call ends it.
    engine.GetTimers().After(Lifetime::Unowned(), 1.6, [] {
        Clock::Main().SetTimeScale(0);
        Say("clock", "time scale 0: game-time tweens and routines wait");
        // This delay has to run on real time: at time scale 0 a game-time delay would never end
        // and the demo would stay paused.
        Tweens::Main().DelayedCall(
            Lifetime::Unowned(), 0.3,
            [] {
                Clock::Main().SetTimeScale(1);
                Say("clock", "time scale 1 again after 0.3 s of real time");
            },
            /*realTime=*/true);
    });

    const double dt = 1.0 / 60;
    // 240 steps of 1/60 s make 4 s of real time, about 3.7 s of game time after the pause, enough
    // for the routine that waits for 2.5.
    for (int frame = 0; frame < 60 * 4; ++frame) engine.Step(dt);
    Say("end", "frames " + std::to_string(Clock::Main().FrameCount()) + ", real time " +
                   std::to_string(Clock::Main().UnscaledTime()).substr(0, 5) + " s, tweens left " +
                   std::to_string(Tweens::Main().ActiveCount()));
    return 0;
}

}  // namespace app
