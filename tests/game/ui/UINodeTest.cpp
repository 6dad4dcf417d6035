/*
 * Exercises the base class for screens: building the mask, opening and closing with the three show
 * types, the registry that finds screens by type or name, and the routing of the back key. Adding
 * the component sets up the mask and registers the screen, Open shows the content and starts the
 * animation, and Close marks the screen as closed at once while the content may stay visible until
 * the animation ends. NodeManager and the back key both work with the open screen that is drawn on
 * top, which need not be the last one opened.
 */
#include "game/ui/UINode.h"

#include <string>
#include <vector>

#include "engine/platform/Marker.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/TipsLayout.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using game::NodeManager;
using game::ShowType;
using game::UINode;

// Counts the OnOpen calls, so a test can tell that Open reached the subclass hook and how often.
class SampleNode : public UINode {
public:
    int opened = 0;

protected:
    void OnOpen() override { ++opened; }
};
// A second type with nothing of its own. The registry tells screens apart by exact type, so it
// serves as the type that is not registered, or as a different screen beside a SampleNode.
class OtherNode : public UINode {};

class UINodeTest : public screentest::ScreenTest {
protected:
    // A screen object with its "Node" child holding one button, the screen component last.
    template <class T = SampleNode>
    T* MakeScreen(const std::string& name = "Screen") {
        auto* root = Ui(name);
        auto* node = Ui("Node", root);
        auto* buttonObj = Ui("Button", node);
        buttonObj->AddComponent<engine::ui::Image>();
        // Each call overwrites this member, so a test with several screens has to use or save the
        // button before it makes the next one.
        button = buttonObj->AddComponent<engine::ui::Button>();
        // Must come after the children exist, because the component looks for the child named
        // "Node" while it is being added and logs an error if there is none.
        return root->AddComponent<T>();
    }
    engine::ui::Button* button = nullptr;
};

TEST_F(UINodeTest, InitialisationBuildsAHiddenMaskBehindAndHidesTheContent) {
    auto* screen = MakeScreen();
    engine::GameObject* root = screen->Owner();
    ASSERT_NE(screen->MaskNode(), nullptr);
    // As the first child, the mask is drawn before its siblings and so lies behind the content.
    EXPECT_EQ(root->Child(0), screen->MaskNode());
    EXPECT_EQ(screen->MaskNode()->Name(), "maskNode");
    EXPECT_FALSE(screen->MaskNode()->ActiveSelf());
    EXPECT_EQ(screen->MaskImage()->color, engine::Color::Black());
    EXPECT_FALSE(screen->ContentNode()->ActiveSelf());
    EXPECT_NE(root->GetComponent<engine::ui::CanvasGroup>(), nullptr);
    auto* rect = root->GetComponent<engine::ui::RectTransform>();
    // Anchors from 0,0 to 1,1 tie the screen to all four edges of its parent, so it stretches with
    // it.
    EXPECT_EQ(rect->AnchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rect->AnchorMax(), (engine::Vec2{1, 1}));
    EXPECT_FALSE(screen->IsShow());
    EXPECT_EQ(NodeManager::GetUI<SampleNode>(), screen);
}

