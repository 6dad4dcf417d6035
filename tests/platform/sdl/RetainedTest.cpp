// A window keeps its last picture and redraws only where the list changed. Whatever it
// redraws, the picture must equal the one a renderer drawing every frame whole makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdlFixture.h"

using namespace engine;
using namespace engine::render;

namespace {

// A still board in a cache group, a banner sliding through a clipped strip, a label, and
// optionally an opaque screen over all of it (the home screen over the play screen).
struct Frame {
    float bannerX = 100;
    std::string bannerText = "9938 took 30";
    uint64_t boardVersion = 1;
    Rect strip{0, 120, 200, 40};
    bool extraDot = false;
    Vec2 dot{180, 180};
    bool clipDot = false;
    // The board's line: in the cached board, flying over it by flyX, or gone.
    enum class Line { InBoard, Flying, Gone } line = Line::InBoard;
    float lineDy = 0;
    float flyX = 0;
    float boardDotX = -1;  // a dot in the board when set
    int sparks = 0;        // small dots thrown off where the line left
    bool cover = false;
    float underCoverX = 40;
};

void Build(DrawList& list, const Frame& f) {
    list.Clear();
    list.Width = list.Height = 200;
    list.ClearColor = Color::Black();
    ShapeCmd s;
    list.BeginGroup(1, f.boardVersion);
    s.kind = ShapeKind::RoundedRect;
    s.center = {100, 60};
    s.size = {180, 100};
    s.cornerRadius = 12;
    s.color = {0.2f, 0.3f, 0.8f, 1};
    list.Add(s);
    auto addLine = [&](float dx) {
        Vec2 line[] = {{30 + dx, 40 + f.lineDy}, {90 + dx, 40 + f.lineDy}, {90 + dx, 90 + f.lineDy}};
        PolylineCmd p;
        p.points = list.AddPoints(line);
        p.startWidth = p.endWidth = 8;
        p.startColor = p.endColor = Color::White();
        p.capVertices = 6;
        list.Add(p);
    };
    if (f.line == Frame::Line::InBoard) addLine(0);
    if (f.boardDotX >= 0) {
        s = {};
        s.kind = ShapeKind::Circle;
        s.center = {f.boardDotX, 100};
        s.size = {10, 10};
        s.color = Color::White();
        list.Add(s);
    }
    list.EndGroup();
    if (f.line == Frame::Line::Flying) addLine(f.flyX);
    for (int i = 0; i < f.sparks; ++i) {
        s = {};
        s.kind = ShapeKind::Circle;
        s.center = {60 + 4.f * i, 60};
        s.size = {5, 5};
        s.color = {1, 1, 0.5f, 1};
        list.Add(s);
    }

    list.PushClip(f.strip);
    s = {};
    s.kind = ShapeKind::RoundedRect;
    s.center = {f.bannerX, 140};
    s.size = {120, 30};
    s.cornerRadius = 15;
    s.color = {1, 0.8f, 0.2f, 0.9f};
    list.Add(s);
    TextRun run{list.AddText(f.bannerText), Color::Black()};
    TextCmd t;
    t.runs = list.AddRuns(std::span(&run, 1));
    t.box = {f.bannerX - 60, 125, 120, 30};
    t.fontSize = 16;
    list.Add(t);
    list.PopClip();

    s = {};
    s.kind = ShapeKind::Circle;
    s.center = f.dot;
    s.size = {14, 14};
    s.color = {0.9f, 0.2f, 0.2f, 1};
    if (f.clipDot) list.PushClip({f.dot.x - 10, f.dot.y - 10, 20, 20});
    list.Add(s);
    if (f.clipDot) list.PopClip();
    if (f.extraDot) {
        s.center = {20, 190};
        list.Add(s);
    }
    if (f.cover) {
        s = {};
        s.kind = ShapeKind::Rect;
        s.center = {100, 100};
        s.size = {200, 200};
        s.color = {0.95f, 0.95f, 0.97f, 1};
        list.Add(s);
        s.kind = ShapeKind::Circle;
        s.center = {f.underCoverX + 60, 30};
        s.size = {20, 20};
        s.color = {0.1f, 0.6f, 0.3f, 1};
        list.Add(s);
    }
}

// The fixture's renderer keeps its picture; a second one on its own surface draws each
// frame whole, as the reference.
class RetainedPicture : public SoftwareCanvas {
protected:
    void SetUp() override {
        SoftwareCanvas::SetUp();
        renderer->SetRetained(true);
        refSurface = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGB888);
        refSdl = SDL_CreateSoftwareRenderer(refSurface);
        ASSERT_NE(refSdl, nullptr);
        reference = std::make_unique<platform::sdl::Renderer>(refSdl, *fonts);
    }
    void TearDown() override {
        reference.reset();
        if (refSdl) SDL_DestroyRenderer(refSdl);
        if (refSurface) SDL_FreeSurface(refSurface);
        SoftwareCanvas::TearDown();
    }
    // Draws the frame with both and counts the pixels where they differ.
    int DrawBoth(const Frame& f) {
        Build(list, f);
        renderer->Draw(list);
        reference->Draw(list);
        return Differ();
    }
    // The pixels where the two pictures differ.
    int Differ() const {
        int differ = 0;
        for (int y = 0; y < 200; ++y) {
            const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                            y * surface->pitch);
            const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(refSurface->pixels) +
                                                            y * refSurface->pitch);
            for (int x = 0; x < 200; ++x) differ += (a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF);
        }
        return differ;
    }

    SDL_Surface* refSurface = nullptr;
    SDL_Renderer* refSdl = nullptr;
    std::unique_ptr<platform::sdl::Renderer> reference;
};

}  // namespace

