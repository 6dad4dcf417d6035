#include "game/style/Style.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"

using namespace game::style;

namespace {
bool Near(Color a, Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) < 0.05f;
}
}  // namespace

TEST(Style, ContrastFollowsTheLuminanceFormula) {
    EXPECT_NEAR(Contrast(Color::Black(), Color::White()), 21.f, 0.01f);
    EXPECT_NEAR(Contrast(Color::White(), Color::White()), 1.f, 1e-4f);
    // #767676 on white is the well-known 4.54:1 grey.
    EXPECT_NEAR(Contrast(Color::Rgba8(0x76, 0x76, 0x76), Color::White()), 4.54f, 0.01f);
    Color half = Over({0, 0, 0, 0.5f}, Color::White());
    EXPECT_NEAR(half.r, 0.5f, 1e-6f);
    EXPECT_EQ(half.a, 1.f);
}

TEST(Style, EveryTextReadsAtLeastFourAndAHalfToOneOnItsFill) {
    const Style& s = Style::Sheet();
    const Color page = s.Colors.Background;
    for (Panel p : Style::kPanels) {
        SCOPED_TRACE(Style::Name(p));
        Color fill = Over(s.Of(p).Fill, page);
        EXPECT_GE(Contrast(Over(s.Of(p).Text, fill), fill), 4.5f);
        EXPECT_GE(Contrast(Over(s.Of(p).TextMuted, fill), fill), 4.5f);
    }
    // Buttons sit on a card; the pressed look must stay readable too.
    const Color card = s.Of(Panel::Card).Fill;
    for (Button b : Style::kButtons) {
        SCOPED_TRACE(Style::Name(b));
        for (Color fillColor : {s.Of(b).Fill, s.Of(b).Pressed}) {
            Color fill = Over(fillColor, card);
            EXPECT_GE(Contrast(Over(s.Of(b).Label, fill), fill), 4.5f);
        }
    }
    for (Badge b : Style::kBadges) {
        SCOPED_TRACE(Style::Name(b));
        Color fill = Over(s.Of(b).Fill, card);
        EXPECT_GE(Contrast(Over(s.Of(b).Text, fill), fill), 4.5f);
    }
}

TEST(Style, NoFontSizeBelowTheMinimum) {
    for (const auto& [name, size] : Style::Sheet().AllFontSizes()) {
        SCOPED_TRACE(name);
        EXPECT_GE(size, FontSizes::Minimum);
    }
    // A best-fit label that does not say how far it may shrink stops at the readable floor.
    EXPECT_GE(engine::ui::Text{}.MinFontSize, FontSizes::Minimum);
}

TEST(Style, TheAccentColourBelongsToPrimaryButtonsAlone) {
    const Style& s = Style::Sheet();
    EXPECT_EQ(s.Of(Button::Primary).Fill, s.Colors.Accent);
    EXPECT_EQ(s.Of(Button::Primary).Pressed, s.Colors.AccentPressed);
    // Anything else close to the accent (or its pressed shade) would dilute the main action.
    int accentUses = 0;
    for (const auto& [name, c] : s.AllColors()) {
        if (!Near(c, s.Colors.Accent) && !Near(c, s.Colors.AccentPressed)) continue;
        ++accentUses;
        EXPECT_TRUE(name == "Accent" || name == "AccentPressed" || name == "Primary") << name;
    }
    EXPECT_EQ(accentUses, 4);  // the two palette entries and the primary fill and pressed fill
}
