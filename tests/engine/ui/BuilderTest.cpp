#include "engine/ui/Builder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace engine::ui;

namespace {

Vec2 Screen(float x, float y) {
    return {540 + x, 960 - y};
}

// A screen as the game writes one: finds its "Node" child in Awake, reads bound fields later.
class DemoNode : public Component {
public:
    static GameObject* Create(GameObject* canvas, int* clicks) {
        auto setup = [clicks](DemoNode& d) { d.Clicks = clicks; };
        // clang-format off
        return Build(canvas, Box("DemoNode").Stretch().With<DemoNode>(setup).Children(
            Box("Node").Stretch().Children(
                Box("Panel").Size({600, 400}).RoundRect(Color::White(), 20).Children(
                    Box("Title").Pin(anchor::Top).At({0, -20}).Size({500, 80}).Label("Hi", 48).Bind(&DemoNode::_title),
                    Box("Close").Pin(anchor::TopRight).Size({80, 80}).Image(Color::Black())
                        .Button().OnClick(&DemoNode::Close).Bind(&DemoNode::_close),
                    Box("Sound").Pin(anchor::BottomLeft).Size({100, 60}).Image(Color::Black()).Toggle(false)
                        .OnValueChanged(&DemoNode::OnSound),
                    Box("Volume").Pin(anchor::Bottom).Size({200, 60}).Image(Color::Black()).Slider(0, 1, 0)
                        .OnValueChanged(&DemoNode::OnVolume),
                    Box("Name").Pin(anchor::BottomRight).Size({100, 60}).Image(Color::Black()).Input()
                        .OnEndEdit(&DemoNode::OnName)))));
        // clang-format on
    }

    int* Clicks = nullptr;
    bool AwakeFoundNode = false;
    bool AwakeSawButtonGraphic = false;
    bool EnabledWithFields = false;
    Handle<Text> _title;
    Handle<Button> _close;

    std::vector<std::string> Heard;

    void Close() { ++*Clicks; }
    void OnSound(bool on) { Heard.push_back(on ? "sound on" : "sound off"); }
    void OnVolume(float v) { Heard.push_back("volume " + std::to_string(static_cast<int>(v * 100))); }
    void OnName(const std::string& name) { Heard.push_back("name " + name); }

protected:
    void Awake() override {
        GameObject* node = Owner()->Find("Node");
        AwakeFoundNode = node != nullptr;
        if (auto* b = Owner()->Find("Node/Panel/Close")->GetComponent<Button>())
            AwakeSawButtonGraphic = b->TargetGraphic.IsAlive();
    }
    void OnEnable() override { EnabledWithFields = _title.IsAlive() && _close.IsAlive(); }
};

}  // namespace

TEST(Builder, ScreenFindsItsTreeBoundFieldsAndClicksReachItThroughAHandle) {
    uitest::UiScene ui;
    int clicks = 0;
    GameObject* root = DemoNode::Create(ui.canvas->Owner(), &clicks);
    ASSERT_NE(root, nullptr);
    auto* node = root->GetComponent<DemoNode>();
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(root->ActiveInHierarchy());
    EXPECT_TRUE(node->AwakeFoundNode);
    EXPECT_TRUE(node->AwakeSawButtonGraphic);  // the graphic went on before the button
    EXPECT_TRUE(node->EnabledWithFields);      // bindings are wired before the tree is enabled
    EXPECT_EQ(node->_title->text, "Hi");
    for (GameObject* o : {root, root->Find("Node"), root->Find("Node/Panel/Title")})
        EXPECT_NE(o->GetComponent<RectTransform>(), nullptr) << o->Name();

    // The close button sits in the panel's top-right corner: panel 600 x 400 centred.
    Rect close = node->_close->Owner()->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(close.x, 540 + 300 - 80);
    EXPECT_FLOAT_EQ(close.y, 960 - 200);
    EXPECT_FLOAT_EQ(close.w, 80);
    Rect title = node->_title->Owner()->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(title.y, 960 - 200 + 20);

    ui.Tap(Screen(300 - 40, 200 - 40));
    EXPECT_EQ(clicks, 1);
    // The other controls reach their methods too: the panel's bottom row.
    ui.Tap(Screen(-300 + 50, -200 + 30));
    ui.Tap(Screen(50, -200 + 30));  // three quarters along the slider
    ui.Tap(Screen(300 - 50, -200 + 30));
    node->Owner()->Find("Node/Panel/Name")->GetComponent<InputField>()->SetText("Ann");
    ui.Tap(Screen(0, 0));  // elsewhere: the edit ends
    EXPECT_EQ(node->Heard, (std::vector<std::string>{"sound on", "volume 75", "name Ann"}));

    // The screen goes away but its button stays: the callback finds nobody and does nothing.
    ui.scene.Destroy(node);
    ui.scene.Flush();
    ui.Tap(Screen(300 - 40, 200 - 40));
    EXPECT_EQ(clicks, 1);
}

