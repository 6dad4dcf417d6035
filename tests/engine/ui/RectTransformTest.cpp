#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/platform/Services.h"
#include "engine/ui/SafeArea.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {
void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}
}  // namespace

TEST(Canvas, ScaleKeepsTheReferenceAreaVisibleAndExtraSpaceWidensTheCanvas) {
    struct Case {
        int w, h;
        float scale;
        Vec2 size;
    };
    for (Case c : {Case{1080, 1920, 1.f, {1080, 1920}}, Case{540, 1920, 0.5f, {1080, 3840}},
                   Case{1440, 1920, 1.f, {1440, 1920}}, Case{2160, 1920, 1.f, {2160, 1920}}}) {
        uitest::UiScene ui;
        Canvas::LayoutAll(ui.scene, c.w, c.h);
        EXPECT_FLOAT_EQ(ui.canvas->ScaleFactor(), c.scale) << c.w << "x" << c.h;
        ExpectNear(ui.canvas->Size(), c.size);
        // The canvas covers exactly the window.
        Rect r = ui.canvas->Rect()->ScreenRect();
        EXPECT_NEAR(r.x, 0, 1e-3f);
        EXPECT_NEAR(r.y, 0, 1e-3f);
        EXPECT_NEAR(r.w, static_cast<float>(c.w), 1e-2f);
        EXPECT_NEAR(r.h, static_cast<float>(c.h), 1e-2f);
    }
}

TEST(RectTransform, StretchedAndCornerAnchoredRectsFollowTheParent) {
    uitest::UiScene ui;
    Canvas::LayoutAll(ui.scene, 1080, 1920);
    // Stretched with a 20 unit margin, and a 100x100 box pinned to the top-right corner.
    auto* panel = ui.Box("panel", nullptr, {0, 0}, {0, 0})->GetComponent<RectTransform>();
    panel->Stretch({20, 20}, {-20, -20});
    auto* corner = ui.Box("corner", nullptr, {0, 0}, {100, 100})->GetComponent<RectTransform>();
    corner->SetPivot({1, 1});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetAnchoredPosition({-10, -10});

    auto check = [&](float w, float h) {
        ExpectNear(panel->Size(), {w - 40, h - 40});
        auto pc = panel->GetScreenCorners();
        ExpectNear(pc[0], {20, h - 20});  // bottom-left in window pixels
        ExpectNear(pc[2], {w - 20, 20});  // top-right
        Rect cr = corner->ScreenRect();
        EXPECT_NEAR(cr.x, w - 110, 1e-2f);
        EXPECT_NEAR(cr.y, 10, 1e-2f);
        ExpectNear(corner->AnchoredPosition(), {-10, -10});
    };
    check(1080, 1920);
    // A wider window widens the canvas (scale stays 1): the panel stretches, the corner box follows.
    Canvas::LayoutAll(ui.scene, 1440, 1920);
    check(1440, 1920);
}

TEST(RectTransform, WorldCornersFollowRotationAndScaleOfTheHierarchy) {
    uitest::UiScene ui;
    Canvas::LayoutAll(ui.scene, 1080, 1920);
    auto* box = ui.Box("box", nullptr, {100, 0}, {200, 100});
    box->SetLocalRotationZ(90);
    box->SetLocalScale({2, 2});
    auto c = box->GetComponent<RectTransform>()->GetWorldCorners();
    // Overlay world is window pixels, y up; the box centre sits at (640, 960).
    ExpectNear(c[0], {640 + 100, 960 - 200});  // local (-100, -50) turned 90 degrees, doubled
    ExpectNear(c[2], {640 - 100, 960 + 200});
}

TEST(SafeArea, InsetsFromTheDeviceAndClampsNonsense) {
    struct Device : IDevice {
        Rect area;
        std::optional<Locale> SystemLocale() override { return std::nullopt; }
        Rect SafeArea() override { return area; }
        void Vibrate(int) override {}
    } device;
    SetDevice(&device);
    uitest::UiScene ui;
    auto* o = ui.Box("safe", nullptr, {0, 0}, {0, 0}, false);
    o->AddComponent<ui::SafeArea>();
    auto* rt = o->GetComponent<RectTransform>();

    device.area = {0, 100, 1080, 1720};  // a notch of 100 px at the top and 100 at the bottom
    Canvas::LayoutAll(ui.scene, 1080, 1920);
    Rect r = rt->ScreenRect();
    EXPECT_NEAR(r.y, 100, 1e-2f);
    EXPECT_NEAR(r.h, 1720, 1e-2f);

    device.area = {-50, -50, 99999, 0};  // broken: use the whole window
    Canvas::LayoutAll(ui.scene, 1080, 1920);
    r = rt->ScreenRect();
    EXPECT_NEAR(r.y, 0, 1e-2f);
    EXPECT_NEAR(r.h, 1920, 1e-2f);
    SetDevice(nullptr);
}

// A rectangle added under a parent pivoted at a corner starts at its anchors, as it does under
// a centred parent; a slider's handle (anchors moved to the value) sat 240 units off.
TEST(RectTransform, ANewRectStartsAtItsAnchorsWhateverThePivotOfItsParent) {
    for (Vec2 pivot : {Vec2{0.5f, 0.5f}, Vec2{0, 1}, Vec2{1, 0}}) {
        SCOPED_TRACE(pivot.x);
        uitest::UiScene ui;
        GameObject* parent = ui.Box("Track", nullptr, {0, 0}, {480, 24}, false);
        parent->GetComponent<RectTransform>()->SetPivot(pivot);
        auto* child = ui.scene.Create("Handle", parent)->AddComponent<RectTransform>();
        ExpectNear(child->AnchoredPosition(), {0, 0});
        child->SetAnchors({0.6f, 0.5f}, {0.6f, 0.5f});
        Canvas::LayoutAll(ui.scene, 1080, 1920);
        Rect track = parent->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(child->ScreenCenter().x, track.x + 0.6f * track.w, 1e-2f);
    }
}

TEST(RectTransform, AStretchedChildFollowsWhicheverParentItHasNow) {
    uitest::UiScene ui;
    auto* small = ui.scene.Create("Small", ui.canvas->Owner());
    small->AddComponent<RectTransform>()->SetSizeDelta({100, 50});
    auto* big = ui.scene.Create("Big", ui.canvas->Owner());
    big->AddComponent<RectTransform>()->SetSizeDelta({400, 300});
    auto* child = ui.scene.Create("Child", small);
    auto* rt = child->AddComponent<RectTransform>();
    rt->Stretch();
    ExpectNear(rt->Size(), {100, 50});
    child->SetParent(big);
    ExpectNear(rt->Size(), {400, 300});  // moved to another parent
    // The parent's rectangle replaced by another of a new size, in the same frame.
    ui.scene.Destroy(big->GetComponent<RectTransform>());
    big->AddComponent<RectTransform>()->SetSizeDelta({200, 80});
    ExpectNear(rt->Size(), {200, 80});
}
