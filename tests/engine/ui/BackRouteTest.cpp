#include "engine/ui/BackRoute.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using engine::input::Key;

namespace {

struct Route {
    uitest::UiScene ui;
    std::vector<std::string> log;
    std::map<std::string, std::shared_ptr<BackRoute::EntryId>> entries;
    Route() {
        ui.events.Back().SetQuit([this] { log.push_back("quit"); });
    }
    void Press(Key key = Key::Escape) {
        input::InputQueue q;
        input::KeyEvent down;
        down.key = key;
        q.Push(down);
        input::KeyEvent up = down;
        up.down = false;
        q.Push(up);
        ui.Frame(q);
    }
    // A pop-up whose close button logs and takes the pop-up's entry off the route; with `shown`,
    // the entry follows what the pop-up shows (its own object) and where it is drawn.
    Handle<Button> Popup(const std::string& name, bool shown = false, GameObject* parent = nullptr) {
        Ref<Button> close;
        Build(parent ? parent : ui.canvas->Owner(),
              Box(name)
                  .Size({400, 400})
                  .Image(Color::White())
                  .Children(Box("Close").Size({80, 80}).Image(Color::Black()).Button().Bind(close)));
        GameObject* popup = close->Owner()->Parent();
        auto id = std::make_shared<BackRoute::EntryId>(
            ui.events.Back().PushButton(close.Get(), nullptr, shown ? popup : nullptr));
        close->onClick.AddListener([this, name, id] {
            log.push_back("close " + name);
            ui.events.Back().Remove(*id);
        });
        entries[name] = id;
        return close;
    }
    // Opened again while open, as a screen refreshing itself does: a new entry, pushed last.
    void Reopen(const std::string& name, Handle<Button> close) {
        ui.events.Back().Remove(*entries[name]);
        *entries[name] = ui.events.Back().PushButton(close.Get(), nullptr, close->Owner()->Parent());
    }
};

}  // namespace

TEST(BackRoute, WithNoPopupTheKeyGoesHomeOrQuits) {
    struct Case {
        const char* name;
        int home;  // -1 none registered, 0 home showing already, 1 goes home
        Key key;
        std::vector<std::string> expected;
    } cases[] = {
        {"no home screen yet", -1, Key::Escape, {"quit"}},
        {"phone back key", -1, Key::Back, {"quit"}},
        {"elsewhere", 1, Key::Escape, {"home"}},
        {"on the home screen", 0, Key::Escape, {"home?", "quit"}},
    };
    for (const auto& c : cases) {
        Route r;
        if (c.home >= 0)
            r.ui.events.Back().SetHome([&r, home = c.home] {
                r.log.push_back(home ? "home" : "home?");
                return home == 1;
            });
        r.Press(c.key);
        EXPECT_EQ(r.log, c.expected) << c.name;
    }
}

TEST(BackRoute, TopmostPopupClosesThroughItsButtonAndARefusalHoldsTheKey) {
    Route r;
    r.Popup("Settings");
    Handle<Button> rate = r.Popup("Rate");
    r.Press();
    EXPECT_EQ(r.log, (std::vector<std::string>{"close Rate"}));

    // A loss screen on top refuses: nothing happens, however often the key is pressed.
    Handle<GameObject> loss = r.ui.scene.Create("GameOverNode", r.ui.canvas->Owner());
    BackRoute::EntryId refusal = r.ui.events.Back().PushRefusal(loss.Get());
    r.Press();
    r.Press();
    EXPECT_EQ(r.log.size(), 1u);
    r.ui.events.Back().Remove(refusal);

    // A close button that cannot be tapped now (closing animation) cannot be pressed either.
    Handle<Button> again = r.Popup("Again");
    again->Interactable = false;
    r.Press();
    EXPECT_EQ(r.log.size(), 1u);
    // Destroyed without closing: its entry no longer counts, the one below it gets the key.
    again->Owner()->Destroy();
    r.ui.scene.Flush();
    r.Press();
    r.Press();
    EXPECT_EQ(r.log, (std::vector<std::string>{"close Rate", "close Settings", "quit"}));
    EXPECT_FALSE(rate->Owner()->IsDestroying());
}

// The key follows what is drawn on top, not the order pop-ups were opened in.
TEST(BackRoute, TheKeyActsOnTheTopmostVisiblePopup) {
    struct Case {
        const char* name;
        std::function<void(Route&, Handle<Button> below, Handle<Button> above)> change;
        std::vector<std::string> expected;
    } cases[] = {
        {"as opened", [](Route&, Handle<Button>, Handle<Button>) {}, {"close Above", "close Below", "quit"}},
        {"the covered one opened again to refresh",
         [](Route& r, Handle<Button> below, Handle<Button>) { r.Reopen("Below", below); },
         {"close Above", "close Below", "quit"}},
        {"the top one hidden without closing",
         [](Route&, Handle<Button>, Handle<Button> above) { above->Owner()->Parent()->SetActive(false); },
         {"close Below", "quit"}},
        {"the one opened first drawn on top",
         [](Route&, Handle<Button> below, Handle<Button>) { below->Owner()->Parent()->SetAsLastSibling(); },
         {"close Below", "close Above", "quit"}},
    };
    for (const auto& c : cases) {
        Route r;
        Handle<Button> below = r.Popup("Below", true);
        Handle<Button> above = r.Popup("Above", true);
        c.change(r, below, above);
        for (size_t i = 0; i < c.expected.size(); ++i) r.Press();
        EXPECT_EQ(r.log, c.expected) << c.name;
    }
    // A canvas sorted higher is drawn above whatever the hierarchy says.
    Route r;
    auto* upper = r.ui.scene.Create("Upper")->AddComponent<Canvas>();
    upper->SortingOrder = 5;
    r.Popup("High", true, upper->Owner());
    r.Popup("Low", true);
    r.Press();
    EXPECT_EQ(r.log, (std::vector<std::string>{"close High"}));
}

TEST(BackRoute, EscapeWhileTypingOnlyEndsTheEdit) {
    Route r;
    Ref<InputField> field;
    Build(r.ui.canvas->Owner(), Box("Name").Size({600, 100}).Image(Color::White()).Input().Bind(field));
    r.ui.Tap({540, 960});
    ASSERT_TRUE(field->IsFocused());
    r.Press();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(r.log.empty());
    r.Press();
    EXPECT_EQ(r.log, (std::vector<std::string>{"quit"}));
}

TEST(BackRoute, TheKeysClickCarriesTheEventSystemAsATapsDoes) {
    // A button that reads the event it is handed (as game buttons do to reach the system).
    struct Reading : Button {
        EventSystem** seen = nullptr;
        void OnPointerClick(PointerEventData& e) override {
            *seen = e.System;
            Button::OnPointerClick(e);
        }
    };
    Route r;
    auto* box = r.ui.Box("Close", nullptr, {0, 0}, {80, 80});
    auto* button = box->AddComponent<Reading>();
    EventSystem* seen = nullptr;
    button->seen = &seen;
    r.ui.events.Back().PushButton(button);
    r.Press();
    EXPECT_EQ(seen, &r.ui.events);
}