TEST_F(RetainedPicture, RedrawsOnlyWhatChangedAndShowsWhatAWholeRedrawShows) {
    ASSERT_TRUE(renderer->Retained());
    ASSERT_EQ(DrawBoth({}), 0);
    const auto& stats = renderer->GetStats();
    EXPECT_EQ(stats.fullFrames, 1u);
    const uint64_t boardDrawn = stats.groupsDrawn;

    // The banner slides through its strip, in and out of the window: only the strip is redrawn
    // and the cached board is copied as it was.
    for (float x : {160.f, 120.f, 70.f, 20.f, -40.f, -90.f}) {
        Frame f;
        f.bannerX = x;
        EXPECT_EQ(DrawBoth(f), 0) << "banner at " << x;
        EXPECT_GE(stats.damage.y, 120 - 4) << x;
        EXPECT_LE(stats.damage.y + stats.damage.h, 160 + 4) << x;
    }
    EXPECT_EQ(stats.groupsDrawn, boardDrawn);
    EXPECT_EQ(stats.fullFrames, 1u);

    // Each case is drawn after the one before; what is redrawn must lie inside `within` and
    // cover at most `pixels` (a union of far-apart changes would cover what lies between).
    struct Case {
        const char* what;
        Frame frame;
        SDL_Rect within;
        int64_t pixels;
        bool whole;  // drawn from scratch
    };
    Frame text, clip, board, dot, flight, leaves, flies, lands, clipped, cover;
    text.bannerText = "2545 took 30";
    clip.strip = {20, 110, 160, 60};
    board.strip = clip.strip;
    board.boardVersion = 2;
    board.lineDy = 10;
    dot = board;
    dot.extraDot = true;
    flight = dot;
    flight.bannerText = "2544 took 30";
    flight.dot = {180, 30};  // over the board, far from the banner
    leaves = flight;
    leaves.boardVersion = 3;
    leaves.line = Frame::Line::Flying;
    leaves.flyX = 20;
    leaves.bannerText = "2543 took 30";
    leaves.sparks = 12;
    flies = leaves;
    flies.sparks = 0;
    flies.flyX = 60;
    lands = flies;
    lands.line = Frame::Line::Gone;
    clipped = lands;
    clipped.clipDot = true;
    cover = clipped;
    cover.cover = true;
    Frame hidden = cover, uncovered;
    hidden.boardVersion = 4;
    hidden.line = Frame::Line::InBoard;
    hidden.lineDy = 30;
    // The board changed twice since its texture was drawn: all of it is drawn again.
    uncovered = hidden;
    uncovered.cover = false;
    uncovered.boardVersion = 5;
    uncovered.boardDotX = 150;
    const SDL_Rect all{0, 0, 200, 200};
    const Case cases[] = {
        {"new banner text", text, {0, 116, 200, 48}, 200 * 48, false},
        {"the strip's clip moves", clip, {0, 108, 200, 64}, 200 * 64, false},
        // Inside the cached board only its line's old and new places.
        {"the board changes", board, {16, 26, 88, 88}, 88 * 88, false},
        {"an item more", dot, {8, 178, 24, 22}, 24 * 22, false},
        {"the banner ticks while a dot flies", flight, all, 130 * 50 + 2 * 24 * 24, false},
        {"a line leaves the board", leaves, {0, 0, 200, 164}, 102 * 72 + 126 * 36, false},
        {"the line flies on", flies, {0, 0, 200, 116}, 140 * 70, false},
        {"its flight ends", lands, {0, 0, 200, 116}, 140 * 70, false},
        {"a clip comes around the dot", clipped, all, 200 * 200, true},
        {"an opaque screen on top", cover, all, 200 * 200, false},
        {"the board changes under it", hidden, {0, 0, 0, 0}, 0, false},
        {"the screen goes and the board changes", uncovered, all, 200 * 200, false},
        {"back to the start", Frame{}, all, 200 * 200, true},
    };
    for (const Case& c : cases) {
        const uint64_t fullBefore = stats.fullFrames;
        EXPECT_EQ(DrawBoth(c.frame), 0) << c.what;
        EXPECT_EQ(stats.fullFrames - fullBefore, c.whole ? 1u : 0u) << c.what;
        SDL_Rect inside;
        EXPECT_TRUE(stats.damagePixels == 0 || (SDL_IntersectRect(&stats.damage, &c.within, &inside) &&
                                                SDL_RectEquals(&inside, &stats.damage)))
            << c.what << ": redrew " << stats.damage.x << "," << stats.damage.y << " " << stats.damage.w
            << "x" << stats.damage.h;
        EXPECT_LE(stats.damagePixels, c.pixels) << c.what;
    }
    // Nothing changed: nothing is redrawn, and the picture stays.
    EXPECT_EQ(DrawBoth(Frame{}), 0);
    EXPECT_EQ(stats.damage.w * stats.damage.h, 0);
}

