/*
 * Checks the table of icon names and how icon glyphs are drawn. The table is compared with the
 * name map that the installed icon font brings along. The drawing tests send glyphs through the
 * draw list as ordinary text, call Draw, and measure the lit pixels of the canvas.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "SdlFixture.h"
#include "engine/ui/Icon.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace engine::render;
using engine::ui::Icon;

namespace {
constexpr const char* kNameMap = "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss";

// How many pixels are lit and their mean position, which stays at 0, 0 when none is.
struct Lit {
    int count = 0;
    float cx = 0, cy = 0;
};
}  // namespace

class Icons : public SoftwareCanvas {
protected:
    Lit LitPixels() const {
        Lit lit;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                SDL_Color c = At(x, y);
                // Takes the strongest channel, so a pure red glyph counts like a white one, while
                // faint edge pixels are left out.
                if (std::max({c.r, c.g, c.b}) > 128) ++lit.count, lit.cx += x, lit.cy += y;
            }
        if (lit.count) lit.cx /= lit.count, lit.cy /= lit.count;
        return lit;
    }
};

TEST(IconTable, MatchesTheInstalledIconFontNames) {
    std::ifstream in(kNameMap);
    if (!in) GTEST_SKIP() << "icon font name map not installed";
    std::map<std::string, char32_t> installed;
    // Takes lines made of a quoted name, a colon and a hex code; other lines are passed over.
    std::regex entry(R"re(^\s*"([a-z0-9_]+)": ([0-9a-f]+),?\s*$)re");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, entry))
            installed[m[1]] = static_cast<char32_t>(std::stoul(m[2], nullptr, 16));
    }
    // Fails if the pattern no longer fits the file, before the names are looked up.
    ASSERT_GT(installed.size(), 2000u);
    std::string_view previous;
    for (const auto& e : Icon::Names()) {
        SCOPED_TRACE(std::string(e.Name));
        // Strictly less, so a duplicate name fails too.
        EXPECT_LT(previous, e.Name);  // sorted: lookups search it
        previous = e.Name;
        ASSERT_TRUE(installed.contains(std::string(e.Name)));
        EXPECT_EQ(installed[std::string(e.Name)], e.Codepoint);
        EXPECT_EQ(Icon::Codepoint(e.Name), e.Codepoint);
    }
    EXPECT_FALSE(Icon::Codepoint("no_such_icon").has_value());
    EXPECT_TRUE(Icon::Glyph("no_such_icon").empty());
}

TEST_F(Icons, AGlyphDrawsCentredInItsBoxTintedLikeText) {
    ASSERT_TRUE(fonts->HasFace(platform::sdl::Face::Icons)) << "icon font missing";
    std::string heart = Icon::Glyph("favorite");
    // One code point from U+0800 to U+FFFF takes three bytes in UTF-8.
    ASSERT_EQ(heart.size(), 3u);
    TextRun run{list.AddText(heart), Color{1, 0, 0, 1}};
    TextCmd cmd;
    cmd.runs = list.AddRuns({&run, 1});
    cmd.box = {40, 50, 120, 120};
    cmd.fontSize = 120;
    list.Add(cmd);
    Draw();
    Lit lit = LitPixels();
    EXPECT_GT(lit.count, 120 * 120 / 4);  // a filled heart, not an empty box outline
    // The box centre: 40 + 120 / 2 = 100 across, 50 + 120 / 2 = 110 down.
    EXPECT_NEAR(lit.cx, 100, 6);
    EXPECT_NEAR(lit.cy, 110, 8);
    SDL_Color middle = At(100, 112);
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.g, 40);
    EXPECT_LT(middle.b, 40);
}

TEST_F(Icons, WithoutTheIconFontOneErrorIsLoggedAndIconsDrawNothing) {
    // The renderer was built on the old font library, so it goes first. The log capture must exist
    // before the new library is made, or the error would be missed.
    renderer.reset();
    testsupport::LogCapture log;
    fonts = std::make_unique<platform::sdl::FontLibrary>("no/such/icons.ttf");
    renderer = std::make_unique<platform::sdl::Renderer>(sdl, *fonts);
    EXPECT_EQ(log.Count(engine::log::Level::Error), 1);
    EXPECT_EQ(log.Count(engine::log::Level::Error, "icon font"), 1);
    // An icon inline in a label: the words still draw, the icon leaves no box behind.
    std::string text = Icon::Glyph("star") + "  " + Icon::Glyph("star");
    TextRun run{list.AddText(text), Color::White()};
    TextCmd cmd;
    cmd.runs = list.AddRuns({&run, 1});
    cmd.box = {0, 0, 200, 200};
    cmd.fontSize = 80;
    list.Add(cmd);
    for (int i = 0; i < 3; ++i) Draw();
    EXPECT_EQ(LitPixels().count, 0);
    // Still one after three draws: the error is not repeated for each frame or glyph.
    EXPECT_EQ(log.Count(engine::log::Level::Error), 1);
}