TEST(Builder, ControlsGetTheirNamedPartsAndInactiveFlagsHold) {
    uitest::UiScene ui;
    Ref<Toggle> toggle;
    Ref<Slider> slider;
    Ref<InputField> input;
    Ref<GameObject> hidden;
    // clang-format off
    GameObject* root = Build(ui.canvas->Owner(), Box("Settings").Stretch().Children(
        Box("Sound").At({0, 300}).Size({120, 60}).Image(Color::White()).Toggle(true, "Check").Bind(toggle).Children(
            Box("Check").Stretch().Image(Color::Black()).NoRaycast()),
        Box("Volume").Size({400, 40}).Image(Color::White()).Slider(0, 10, 5, "Area/Fill").Bind(slider).Children(
            Box("Area").Stretch().Children(
                Box("Fill").Stretch().Image(Color::Black()))),
        Box("Name").At({0, -300}).Size({400, 80}).Image(Color::White()).Input(8, "Text", "Hint").Bind(input).Children(
            Box("Text").Stretch().Label(""),
            Box("Hint").Stretch().Label("name")),
        Box("Later").Active(false).Bind(hidden)));
    // clang-format on
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(hidden->ActiveSelf());

    ASSERT_TRUE(toggle->Checkmark.IsAlive());
    EXPECT_TRUE(toggle->Checkmark->Enabled());
    ui.Tap(Screen(0, 300));
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(toggle->Checkmark->Enabled());

    // Half way: the fill reaches the middle of the area.
    auto* fill = slider->FillRect.Get();
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.5f);

    ASSERT_TRUE(input->TextComponent.IsAlive());
    input->SetText("abc");
    EXPECT_EQ(input->TextComponent->text, "abc");
    EXPECT_FALSE(input->Placeholder->Enabled());

    // A root built inactive stays so, wired all the same.
    Ref<Text> label;
    GameObject* off = Build(ui.canvas->Owner(), Box("Off").Active(false).Label("x").Bind(label));
    EXPECT_FALSE(off->ActiveSelf());
    EXPECT_TRUE(label.IsAlive());
}

TEST(Builder, AChainKeptPastTheHandleItBindsBuildsSafely) {
    // A chain made in one place and built in another (returned from a function, kept on a
    // screen): the handle it binds went out of scope before the build.
    uitest::UiScene ui;
    Widget kept = Box("Kept");
    Handle<Button> outside;
    {
        Ref<Button> gone;
        kept = std::move(Box("Kept").Size({80, 80}).Image(Color::White()).Button().Bind(gone));
        outside = gone;  // still empty: nothing is built yet
        EXPECT_FALSE(outside);
    }
    Ref<Button> seen;
    Widget twice = std::move(Box("Twice").Size({80, 80}).Image(Color::White()).Button().Bind(seen));
    GameObject* built = Build(ui.canvas->Owner(), kept);
    ASSERT_NE(built, nullptr);
    EXPECT_NE(built->GetComponent<Button>(), nullptr);
    // A ref still held sees what its chain became.
    GameObject* other = Build(ui.canvas->Owner(), twice);
    EXPECT_EQ(seen.Get(), other->GetComponent<Button>());
}

namespace {

// Counts its own copies: a step that is copied means its widget's description was copied.
struct CopyProbe {
    int* copies;
    explicit CopyProbe(int* c) : copies(c) {}
    CopyProbe(const CopyProbe& o) : copies(o.copies) { ++*copies; }
    CopyProbe(CopyProbe&&) = default;
    void operator()(GameObject*) const {}
};

Widget Leaf(const std::string& name, int* copies) {
    return Box(name).Size({10, 10}).Then(CopyProbe(copies));
}
Widget Branch(int* copies) {
    return Box("branch").Children(Leaf("a", copies), Leaf("b", copies)).Then(CopyProbe(copies));
}

}  // namespace

