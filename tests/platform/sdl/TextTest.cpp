#include <gtest/gtest.h>

#include "SdlFixture.h"
#include "engine/render/TextLayout.h"

using namespace engine;
using namespace engine::render;
using platform::sdl::Face;

using Text = SoftwareCanvas;

TEST_F(Text, EachLanguageGetsAFaceThatHasAllItsGlyphs) {
    struct Case {
        const char* language;
        const char* text;
        Face script;  // the face its letters need
    } cases[] = {
        {"en", "Clear the board $1.50", Face::Latin},
        {"in", "Bersihkan papan Rp 15.000", Face::Latin},
        {"pt", "Limpe o tabuleiro R$ 1,50", Face::Latin},
        {"ru", "Очистите поле 150 ₽", Face::Latin},
        {"de", "Räume das Spielfeld 1,50 €", Face::Latin},
        {"es", "Despeja el tablero ₹ ¥ ₩", Face::Latin},
        {"hi", "बोर्ड साफ़ करें। क्षत्रिय", Face::Devanagari},
        {"ja", "盤面をクリアしよう。", Face::Japanese},
        {"ko", "보드를 비우세요 한국어", Face::Korean},
    };
    std::vector<platform::sdl::FaceRun> runs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(fonts->HasFace(c.script)) << platform::sdl::FaceName(c.script) << " font missing";
        fonts->SplitByFace(c.text, c.language, runs);
        std::string_view text(c.text);
        bool usedScript = false;
        for (const auto& r : runs) {
            usedScript |= r.face == c.script;
            for (size_t i = r.begin; i < r.end;) {
                char32_t cp = NextCodePoint(text, i);
                EXPECT_TRUE(fonts->Covers(r.face, cp)) << "U+" << std::hex << static_cast<uint32_t>(cp);
            }
        }
        EXPECT_TRUE(usedScript);
    }
    // Han characters shared by Japanese and Korean follow the language; the collection's faces differ.
    fonts->SplitByFace("漢字", "ja", runs);
    EXPECT_EQ(runs.at(0).face, Face::Japanese);
    fonts->SplitByFace("漢字", "ko", runs);
    EXPECT_EQ(runs.at(0).face, Face::Korean);
    EXPECT_EQ(fonts->FacePath(Face::Japanese, false), fonts->FacePath(Face::Korean, false));
    EXPECT_EQ(fonts->FaceIndex(Face::Japanese, false), 0);
    EXPECT_EQ(fonts->FaceIndex(Face::Korean, false), 1);
    // A Hindi sentence stays one run: spaces and the danda do not split the shaping.
    fonts->SplitByFace("बोर्ड साफ़ करें।", "hi", runs);
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(Text, DevanagariIsShapedWithItsScript) {
    // With shaping, the i-matra of "कि" is drawn before the consonant: the pair is about one glyph wide
    // and the conjunct "क्ष" is narrower than its three parts side by side.
    float pair = fonts->MeasureWidth("क्ष", 40, false, "hi");
    float parts = fonts->MeasureWidth("क", 40, false, "hi") + fonts->MeasureWidth("्", 40, false, "hi") +
                  fonts->MeasureWidth("ष", 40, false, "hi");
    EXPECT_GT(pair, 0);
    EXPECT_LT(pair, parts * 0.9f);
}

TEST_F(Text, WrappedHindiWithRealMetricsBreaksOnlyBetweenWords) {
    StyledText run{"हिंदी पाठ केवल शब्दों के बीच टूटता है, संयुक्ताक्षर कभी नहीं।", Color::White(), false};
    TextLayoutOptions o;
    o.fontSize = 34;
    o.maxWidth = 240;
    o.wrap = true;
    o.language = "hi";
    auto r = LayoutText(std::span(&run, 1), o, *fonts);
    ASSERT_GT(r.lines.size(), 1u);
    std::string joined;
    for (const auto& l : r.lines) {
        EXPECT_LE(l.width, 240.f);
        for (const auto& p : l.pieces) joined += p.text;
        joined += ' ';
    }
    joined.pop_back();
    EXPECT_EQ(joined, run.text);  // every break replaced exactly one space
}

TEST_F(Text, UnchangedTextIsNotRenderedAgain) {
    auto build = [&](Color c) {
        list.Clear();
        TextRun runs[] = {{list.AddText("Hello "), c, false}, {list.AddText("世界"), c, true}};
        TextCmd t;
        t.runs = list.AddRuns(runs);
        t.box = {0, 0, 200, 100};
        t.fontSize = 30;
        std::copy_n("ja", 3, t.language);
        list.Add(t);
    };
    build(Color::White());
    Draw();
    size_t first = renderer->Text().RenderedCount();
    EXPECT_GE(first, 2u);
    bool lit = false;
    for (int x = 0; x < 200 && !lit; ++x) lit = Red(static_cast<float>(x), 50) > 128;
    EXPECT_TRUE(lit) << "no text drawn";
    build(Color::White());
    Draw();
    build(Color{1, 0, 0, 1});  // a new colour only tints the same textures
    Draw();
    EXPECT_EQ(renderer->Text().RenderedCount(), first);
}

TEST_F(Text, BestFitShrinksALongTextIntoItsBox) {
    // Lit pixels left or right of a 120 wide box centred in the 200 wide canvas.
    auto spill = [&](float minFontSize) {
        list.Clear();
        TextRun run{list.AddText("Weiter zum nächsten Level"), Color::White(), false};
        TextCmd t;
        t.runs = list.AddRuns({&run, 1});
        t.box = {40, 80, 120, 40};
        t.fontSize = 32;
        t.minFontSize = minFontSize;
        list.Add(t);
        Draw();
        int lit = 0;
        for (int y = 70; y < 130; ++y)
            for (int x : {0, 10, 20, 30, 38, 162, 170, 180, 190, 199})
                lit += Red(static_cast<float>(x), static_cast<float>(y)) > 64;
        return lit;
    };
    EXPECT_GT(spill(0), 0) << "at 32 the text is wider than its box";
    EXPECT_EQ(spill(8), 0);
}

TEST_F(Text, AFadingBestFitLabelIsFittedAndLaidOutOnce) {
    // A label fading over 60 frames: only its colour changes, so neither fit nor layout does.
    auto frame = [&](float alpha) {
        list.Clear();
        TextRun runs[] = {{list.AddText("Weiter zum "), Color{1, 1, 1, alpha}, false},
                          {list.AddText("nächsten Level"), Color{1, 0.8f, 0, alpha}, true}};
        TextCmd t;
        t.runs = list.AddRuns(runs);
        t.box = {40, 80, 120, 40};
        t.fontSize = 32;
        t.minFontSize = 8;
        list.Add(t);
        Draw();
    };
    frame(1);
    const size_t fits = renderer->Text().CachedFits(), layouts = renderer->Text().CachedLayouts();
    const int lit = Red(100, 100) + Red(70, 100) + Red(130, 100);
    for (int i = 1; i <= 60; ++i) frame(1.f - static_cast<float>(i) / 60.f);
    EXPECT_EQ(renderer->Text().CachedFits(), fits);
    EXPECT_EQ(renderer->Text().CachedLayouts(), layouts);
    // Each frame still shows its own colour: faded out, nothing is lit.
    EXPECT_GT(lit, 0);
    EXPECT_EQ(Red(100, 100) + Red(70, 100) + Red(130, 100), 0);
}