TEST_F(UINodeTest, FadeCloseHidesOnlyAfterItsAnimationButStopsTapsAtOnce) {
    auto* screen = MakeScreen();
    screen->Open(ShowType::Fade, false);
    EXPECT_TRUE(screen->IsShow());
    EXPECT_EQ(screen->opened, 1);
    // The fade starts from fully transparent, while IsShow is already true and OnOpen has already
    // run.
    EXPECT_FLOAT_EQ(screen->Group()->Alpha, 0);
    Run(0.35);
    EXPECT_FLOAT_EQ(screen->Group()->Alpha, 1);

    screen->Close();
    EXPECT_FALSE(screen->IsShow());
    // Taps are blocked from the moment of closing, so a button on a screen that is fading out
    // cannot be pressed again.
    EXPECT_FALSE(button->Interactable);
    // Still inside the closing fade, so the content must be active; after another 0.1 s the fade
    // is over and it is hidden.
    Run(0.25);
    EXPECT_TRUE(screen->ContentNode()->ActiveSelf());
    Run(0.1);
    EXPECT_FALSE(screen->ContentNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(screen->Group()->Alpha, 0);
}

TEST_F(UINodeTest, NoneCloseHidesInTheSameCall) {
    auto* screen = MakeScreen();
    screen->Open(ShowType::None, false);
    EXPECT_TRUE(screen->ContentNode()->ActiveSelf());
    EXPECT_TRUE(button->Interactable);
    screen->Close();
    EXPECT_FALSE(screen->ContentNode()->ActiveSelf());
}

TEST_F(UINodeTest, AScreenReopenedWhileItClosesStaysOpen) {
    for (ShowType type : {ShowType::Fade, ShowType::Pop}) {
        SCOPED_TRACE(static_cast<int>(type));
        auto* screen = MakeScreen(type == ShowType::Fade ? "FadeScreen" : "PopScreen");
        screen->Open(type, true);
        Run(0.4);
        screen->Close();
        // Short enough to leave the closing animation half done when the screen is opened again.
        Run(0.1);
        screen->Open(type, true);
        // Outlasts the rest of the interrupted close as well as the new opening. If the old close
        // were still pending, it would hide the content or the mask within this time.
        Run(0.6);
        EXPECT_TRUE(screen->IsShow());
        EXPECT_TRUE(screen->ContentNode()->ActiveSelf());
        EXPECT_TRUE(screen->MaskNode()->ActiveSelf());
        EXPECT_NEAR(screen->MaskImage()->color.a, UINode::MaskAlpha, 1e-4);
        EXPECT_FLOAT_EQ(screen->ContentNode()->LocalScale().x, 1);
        EXPECT_TRUE(button->Interactable);
        // The group's alpha is checked for the fade alone, since the pop is judged by its scale
        // above.
        if (type == ShowType::Fade) {
            EXPECT_FLOAT_EQ(screen->Group()->Alpha, 1);
        }
    }
}

// The backdrop fades in from clear, the first time too: it was built black and opaque, and the
// first pop-up of a session flashed the whole window black.
TEST_F(UINodeTest, TheBackdropFadesInFromClearOnEveryOpen) {
    auto* screen = MakeScreen();
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        screen->Open(ShowType::Pop, true);
        Frames(1);
        float last = screen->MaskImage()->color.a;
        // With a MaskAlpha of 0.8 the first frame must stay under 0.4; a mask that began opaque
        // would stand at 1.
        EXPECT_LT(last, UINode::MaskAlpha / 2) << "starts from clear";
        for (int i = 0; i < 20; ++i) {
            Frames(1);
            // The alpha may not drop from one frame to the next; the small tolerance absorbs
            // rounding.
            EXPECT_GE(screen->MaskImage()->color.a, last - 1e-6f) << "frame " << i;
            last = screen->MaskImage()->color.a;
        }
        EXPECT_NEAR(last, UINode::MaskAlpha, 1e-4);
        screen->Close();
        Run(0.5);
        // The second round tests a fresh opening only if the first close has really finished, so
        // the test stops here otherwise.
        ASSERT_FALSE(screen->MaskNode()->ActiveSelf());
    }
}

TEST_F(UINodeTest, PopPlaysItsSoundsAndScalesThroughTheOvershoot) {
    auto* screen = MakeScreen();
    screen->Open(ShowType::Pop, true);
    EXPECT_EQ(audio.Count("Audio/OpenUI"), 1);
    // The pop begins at 0.7, grows past full size to 1.08 after 0.2 s and settles at 1 by 0.35 s.
    EXPECT_FLOAT_EQ(screen->ContentNode()->LocalScale().x, 0.7f);
    Run(0.2);
    EXPECT_NEAR(screen->ContentNode()->LocalScale().x, 1.08f, 1e-3);
    Run(0.15);
    EXPECT_NEAR(screen->ContentNode()->LocalScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(screen->MaskImage()->color.a, 0.8f, 1e-4);

    screen->Close();
    EXPECT_EQ(audio.Count("Audio/CloseUI"), 1);
    Run(0.35);
    // Closing shrinks the content back to 0.7, the scale at which the next pop starts.
    EXPECT_NEAR(screen->ContentNode()->LocalScale().x, 0.7f, 1e-4);
    EXPECT_FALSE(screen->ContentNode()->ActiveSelf());
    EXPECT_FALSE(screen->MaskNode()->ActiveSelf());
    EXPECT_NEAR(screen->MaskImage()->color.a, 0, 1e-4);
}

TEST_F(UINodeTest, OpenAndCloseReportTheScreenToTheMarker) {
    struct Lines : engine::IMarkerSink {
        std::vector<std::string> events;
        void WriteLine(std::string_view line) override { events.emplace_back(line); }
    } sink;
    engine::SetMarkerSink(&sink);
    auto* screen = MakeScreen();
    screen->Open(ShowType::None, false);
    screen->Close();
    // The sink is a local object, so it is taken out before it goes out of scope and no later
    // event can reach it.
    engine::SetMarkerSink(nullptr);
    // The lines carry the class name, not the object's name, which is Screen here. Building the
    // screen writes no line.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"screen_open SampleNode", "screen_close SampleNode"}));
}

TEST_F(UINodeTest, AScreenWithoutNodeSaysSoAndOpensNothing) {
    auto* root = Ui("Broken");
    auto* screen = root->AddComponent<OtherNode>();
    // The error is logged when the component is added, before anyone tries to open the screen.
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "no child named \"Node\""));
    // Opening and closing a screen without content must do nothing, and the run that follows would
    // bring out any animation started by mistake.
    screen->Open(ShowType::Pop, true);
    screen->Close();
    Run(0.5);
    EXPECT_FALSE(screen->IsShow());
}