TEST_F(RetainedPicture, ChangesNobodyCanSeeDrawNoFrame) {
    Frame home;
    home.cover = true;
    ASSERT_EQ(DrawBoth(home), 0);

    Frame next = home;
    next.bannerX = 30;  // under the opaque screen
    Build(list, next);
    EXPECT_TRUE(renderer->ShowsSame(list));
    next.underCoverX = 70;  // drawn over it: seen
    Build(list, next);
    EXPECT_FALSE(renderer->ShowsSame(list));
    EXPECT_EQ(DrawBoth(next), 0);

    // Off the window.
    Frame play;
    play.bannerX = -300;
    ASSERT_EQ(DrawBoth(play), 0);
    play.bannerX = -400;
    Build(list, play);
    EXPECT_TRUE(renderer->ShowsSame(list));
    play.bannerX = 20;
    Build(list, play);
    EXPECT_FALSE(renderer->ShowsSame(list));

    // Without a kept picture every differing list is drawn.
    renderer->SetRetained(false);
    play.bannerX = -400;
    Build(list, play);
    EXPECT_FALSE(renderer->ShowsSame(list));
}

TEST_F(RetainedPicture, ADrawAfterShowsSameReusesItsDiffUnlessTheListChanged) {
    ASSERT_EQ(DrawBoth({}), 0);
    const auto& stats = renderer->GetStats();
    Frame moved;
    moved.dot = {150, 40};
    Build(list, moved);
    uint64_t diffs = stats.diffs;
    ASSERT_FALSE(renderer->ShowsSame(list));
    renderer->Draw(list);
    reference->Draw(list);
    EXPECT_EQ(stats.diffs - diffs, 1u) << "the draw of the list just compared compares it again";
    EXPECT_EQ(Differ(), 0);

    // Changed after the question: the draw sees the change.
    Build(list, {});
    ASSERT_FALSE(renderer->ShowsSame(list));
    engine::render::ShapeCmd late;
    late.kind = engine::render::ShapeKind::Circle;
    late.center = {40, 170};
    late.size = {16, 16};
    late.color = {0.2f, 0.3f, 0.9f, 1};
    list.Add(late);
    diffs = stats.diffs;
    renderer->Draw(list);
    reference->Draw(list);
    EXPECT_EQ(stats.diffs - diffs, 1u);
    EXPECT_EQ(Differ(), 0) << "the dot added after ShowsSame is drawn";
}
