/*
 * Checks how a scene of cameras, renderers and canvases is flattened into a draw list, and how the
 * camera maps between world units and window pixels. The collector tests build a scene through a
 * shared fixture, collect it, then read the list back either as a short string of names or as raw
 * geometry. Scene changes reach the list and the group versions through another collect, so each
 * edit is followed by one before the next check. The camera test works on a bare scene without the
 * collector.
 */
#include "engine/ui/RenderCollector.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticGroup.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::render;

namespace {

struct World {
    Scene scene;
    Camera* camera;
    DrawList list;
    RenderCollector collector;
    World() {
        camera = scene.Create("Main Camera")->AddComponent<Camera>();
        camera->Size = 10;  // 20 world units over 1920 px: 96 px per unit
        // The window size reaches the collector through the list; the fixture never sets a pixel
        // size on the camera itself.
        list.Width = 1080;
        list.Height = 1920;
    }
    // Runs while the collector and the list are still alive, since members are destroyed only
    // after this body.
    ~World() { scene.Clear(); }
    // One name serves as both object name and sprite name, so a test can find the object by the
    // same word it expects in the order string.
    SpriteRenderer* Sprite(const char* name, int order, GameObject* parent = nullptr) {
        auto* s = scene.Create(name, parent)->AddComponent<SpriteRenderer>();
        s->Sprite = name;
        s->SortingOrder = order;
        return s;
    }
    // The list is reused between calls, and the tests expect it to hold only the latest collect.
    void Collect() { collector.Collect(scene, list); }
    // The sprite names in painter's order, with "[" and "]" for cache groups.
    std::string Order() const {
        std::string out;
        for (const auto& item : list.Items()) {
            // Kinds not handled here, such as polylines, leave no mark in the string. Every entry
            // ends in a space, hence the trailing space in the expected strings.
            if (item.kind == Kind::Sprite)
                out += std::string(list.String(list.Sprite(item.index).sprite)) + " ";
            else if (item.kind == Kind::Group)
                out += list.Group(item.index).end ? "] " : "[ ";
            else if (item.kind == Kind::Shape)
                out += "shape ";
            else if (item.kind == Kind::Text)
                out += "text ";
        }
        return out;
    }
};

}  // namespace

TEST(RenderCollector, WorldSortsByLayerOrderAndHierarchyThenUiOnTopInHierarchyOrder) {
    World w;
    auto* canvas = w.scene.Create("Canvas")->AddComponent<ui::Canvas>();
    auto* panel = w.scene.Create("panel", canvas->Owner());
    panel->AddComponent<ui::Image>();
    auto* label = w.scene.Create("label", panel)->AddComponent<ui::Text>();
    label->text = "hi";

    // "b" and "c" tie on order 1 and keep their creation order, while "a" with order 0 moves ahead
    // of both.
    w.Sprite("b", 1);
    w.Sprite("a", 0);
    w.Sprite("c", 1);
    // The layer outranks the order: -5 would come first within layer 0, but layer 1 puts it last
    // among the sprites.
    w.Sprite("front", -5)->SortingLayer = 1;
    auto* hidden = w.Sprite("hidden", 0);
    hidden->Owner()->SetActive(false);
    w.Collect();
    // The canvas was created first and still draws last. Its image has no sprite and so shows up
    // as a shape.
    EXPECT_EQ(w.Order(), "a b c front shape text ");

    // A faded-out group draws nothing; a disabled renderer neither.
    panel->AddComponent<ui::CanvasGroup>()->Alpha = 0;
    w.scene.FindByName("a")->GetComponent<SpriteRenderer>()->SetEnabled(false);
    w.Collect();
    // The alpha was set on the panel only, yet its child label is gone as well.
    EXPECT_EQ(w.Order(), "b c front ");
}

TEST(RenderCollector, CanvasesDrawBySortingOrderThenInTheOrderTheyCameUp) {
    World w;
    // Both ties, hud with bar at 0 and pop with tip at 5, must resolve by creation order, although
    // pop was created before hud.
    for (auto [name, order] : {std::pair{"pop", 5}, {"hud", 0}, {"toast", 9}, {"bar", 0}, {"tip", 5}}) {
        auto* canvas = w.scene.Create(name)->AddComponent<ui::Canvas>();
        canvas->SortingOrder = order;
        auto* image = w.scene.Create(name, canvas->Owner())->AddComponent<ui::Image>();
        image->Sprite = name;
    }
    w.Collect();
    EXPECT_EQ(w.Order(), "hud bar pop tip toast ");
}