TEST_F(UINodeTest, RegistryFindsExactTypesTheNewestCopyFirstAndReportsMissingOnes) {
    auto* first = MakeScreen("First");
    // Clears earlier messages, so the error count below covers just the second copy and its
    // lookup: two live copies of one type are allowed.
    log.Clear();
    auto* second = MakeScreen("Second");
    EXPECT_EQ(NodeManager::GetUI<SampleNode>(), second);
    EXPECT_EQ(log.Count(engine::log::Level::Error), 0);
    EXPECT_NE(first->uiId, second->uiId);

    EXPECT_EQ(NodeManager::GetUI<UINode>(), nullptr);  // a base type finds nothing
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "UI of type UINode not found."));
    EXPECT_EQ(NodeManager::GetUI<OtherNode>(), nullptr);
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "UI of type OtherNode not found."));
    EXPECT_EQ(NodeManager::GetUI("SpinNode"), nullptr);
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "UI of type SpinNode not found."));
    EXPECT_EQ(NodeManager::GetUI("SampleNode"), second);

    // With two copies alive the newer is found; once it goes, the older one is found again.
    second->Owner()->Destroy();
    // The destroyed screen has left the registry once this frame has passed.
    Frames(1);
    EXPECT_EQ(NodeManager::FindUI<SampleNode>(), first);
    EXPECT_EQ(NodeManager::GetUI("SampleNode"), first);
    EXPECT_EQ(NodeManager::RegisteredNames(), std::vector<std::string>{"SampleNode"});
    first->Owner()->Destroy();
    Frames(1);
    EXPECT_EQ(NodeManager::FindUI<SampleNode>(), nullptr);
}

// One call opens a registered pop-up, by type or by class name; a missing one opens nothing and
// is reported.
TEST_F(UINodeTest, OpenByTypeOrNameOpensTheRegisteredScreenAndReportsAMissingOne) {
    auto* screen = MakeScreen();
    // The call by type returns the screen itself, or null if there is none; the call by name
    // further down returns a bool.
    EXPECT_EQ(NodeManager::Open<SampleNode>(ShowType::None, true), screen);
    EXPECT_TRUE(screen->IsShow());
    EXPECT_TRUE(screen->MaskNode()->ActiveSelf()) << "the mask asked for";
    EXPECT_EQ(screen->opened, 1);
    screen->Close();
    ASSERT_FALSE(screen->IsShow());
    EXPECT_TRUE(NodeManager::Open("SampleNode", ShowType::None, false));
    EXPECT_TRUE(screen->IsShow());
    // The second opening runs OnOpen again, so the hook is called per opening and not once per
    // screen.
    EXPECT_EQ(screen->opened, 2);

    log.Clear();
    EXPECT_EQ(NodeManager::Open<OtherNode>(ShowType::Pop, true), nullptr);
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "UI of type OtherNode not found."));
    EXPECT_FALSE(NodeManager::Open("SpinNode", ShowType::Pop, true));
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "UI of type SpinNode not found."));
}

TEST_F(UINodeTest, IdsCountFromZeroInCreationOrder) {
    auto* a = Ui("A")->AddComponent<game::TipsLayout>();
    auto* b = MakeScreen();
    // The counter is shared by all screen types: the TipsLayout takes 0 and the SampleNode, made
    // after it, takes 1.
    EXPECT_EQ(a->uiId, 0);
    EXPECT_EQ(b->uiId, 1);
}

}  // namespace