TEST(Builder, ChainsReturnedAndNestedShareTheirSubtreeAndCopiesStayApart) {
    uitest::UiScene ui;
    int copies = 0;
    Widget tree = Box("root").Children(Branch(&copies), Branch(&copies)).Pin(anchor::Top);
    Widget held = Branch(&copies);
    tree.Children(held);
    GameObject* root = Build(ui.canvas->Owner(), tree);
    EXPECT_EQ(copies, 0);  // returning, nesting and building moved or shared every step
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->ChildCount(), 3u);

    // Changing a copy leaves the original as it was, and the other way round.
    Widget base = Box("base").Size({40, 40});
    Widget changed = base;
    changed.Size({80, 80}).Children(Box("extra"));
    base.At({5, 0});
    GameObject* b = Build(ui.canvas->Owner(), base);
    GameObject* c = Build(ui.canvas->Owner(), changed);
    EXPECT_EQ(b->ChildCount(), 0u);
    EXPECT_FLOAT_EQ(b->GetComponent<RectTransform>()->SizeDelta().x, 40);
    EXPECT_FLOAT_EQ(b->GetComponent<RectTransform>()->AnchoredPosition().x, 5);
    EXPECT_EQ(c->ChildCount(), 1u);
    EXPECT_FLOAT_EQ(c->GetComponent<RectTransform>()->SizeDelta().x, 80);
    EXPECT_FLOAT_EQ(c->GetComponent<RectTransform>()->AnchoredPosition().x, 0);
}

namespace {

// A row of buttons made in a loop, bound into list fields and clicked through one method.
class RowNode : public Component {
public:
    struct Header {
        Handle<Text> title;
    };
    Header header;
    std::array<Handle<Button>, 3> buttons;
    std::vector<Handle<Text>> labels;
    std::vector<Handle<GameObject>> marks;
    std::vector<int> clicked;
    void OnRow(int index) { clicked.push_back(index); }
};

}  // namespace

TEST(Builder, RowsBindIntoListFieldsAndPassTheirIndexToOneHandler) {
    uitest::UiScene ui;
    std::vector<Widget> rows;
    // Built right to left so a vector is filled past its end first: slots, not order, decide.
    for (int i = 2; i >= 0; --i)
        rows.push_back(
            Box("row" + std::to_string(i))
                .Pin(anchor::Left)
                .At({i * 200.0f, 0})
                .Size({100, 100})
                .Image(Color::White())
                .Button()
                .Bind(&RowNode::buttons, static_cast<size_t>(i))
                .OnClick(&RowNode::OnRow, i)
                .Children(Box("label")
                              .Stretch()
                              .Label(std::to_string(i))
                              .NoRaycast()
                              .Bind(&RowNode::labels, static_cast<size_t>(i)),
                          Box("mark").Size({10, 10}).Bind(&RowNode::marks, static_cast<size_t>(i) * 2)));
    // One past the array's end: a warning, and no slot is touched.
    rows.push_back(Box("spare").Image(Color::White()).Button().Bind(&RowNode::buttons, 3));
    rows.push_back(Box("title").Label("Rows").Bind(&RowNode::header, &RowNode::Header::title));
    testsupport::LogCapture logged;
    GameObject* root = Build(
        ui.canvas->Owner(), Box("Rows").Size({600, 100}).Pin(anchor::Left).With<RowNode>().AddChildren(rows));
    auto* node = root->GetComponent<RowNode>();
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->labels.size(), 3u);
    ASSERT_EQ(node->marks.size(), 5u);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(node->buttons[i].IsAlive()) << i;
        EXPECT_EQ(node->buttons[i]->Owner()->Name(), "row" + std::to_string(i));
        EXPECT_EQ(node->labels[i]->text, std::to_string(i));
        EXPECT_EQ(node->marks[i * 2]->Parent(), node->buttons[i]->Owner());
    }
    EXPECT_FALSE(node->marks[1].IsAlive());     // a slot no row asked for stays empty
    ASSERT_TRUE(node->header.title.IsAlive());  // a field of a group the screen keeps
    EXPECT_EQ(node->header.title->text, "Rows");
    EXPECT_EQ(logged.Count(engine::log::Level::Warning, "'spare': Bind: the index is past the end"), 1);

    // Each button passes its own index, whatever order they are pressed in.
    for (int i : {2, 0, 1}) node->buttons[static_cast<size_t>(i)]->onClick.Invoke();
    EXPECT_EQ(node->clicked, (std::vector<int>{2, 0, 1}));
}
