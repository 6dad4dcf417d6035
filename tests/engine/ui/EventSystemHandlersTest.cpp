// What a tap handler does to the scene (takes from a pool, re-parents, destroys) must be
// true for the next event in the same frame, as a screen sees it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Pool.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using engine::input::PointerPhase;

namespace {

// A click target whose behaviour a test case can swap in, so that scene changes happen in the
// middle of event handling.
struct TapAction : Component, IPointerClickHandler {
    // Points at a counter outside the component, so the count can still be read after the
    // component is destroyed.
    int* Taps;
    std::function<void()> Action;
    explicit TapAction(int* taps) : Taps(taps) {}
    void OnPointerClick(PointerEventData&) override {
        // Counted before the action runs, because the action may destroy or move this very object.
        ++*Taps;
        if (Action) Action();
    }
};

// The plain counterpart for objects that merely receive: it shows where a tap went when the button
// did not take it.
struct Counter : Component, IPointerClickHandler {
    int* Clicks;
    explicit Counter(int* clicks) : Clicks(clicks) {}
    void OnPointerClick(PointerEventData&) override { ++*Clicks; }
};

// Reference size window: canvas unit == pixel, canvas centre at (540, 960), y flipped.
Vec2 Screen(float x, float y) {
    // For example, (450, 800) becomes (990, 160).
    return {540 + x, 960 - y};
}

// A button over a backdrop on the canvas, a pool whose home is far to the left, a board to
// put coins on, and a fallback object for pointers nothing else takes.
struct TapWorld {
    // Declared first because the members below are created from its scene while the struct
    // initialises; likewise the home must precede the pool.
    uitest::UiScene ui;
    GameObject* home = ui.scene.Create("PoolHome");
    GameObject* board = ui.scene.Create("Board");
    Pool pool{ui.scene, [](Scene& s, GameObject* parent) { return s.Create("Coin", parent); }, 2, home};
    GameObject* backdrop = ui.Box("Backdrop", nullptr, {0, 0}, {400, 400});
    GameObject* hidden = ui.Box("Hidden", nullptr, {0, 0}, {400, 400}, false);
    GameObject* button = ui.Box("Button", nullptr, {0, 0}, {100, 100});
    GameObject* fallback = ui.scene.Create("Fallback");
    GameObject* coin = nullptr;
    // The components keep the addresses of these counters, so a world must stay where it was built
    // and outlive its scene's handlers.
    int buttonTaps = 0, backdropClicks = 0, fallbackClicks = 0;
    // Filled inside the handler, since the moment of interest is between Destroy and the end of
    // the frame.
    bool fallbackHitWhileDying = false;
    TapAction* action = button->AddComponent<TapAction>(&buttonTaps);

    TapWorld() {
        // The board is not moved, so a coin still placed relative to the home could hardly pass
        // for one at (5, 2).
        home->SetPosition({-1000, 0, 0});
        backdrop->AddComponent<Counter>(&backdropClicks);
        hidden->SetActive(false);
        fallback->AddComponent<Counter>(&fallbackClicks);
        ui.events.SetFallbackTarget(fallback);
    }
};

}  // namespace

TEST(EventSystem, WhatATapHandlerChangesHoldsForTheNextEventOfTheFrame) {
    // The backdrop spans 340 to 740 across and 760 to 1160 down, so the second point, (990, 160),
    // misses it and the button.
    const Vec2 onButton = Screen(0, 0), offEverything = Screen(450, 800);
    struct Case {
        const char* name;
        // This and onTap may be null, in which case the step is skipped.
        std::function<void(TapWorld&)> arrange;  // before the frame
        std::function<void(TapWorld&)> onTap;    // inside the button's click handler
        std::vector<Vec2> taps;                  // all queued in one frame
        std::function<void(TapWorld&)> check;
    };
    const std::vector<Case> cases = {
        {"a coin taken from the pool lands where it is placed",
         nullptr,
         [](TapWorld& w) {
             // Parent first, position second: the check expects both to hold although they were
             // set in the middle of the frame.
             w.coin = w.pool.Take(w.board);
             w.coin->SetPosition({5, 2, 0});
         },
         {onButton},
         [](TapWorld& w) {
             ASSERT_NE(w.coin, nullptr);
             EXPECT_EQ(w.coin->Parent(), w.board);
             EXPECT_FLOAT_EQ(w.coin->Position().x, 5);
             EXPECT_FLOAT_EQ(w.coin->Position().y, 2);
         }},
        {"a button that removed itself does not get the second tap",
         nullptr,
         [](TapWorld& w) { w.button->Destroy(); },
         {onButton, onButton},
         [](TapWorld& w) {
             // Both taps were queued before the first was handled; the second must fall through to
             // the backdrop beneath.
             EXPECT_EQ(w.buttonTaps, 1);
             EXPECT_EQ(w.backdropClicks, 1);
         }},
        {"a button moved under a hidden panel does not get the second tap",
         nullptr,
         [](TapWorld& w) { w.button->SetParent(w.hidden); },
         {onButton, onButton},
         [](TapWorld& w) {
             // Here the button still exists but is inactive through its new parent, which has to
             // count at once.
             EXPECT_EQ(w.buttonTaps, 1);
             EXPECT_EQ(w.backdropClicks, 1);
         }},
        {"an active fallback gets what nothing else took",
         nullptr,
         nullptr,
         {offEverything},
         [offEverything](TapWorld& w) {
             EXPECT_EQ(w.fallbackClicks, 1);
             // A direct query must agree with where the click was delivered.
             EXPECT_EQ(w.ui.events.Raycast(offEverything), w.fallback);
         }},
        {"an inactive fallback gets nothing",
         [](TapWorld& w) { w.fallback->SetActive(false); },
         nullptr,
         {offEverything},
         [offEverything](TapWorld& w) {
             EXPECT_EQ(w.fallbackClicks, 0);
             EXPECT_EQ(w.ui.events.Raycast(offEverything), nullptr);
         }},
        {"a fallback destroyed earlier in the frame gets nothing",
         nullptr,
         [offEverything](TapWorld& w) {
             w.fallback->Destroy();
             w.fallbackHitWhileDying = w.ui.events.Raycast(offEverything) != nullptr;
         },
         {onButton, offEverything},
         [](TapWorld& w) {
             // Proves the handler ran, without which the two checks below would say nothing about
             // a destroyed fallback.
             EXPECT_EQ(w.buttonTaps, 1);
             EXPECT_EQ(w.fallbackClicks, 0);
             EXPECT_FALSE(w.fallbackHitWhileDying);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per case, so destroyed objects and counts do not carry over.
        TapWorld w;
        if (c.arrange) c.arrange(w);
        // Wrapped only when set, as calling an empty std::function throws. The captured references
        // stay valid because the frame runs within this iteration.
        if (c.onTap) w.action->Action = [&w, &c] { c.onTap(w); };
        input::InputQueue q;
        for (Vec2 p : c.taps) {
            // Down and up share a pointer id and a position, which makes the pair a click.
            q.Push(engine::input::PointerEvent{0, PointerPhase::Down, p});
            q.Push(engine::input::PointerEvent{0, PointerPhase::Up, p});
        }
        // A single frame handles the whole queue, so no frame boundary can hide a change that
        // takes effect late.
        w.ui.Frame(q);
        c.check(w);
    }
}