namespace {

// The member Close hides the base method of the same name, which is why the tests close such a
// screen with UINode::Close().
class ClosableNode : public UINode {
public:
    engine::ui::Button* Close = nullptr;
    bool Refuse = false;
    engine::ui::Button* BackButton() const override { return Close; }
    bool RefusesBack() const override { return Refuse; }
};

// The back key reaches the topmost open screen only: its close button's handler, or nothing
// where the screen refuses the key or has no close button.
TEST_F(UINodeTest, TheBackKeyPressesTheTopmostScreensCloseButtonOrNothing) {
    engine::ui::EventSystem events(rig.scene);
    int quits = 0;
    // Replaces the quit action with a counter, so the test can see the key fall through without
    // ending the program.
    events.Back().SetQuit([&] { ++quits; });
    auto* below = MakeScreen<ClosableNode>("Below");
    // Saved now, because the next MakeScreen call points the member at the other screen's button.
    below->Close = button;
    int closes = 0;
    button->onClick.AddListener([&] {
        // The handler closes the screen itself; the back key merely triggers the button, as a tap
        // would.
        ++closes;
        below->UINode::Close();
    });
    auto* top = MakeScreen<ClosableNode>("Top");
    top->Refuse = true;
    below->Open(ShowType::None, false);
    top->Open(ShowType::None, false);

    // The refusing screen does not pass the key on to the one below, although that one has a close
    // button.
    events.Back().Press();
    EXPECT_EQ(closes, 0) << "a refusing screen on top keeps the key";
    EXPECT_TRUE(below->IsShow());

    top->UINode::Close();
    events.Back().Press();
    EXPECT_EQ(closes, 1) << "the key is a tap on the close button";
    EXPECT_FALSE(below->IsShow());

    events.Back().Press();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(quits, 1) << "with nothing open and no home, the key quits";
}

// A screen opened again to refresh itself while another covers it does not take the key from
// the one on top; one hidden without Close does not hold it for the screens below.
TEST_F(UINodeTest, TheBackKeyFollowsTheScreenDrawnOnTopNotTheLastOpened) {
    engine::ui::EventSystem events(rig.scene);
    std::vector<std::string> closed;
    auto closable = [&](const std::string& name) {
        auto* node = MakeScreen<ClosableNode>(name);
        node->Close = button;
        // The name is captured by value, because the parameter refers to a temporary string that
        // is gone by the time the button is pressed.
        button->onClick.AddListener([&closed, node, name] {
            closed.push_back(name);
            node->UINode::Close();
        });
        return node;
    };
    auto* below = closable("Below");
    auto* top = closable("Top");
    below->Open(ShowType::None, false);
    top->Open(ShowType::None, false);
    // Opens the covered screen a second time without changing the drawing order, so Top still gets
    // the next key press.
    below->Open(ShowType::None, false);
    events.Back().Press();
    EXPECT_EQ(closed, (std::vector<std::string>{"Top"}));
    top->Open(ShowType::None, false);
    // Hides the content directly, without Close, so the screen has not been closed in the normal
    // way. The key must look at what is visible and go on to Below.
    top->ContentNode()->SetActive(false);
    events.Back().Press();
    EXPECT_EQ(closed, (std::vector<std::string>{"Top", "Below"}));
}

}  // namespace

namespace {
// The top screen is the one drawn on top, as the back key finds it: opening the covered one
// again (a refresh) does not lift it over the other.
TEST_F(UINodeTest, TheScreenDrawnOnTopIsTheTopScreenForKeysAndBack) {
    engine::ui::EventSystem events(rig.scene);
    auto* first = MakeScreen<SampleNode>("First");
    // Created after the first one and therefore drawn over it, whichever of the two is opened
    // later.
    auto* second = MakeScreen<OtherNode>("Second");
    Frames(1);
    EXPECT_EQ(NodeManager::TopScreen(), nullptr);
    second->Open(ShowType::None, false);
    first->Open(ShowType::None, false);
    EXPECT_EQ(NodeManager::TopScreen(), second) << "drawn over the one opened after it";
    first->Open(ShowType::None, false);
    EXPECT_EQ(NodeManager::TopScreen(), second);
    // The back key acts for the same screen.
    EXPECT_EQ(events.Back().Press(), engine::ui::BackRoute::Result::Refused);
    EXPECT_TRUE(second->IsShow());
    second->Close();
    EXPECT_EQ(NodeManager::TopScreen(), first);
    second->Open(ShowType::None, false);
    // Closing the covered screen leaves the top one as it was.
    first->Close();
    EXPECT_EQ(NodeManager::TopScreen(), second);
    // The focus root is the content while the screen is open and null once it is closed, so
    // keyboard focus has no place on a closed screen.
    EXPECT_EQ(second->FocusRoot(), second->ContentNode());
    second->Close();
    EXPECT_EQ(NodeManager::TopScreen(), nullptr);
    EXPECT_EQ(second->FocusRoot(), nullptr);
}
}  // namespace
