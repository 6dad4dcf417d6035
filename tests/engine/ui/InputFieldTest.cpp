/*
 * Types into a focused input field through queued text and key events and checks the text it ends
 * up with. A helper builds the field and taps it to give it focus, then sends all the pieces of
 * one call in a single frame, so the order within a frame is tested too. The cases cover deleting,
 * the length limit and the ways an edit ends.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Builder.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using engine::input::Key;

namespace {

struct Field {
    uitest::UiScene ui;
    Ref<InputField> field;
    // A limit of 0 means no limit. The name given to Input is that of the child label.
    explicit Field(int limit) {
        Build(ui.canvas->Owner(), Box("Name")
                                      .Size({600, 100})
                                      .Image(Color::White())
                                      .Input(limit, "Text")
                                      .Bind(field)
                                      .Children(Box("Text").Stretch().Label("")));
        ui.Tap({540, 960});  // focuses it
    }
    // Typed pieces (text) and keys in one frame, in order: "\b" is Backspace, "\n" Enter.
    void Type(const std::vector<std::string>& pieces) {
        // One queue holds both kinds of event, which keeps text and keys in the order they were
        // typed.
        input::InputQueue q;
        for (const auto& p : pieces) {
            if (p == "\b" || p == "\n") {
                input::KeyEvent k;
                k.key = p == "\b" ? Key::Backspace : Key::Enter;
                q.Push(k);
            } else {
                q.Push(input::TextEvent{p});
            }
        }
        ui.Frame(q);
    }
};

input::KeyEvent Down(Key k) {
    input::KeyEvent e;
    e.key = k;
    return e;
}

}  // namespace

TEST(InputField, KeysAndTextOfOneFrameApplyInTheOrderTheyCame) {
    Field f(0);
    ASSERT_TRUE(f.field->IsFocused());
    input::InputQueue q;
    q.Push(input::TextEvent{"a"});
    q.Push(input::TextEvent{"b"});
    q.Push(Down(Key::Backspace));
    q.Push(input::TextEvent{"c"});
    f.ui.Frame(q);
    // The backspace removes "b", which came before it, and not the later "c".
    EXPECT_EQ(f.field->GetText(), "ac");
}

TEST(InputField, BackspaceTakesWholeCodePointsAndTheLimitCountsThem) {
    struct Case {
        const char* name;
        int limit;
        std::vector<std::string> typed;
        std::string expected;
    } cases[] = {
        {"backspace after a three-byte character", 0, {"n", "\xc3\xa9", "\xe6\x97\xa5", "\b"}, "n\xc3\xa9"},
        {"backspace after a two-byte character", 0, {"n", "\xc3\xa9", "\b"}, "n"},
        {"backspace on nothing", 0, {"\b", "a"}, "a"},
        {"an emoji is one character", 0, {"a", "\xf0\x9f\x98\x80", "\b", "b"}, "ab"},
        {"limit in code points, not bytes",
         3,
         {"\xe6\x97\xa5", "\xe6\x9c\xac", "\xe8\xaa\x9e", "x"},
         "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"},
        {"a pasted piece is cut at the limit", 4, {"ab", "cdef"}, "abcd"},
        {"room again after a backspace", 2, {"ab", "c", "\b", "d"}, "ad"},
    };
    for (const auto& c : cases) {
        // A new field for each case, so no text carries over.
        Field f(c.limit);
        f.Type(c.typed);
        EXPECT_EQ(f.field->GetText(), c.expected) << c.name;
    }
}

TEST(InputField, TypingGoesNowhereOnceEnterOrATapElsewhereEndsTheEdit) {
    Field f(0);
    std::vector<std::string> ended;
    f.field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    // "there" arrives in the same frame as Enter but after it, so it is dropped.
    f.Type({"hi", "\n", "there"});
    EXPECT_EQ(f.field->GetText(), "hi");
    EXPECT_EQ(ended, (std::vector<std::string>{"hi"}));
    // Tapping the field again resumes with its text kept, so "!" is added to "hi".
    f.ui.Tap({540, 960});
    f.Type({"!"});
    // The field covers y 910 to 1010, so this tap misses it and ends the edit.
    f.ui.Tap({540, 200});  // outside the field
    f.Type({"?"});
    EXPECT_EQ(f.field->GetText(), "hi!");
    EXPECT_EQ(ended, (std::vector<std::string>{"hi", "hi!"}));
    EXPECT_EQ(f.field->TextComponent->text, "hi!");
}
