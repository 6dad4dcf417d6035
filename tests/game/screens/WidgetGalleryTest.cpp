/*
 * Builds the catalogue's "gallery" screen from the source assets and holds it against the lists it
 * has to mirror: the style's button, panel and badge kinds, the icon names, the .svg files on disk
 * and the supported languages. The fixture builds the page anew for each test and steps the engine
 * a few frames. The tests then gather components by walking the tree under the "gallery" object
 * and check their counts, state, colours and sizes.
 */
#include "game/screens/WidgetGallery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/AnimationClips.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/screens/CatalogueScreens.h"
#include "game/style/Style.h"
#include "game/text/StringKey.h"
#include "tests/game/TestSupport.h"

using namespace engine;
using namespace engine::ui;
using game::style::Style;
namespace fs = std::filesystem;

namespace {

// Declaration order matters: the routines and tweens take the clock's address and the engine takes
// references to all five, so each is built after what it uses and destroyed before it.
struct GalleryTest : testsupport::PrefsTest {
    Clock clock;
    Timers timers;
    Routines routines{&clock};
    Tweens tweens{&clock};
    Scene scene;
    Engine engine{clock, timers, scene, routines, tweens};

    void SetUp() override {
        PrefsTest::SetUp();
        Resources::SetRoot(CLEARWAY_SOURCE_ASSETS);
        game::StringKey::Reload();
        RegisterSampleClips();
        game::RegisterCatalogueScreens();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a page that
        // was not built.
        ASSERT_TRUE(screens::ScreenCatalogue::Build("gallery", scene, "en"));
        // Five steps of 1/60 s move the page on by about 0.083 s, so the tests see it running
        // rather than just built.
        for (int i = 0; i < 5; ++i) engine.Step(1.0 / 60);
    }
    // The page's objects go first, while the engine, timers and tweens of this fixture still
    // exist.
    void TearDown() override {
        scene.Clear();
        PrefsTest::TearDown();
    }
    // Returns matches parent first, then each child's subtree. If no object is called "gallery",
    // Walk gets null and the result is empty.
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> out;
        Walk(scene.FindByName("gallery"), out);
        return out;
    }
    // One vector is passed through the whole recursion, so this relies on GetComponents adding to
    // it rather than replacing its content.
    template <class T>
    static void Walk(GameObject* o, std::vector<T*>& out) {
        if (!o) return;
        o->GetComponents(out);
        for (GameObject* c : o->Children()) Walk(c, out);
    }
    // The object itself counts, not just its ancestors, and the whole name must match.
    static bool Under(const GameObject* o, std::string_view name) {
        for (; o; o = o->Parent())
            if (o->Name() == name) return true;
        return false;
    }
    // The opaque fill a text is read on: the nearest plain image at or above it, over the page.
    static Color FillBehind(const GameObject* o) {
        const Color page = Style::Sheet().Colors.Background;
        // Pictures, blurred images and fully transparent ones are passed over. A partly
        // transparent plain image ends the climb and is blended over the page colour, not over
        // images further up.
        for (; o; o = o->Parent())
            if (auto* img = o->GetComponent<Image>();
                img && img->Sprite.empty() && img->Blur == 0 && img->color.a > 0)
                return game::style::Over(img->color, page);
        return page;
    }
};

}  // namespace

