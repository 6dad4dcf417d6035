/*
 * Registers made-up screens through static calls, then builds one by name into an empty scene and
 * looks at what it left there. A builder receives a ScreenSample and hangs its objects under the
 * sample's Canvas, so the label can be found by name and its parent checked. The language passed
 * to Build reaches the builder through the same sample.
 */
#include "engine/screens/ScreenCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::screens::ScreenCatalogue;
using engine::screens::ScreenSample;

TEST(ScreenCatalogue, BuildsTheRegisteredScreenUnderItsOwnCanvasInTheAskedLanguage) {
    ScreenCatalogue::Register("ZTestNode", [](ScreenSample& s) {
        auto* label = s.Target.Create("Title", s.Canvas)->AddComponent<ui::Text>();
        label->text = "old";
    });
    // Registering again replaces: the catalogue always shows the newest builder.
    ScreenCatalogue::Register("ZTestNode", [](ScreenSample& s) {
        auto* label = s.Target.Create("Title", s.Canvas)->AddComponent<ui::Text>();
        label->text = std::string("title in ") + std::string(s.Language);
    });
    // Registered after ZTestNode but sorts before it, so names listed in registration order would
    // fail the sort check.
    ScreenCatalogue::Register("ATestPage", [](ScreenSample&) {});

    auto names = ScreenCatalogue::Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::count(names.begin(), names.end(), "ZTestNode"), 1);
    EXPECT_TRUE(ScreenCatalogue::Has("ATestPage"));

    Scene scene;
    ASSERT_TRUE(ScreenCatalogue::Build("ZTestNode", scene, "hi"));
    GameObject* title = scene.FindByName("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<ui::Text>()->text, "title in hi");
    ASSERT_NE(title->Parent(), nullptr);
    EXPECT_NE(title->Parent()->GetComponent<ui::Canvas>(), nullptr);

    // A failed Build must leave the scene as it was, without even an empty canvas.
    size_t before = scene.ObjectCount();
    EXPECT_FALSE(ScreenCatalogue::Build("NoSuchNode", scene, "en"));
    EXPECT_EQ(scene.ObjectCount(), before);
    scene.Clear();
}
