// Delayed calls and generic tweens made in a tap handler belong to an owner: a closed screen
// takes its pending calls along, an inactive one keeps them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineRig.h"

using namespace engine;
using namespace engine::ui;
using engine::input::PointerPhase;

namespace {

// The test supplies the tap's action as a function, which must be set before the first tap:
// calling an empty std::function throws.
struct TapHandler : Component, IPointerClickHandler {
    std::function<void(TapHandler&)> OnTap;
    void OnPointerClick(PointerEventData&) override { OnTap(*this); }
};

// A full-window button on an overlay canvas, tapped through the event system in a frame of
// the engine.
struct TapRig {
    testsupport::EngineRig rig;
    EventSystem events{rig.scene};
    input::InputQueue queue;
    GameObject* button = nullptr;
    TapHandler* handler = nullptr;

    TapRig() {
        auto* canvas = rig.scene.Create("Canvas");
        canvas->AddComponent<Canvas>();
        button = rig.scene.Create("Button", canvas);
        button->AddComponent<RectTransform>()->SetSizeDelta({1080, 1920});
        button->AddComponent<Image>();
        handler = button->AddComponent<TapHandler>();
        // Input is handled inside an engine step, so OnTap runs in the middle of a frame, as a
        // real tap handler would. Without the Clear the same press and release would be processed
        // again in the next frame.
        rig.engine.Hook.Input = [this] {
            events.Process(queue);
            queue.Clear();
        };
        rig.engine.Step(0);
    }
    // The destructor's body runs before the members are destroyed, so the scene is emptied while
    // the event system and the queue still exist.
    ~TapRig() { rig.scene.Clear(); }
    void Tap() {
        // Press and release go into the queue together and are handled in a single frame. (540,
        // 960) is the middle of the 1080 x 1920 button.
        queue.Push(engine::input::PointerEvent{0, PointerPhase::Down, {540, 960}});
        queue.Push(engine::input::PointerEvent{0, PointerPhase::Up, {540, 960}});
        rig.engine.Step(0.05);
    }
};

enum class Kind { After, DelayedCall, To, FromTo };
enum class Fate { ObjectDestroyed, ObjectDeactivated, ComponentDestroyed };

// Schedules a call of `kind` that ends in `ran` after 0.2 s, owned by `owner`.
void Schedule(TapHandler& h, Kind kind, const Object* owner, bool* ran) {
    // The pointer is captured by value because the call runs long after Schedule has returned; the
    // bool it points to must outlive the run.
    auto mark = [ran] { *ran = true; };
    switch (kind) {
        case Kind::After:
            h.GetTimers().After(owner, 0.2, mark);
            break;
        case Kind::DelayedCall:
            h.GetTweens().DelayedCall(owner, 0.2, mark);
            break;
        case Kind::To:
            // The setter sees values on the way too, so the flag is set only when 1 arrives, and
            // the "or" keeps it set afterwards. A tween cut short before its end leaves it false.
            h.GetTweens().To<float>(
                owner, [] { return 0.f; }, [ran](float v) { *ran = *ran || v >= 1; }, 1.f, 0.2);
            break;
        case Kind::FromTo:
            h.GetTweens().FromTo<float>(
                owner, [ran](float v) { *ran = *ran || v >= 1; }, 0.f, 1.f, 0.2);
            break;
    }
}

}  // namespace

// Runs 4 kinds x 2 owners x 3 fates, 24 combinations, each with a fresh rig so that nothing
// pending carries over.
TEST(OwnedCalls, DieWithTheirOwnerButNotWithItsDeactivation) {
    const char* kinds[] = {"After", "DelayedCall", "To", "FromTo"};
    for (Kind kind : {Kind::After, Kind::DelayedCall, Kind::To, Kind::FromTo})
        for (bool ownedByComponent : {true, false})
            for (Fate fate : {Fate::ObjectDestroyed, Fate::ObjectDeactivated, Fate::ComponentDestroyed}) {
                SCOPED_TRACE(std::string(kinds[static_cast<int>(kind)]) +
                             (ownedByComponent ? ", owned by the component" : ", owned by the object") +
                             ", fate " + std::to_string(static_cast<int>(fate)));
                TapRig t;
                bool ran = false;
                t.handler->OnTap = [&](TapHandler& h) {
                    Schedule(h, kind, ownedByComponent ? static_cast<const Object*>(&h) : h.Owner(), &ran);
                    // The owner meets its fate in the same handler, right after scheduling, so the
                    // call is still pending and has not yet seen a later frame.
                    switch (fate) {
                        case Fate::ObjectDestroyed:
                            h.Owner()->Destroy();
                            break;
                        case Fate::ObjectDeactivated:
                            h.Owner()->SetActive(false);
                            break;
                        case Fate::ComponentDestroyed:
                            h.OwnerScene()->Destroy(&h);
                            break;
                    }
                };
                t.Tap();
                // 0.5 s is well past the 0.2 s delay, so a call that survived has had time to run.
                t.rig.engine.Run(0.5, 0.05);
                // Destroying the component leaves its object alive: a call owned by the object
                // still runs, one owned by the component does not. Destroying the object ends
                // both.
                bool ownerLives = fate == Fate::ObjectDeactivated ||
                                  (fate == Fate::ComponentDestroyed && !ownedByComponent);
                EXPECT_EQ(ran, ownerLives);
            }
}

// A timer and a delayed call made in the same tap handler fire in the same frame: neither
// counts the frame it was made in.
TEST(OwnedCalls, ATimerMadeInATapHandlerAgreesWithADelayedCall) {
    TapRig t;
    uint64_t timerFrame = 0, tweenFrame = 0;
    const Clock& clock = t.rig.clock;
    t.handler->OnTap = [&](TapHandler& h) {
        h.GetTimers().After(&h, 0.1, [&] { timerFrame = clock.FrameCount(); });
        h.GetTweens().DelayedCall(&h, 0.1, [&] { tweenFrame = clock.FrameCount(); });
    };
    // Tap steps the engine once, so the handler runs in the frame after the current one.
    uint64_t tapFrame = clock.FrameCount() + 1;
    t.Tap();
    t.rig.engine.Run(0.3, 0.05);
    // A delay of 0.1 s is two steps of 0.05 s. If the tap's own frame counted, the call would come
    // at tapFrame + 1.
    EXPECT_EQ(tweenFrame, tapFrame + 2);
    EXPECT_EQ(timerFrame, tweenFrame);
}