TEST(RenderCollector, StaticGroupVersionMovesOnlyWhenItsContentOrTheCameraChanges) {
    World w;
    auto* board = w.scene.Create("board");
    auto* group = board->AddComponent<StaticGroup>();
    auto* dot = w.Sprite("dot", 0, board);
    w.Sprite("dot2", 0, board);
    w.Sprite("line", 1);  // between the group's members? no: after them
    w.Sprite("under", -1);

    w.Collect();
    EXPECT_EQ(w.Order(), "under [ dot dot2 ] line ");
    uint64_t v1 = w.collector.GroupVersion(group);
    EXPECT_GT(v1, 0u);
    w.Collect();
    EXPECT_EQ(w.collector.GroupVersion(group), v1) << "nothing changed";

    // Only the group's own content counts; other world sprites may move freely.
    w.scene.FindByName("line")->SetLocalPosition({3, 0, 0});  // outside the group
    w.Collect();
    EXPECT_EQ(w.collector.GroupVersion(group), v1);

    dot->color = {1, 0, 0, 1};
    w.Collect();
    uint64_t v2 = w.collector.GroupVersion(group);
    EXPECT_GT(v2, v1);

    // Collected geometry is in window pixels, so a camera move shifts the members on screen though
    // none of them changed.
    w.camera->Owner()->SetLocalPosition({1, 0, 0});
    w.Collect();
    uint64_t v3 = w.collector.GroupVersion(group);
    EXPECT_GT(v3, v2);

    // Scales the parent, not a member: inherited transforms count as content too.
    board->SetLocalScale({2, 2});
    w.Collect();
    EXPECT_GT(w.collector.GroupVersion(group), v3);

    dot->Owner()->SetActive(false);  // membership changes too
    // Read after the deactivation but before the collect, so the rise must come from collecting.
    uint64_t v4 = w.collector.GroupVersion(group);
    w.Collect();
    EXPECT_GT(w.collector.GroupVersion(group), v4);
}

TEST(RenderCollector, WorldGeometryLandsInWindowPixels) {
    World w;
    w.camera->Owner()->SetLocalPosition({2, 1, -10});
    auto* line = w.scene.Create("line")->AddComponent<PolylineRenderer>();
    line->Owner()->SetLocalPosition({2, 1, 0});
    line->Points = {{0, 0}, {1, 0}};
    line->StartWidth = line->EndWidth = 0.5f;
    line->ColorGradient = Gradient::TwoColor({1, 0, 0, 1}, {0, 0, 1, 1});
    auto* shape = w.scene.Create("shape")->AddComponent<ShapeRenderer>();
    shape->Owner()->SetLocalPosition({2, 2, 0});
    shape->Owner()->SetLocalRotationZ(30);
    shape->Kind = ShapeKind::Star;
    w.Collect();
    // Stops here on a wrong count, as the lines below index both items. Neither renderer sets a
    // sorting order, so the line, created first, is item 0.
    ASSERT_EQ(w.list.Items().size(), 2u);
    // An item's index points into the storage of its own kind, and the polyline in turn refers to
    // its points and colour keys through the list.
    const auto& pl = w.list.Polyline(w.list.Items()[0].index);
    auto pts = w.list.Points(pl.points);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(pts[0].x, 540, 1e-3f);  // the camera looks at the line's start
    EXPECT_NEAR(pts[0].y, 960, 1e-3f);
    EXPECT_NEAR(pts[1].x, 540 + 96, 1e-3f);
    EXPECT_NEAR(pl.startWidth, 48, 1e-3f);
    EXPECT_EQ(w.list.ColorKeys(pl.colorKeys).size(), 2u);
    const auto& sh = w.list.Shape(w.list.Items()[1].index);
    EXPECT_NEAR(sh.center.y, 960 - 96, 1e-3f);  // one unit up is 96 px higher on screen
    // The shape's size is never set, so this checks a default of one world unit, 96 px.
    EXPECT_NEAR(sh.size.x, 96, 1e-3f);
    EXPECT_NEAR(sh.rotation, 30, 1e-3f);
}

TEST(Camera, ScreenAndWorldRoundTripAtAnyZoomAndPosition) {
    Scene scene;
    auto* cam = scene.Create("cam")->AddComponent<Camera>();
    struct Case {
        float size;
        Vec3 pos;
        int w, h;
    };
    for (Case c : {Case{5, {0, 0, 0}, 1080, 1920}, Case{25, {3, -7, -10}, 720, 1280},
                   Case{10, {-1, 2, 0}, 1920, 1080}}) {
        cam->Size = c.size;
        cam->Owner()->SetLocalPosition(c.pos);
        cam->SetPixelSize(c.w, c.h);
        // The window centre shows the camera position; the top edge is size units above it.
        Vec2 centre = cam->ScreenToWorld({c.w * 0.5f, c.h * 0.5f});
        EXPECT_NEAR(centre.x, c.pos.x, 1e-4f);
        EXPECT_NEAR(centre.y, c.pos.y, 1e-4f);
        // For the second case the top edge is at -7 + 25 = 18.
        EXPECT_NEAR(cam->ScreenToWorld({0, 0}).y, c.pos.y + c.size, 1e-3f);
        // The point (-40, 40) lies outside the window in all three cases; conversion must not
        // clamp to the visible area.
        for (Vec2 p : {Vec2{0, 0}, Vec2{13.5f, -2}, Vec2{-40, 40}}) {
            Vec2 back = cam->ScreenToWorld(cam->WorldToScreen(p));
            EXPECT_NEAR(back.x, p.x, 1e-3f);
            EXPECT_NEAR(back.y, p.y, 1e-3f);
        }
    }
    EXPECT_EQ(Camera::Main(scene), cam);
    // This is the scene's only camera, so once it is disabled there is no main camera to find.
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
    scene.Clear();
}
