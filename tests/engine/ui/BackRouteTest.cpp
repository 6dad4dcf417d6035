#include "engine/ui/BackRoute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using engine::input::Key;

namespace {

struct Route {
    uitest::UiScene ui;
    std::vector<std::string> log;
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
    // A pop-up whose close button logs and takes the pop-up's entry off the route.
    Handle<Button> Popup(const std::string& name) {
        Ref<Button> close;
        Build(ui.canvas->Owner(),
              Box(name)
                  .Size({400, 400})
                  .Image(Color::White())
                  .Children(Box("Close").Size({80, 80}).Image(Color::Black()).Button().Bind(close)));
        BackRoute::EntryId id = ui.events.Back().PushButton(close.Get());
        close->onClick.AddListener([this, name, id] {
            log.push_back("close " + name);
            ui.events.Back().Remove(id);
        });
        return close;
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
