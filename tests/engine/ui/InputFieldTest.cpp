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
    Handle<InputField> field;
    explicit Field(int limit) {
        Build(ui.canvas->Owner(), Box("Name")
                                      .Size({600, 100})
                                      .Image(Color::White())
                                      .Input(limit, "Text")
                                      .Bind(field)
                                      .Children(Box("Text").Stretch().Label("")));
        ui.Tap({540, 960});  // focuses it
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
    EXPECT_EQ(f.field->GetText(), "ac");
}