TEST_F(GalleryTest, HoldsEveryWidgetVariantIconAndPicture) {
    EXPECT_GE(All<ui::Button>().size(), Style::kButtons.size());
    EXPECT_EQ(All<ui::Toggle>().size(), 2u);
    EXPECT_EQ(All<ui::Slider>().size(), 1u);
    EXPECT_EQ(All<ui::InputField>().size(), 1u);
    EXPECT_FALSE(All<GridLayoutGroup>().empty());
    EXPECT_FALSE(All<HorizontalLayoutGroup>().empty());
    EXPECT_FALSE(All<VerticalLayoutGroup>().empty());
    EXPECT_FALSE(All<RectClip>().empty());
    auto lists = All<ScrollList>();
    // Fatal, because lists[0] below would read past the end of an empty vector.
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_GT(lists[0]->MaxOffset(), 0);  // longer than its window: it really scrolls
    // Objects are found by their kind's style name, so a kind added to one of these lists fails
    // here until the gallery shows it.
    for (auto b : Style::kButtons) EXPECT_NE(scene.FindByName(Style::Name(b)), nullptr) << Style::Name(b);
    for (auto p : Style::kPanels) EXPECT_NE(scene.FindByName(Style::Name(p)), nullptr) << Style::Name(p);
    for (auto b : Style::kBadges) EXPECT_NE(scene.FindByName(Style::Name(b)), nullptr) << Style::Name(b);

    // Sets, since one icon or picture may appear on the page several times.
    std::set<std::string> icons, sprites;
    for (auto* i : All<Icon>()) icons.insert(i->Name);
    for (const auto& entry : Icon::Names())
        EXPECT_TRUE(icons.contains(std::string(entry.Name))) << entry.Name;
    for (auto* img : All<Image>())
        if (!img->Sprite.empty()) sprites.insert(img->Sprite);
    fs::path root = fs::path(CLEARWAY_SOURCE_ASSETS);
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Sprites")) {
        if (entry.path().extension() != ".svg") continue;
        ++pictures;
        // Turns a file into the name an Image uses: <root>/Sprites/ui/star.svg becomes
        // "Sprites/ui/star". generic_string keeps forward slashes on Windows too.
        std::string sprite = fs::relative(entry.path(), root).replace_extension().generic_string();
        EXPECT_TRUE(sprites.contains(sprite)) << sprite << " is not in the gallery";
    }
    // Without this, a folder with no .svg files would pass with nothing compared.
    EXPECT_GT(pictures, 0);
}

TEST_F(GalleryTest, BurstFrozenAtThreeTenthsAndThePulsePlays) {
    auto emitters = All<ParticleEmitter>();
    ASSERT_EQ(emitters.size(), 1u);
    const auto& particles = emitters[0]->Effect.Particles();
    ASSERT_FALSE(particles.empty());
    // A burst still running would have aged from 0.3 to about 0.383 during SetUp's five steps, far
    // outside the 0.001 tolerance.
    for (const auto& p : particles) EXPECT_NEAR(p.Age, 0.3f, 1e-3f);
    auto animators = All<Animator>();
    ASSERT_EQ(animators.size(), 1u);
    EXPECT_EQ(animators[0]->Current(), "Pulse");
    EXPECT_TRUE(animators[0]->IsPlaying());
}

TEST_F(GalleryTest, OneTextInEachOfTheNineLanguages) {
    std::set<std::string> languages;
    // Texts with no language of their own are left out, and so are empty ones, which would show
    // nothing in their language.
    for (auto* t : All<Text>())
        if (!t->Language.empty() && !t->text.empty()) languages.insert(t->Language);
    for (auto code : game::StringKey::Languages) EXPECT_TRUE(languages.contains(std::string(code))) << code;
}

// What the sheet promises holds on the page built from it: readable text on its fill, no text
// below the minimum size, the accent on primary buttons alone.
TEST_F(GalleryTest, TextsReadOnTheirFillsAndTheAccentMarksPrimaryButtonsOnly) {
    const Style& s = Style::Sheet();
    const std::string primary(Style::Name(game::style::Button::Primary));
    for (auto* t : All<Text>()) {
        SCOPED_TRACE(t->Owner()->Name() + " \"" + t->text + "\"");
        // A text that shrinks to fit stops at its minimum.
        EXPECT_GE(t->BestFit ? std::min(t->MinFontSize, t->FontSize) : t->FontSize,
                  game::style::FontSizes::Minimum);
        // The size check above has already run, so it covers the texts of disabled buttons too;
        // only the contrast check is skipped for them.
        auto* button = t->Owner()->GetComponentInParent<ui::Button>();
        if (button && !button->Interactable) continue;  // a disabled control need not read
        Color fill = FillBehind(t->Owner());
        // The text colour is blended over the fill first, because a translucent text is seen as
        // that mix and has less contrast than its raw colour.
        EXPECT_GE(game::style::Contrast(game::style::Over(t->color, fill), fill), 4.5f);
    }
    for (auto* g : All<Graphic>()) {
        if (g->color != s.Colors.Accent) continue;
        // Under compares whole names, so the disabled twin of the primary button has to be allowed
        // separately.
        EXPECT_TRUE(Under(g->Owner(), primary) || Under(g->Owner(), primary + "Disabled"))
            << g->Owner()->Name() << " uses the accent";
    }
}
