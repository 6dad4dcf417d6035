#include "engine/Engine.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineRig.h"

using namespace engine;

namespace {

// "Starts its blinking when created": the routine is asked for in Awake.
struct StartsInAwake : Component {
    int* Steps;
    explicit StartsInAwake(int* steps) : Steps(steps) {}
    void Awake() override { StartRoutine(Blink()); }
    Routine Blink() {
        while (true) {
            ++*Steps;
            co_await NextFrame();
        }
    }
};

// Zooms the camera out in its Update, as board fitting does.
struct Zoomer : Component {
    render::Camera* Camera = nullptr;
    void Update() override { Camera->Size = 10; }
};

}  // namespace

TEST(Engine, ARoutineStartedInAwakeBeginsWhenTheComponentIsFirstActive) {
    testsupport::EngineRig rig;
    int activeSteps = 0, laterSteps = 0;
    rig.scene.Create("Active")->AddComponent<StartsInAwake>(&activeSteps);
    EXPECT_EQ(activeSteps, 1);  // at once: the object is active

    auto* parent = rig.scene.Create("Closed");
    parent->SetActive(false);
    rig.scene.Create("Later", parent)->AddComponent<StartsInAwake>(&laterSteps);
    rig.engine.Run(0.3, 0.1);
    EXPECT_EQ(laterSteps, 0);  // waits while the object is inactive
    EXPECT_EQ(activeSteps, 4);
    parent->SetActive(true);
    EXPECT_EQ(laterSteps, 1);
    rig.engine.Step(0.1);
    EXPECT_EQ(laterSteps, 2);

    // One destroyed before it was ever active never runs.
    int neverSteps = 0;
    auto* closed = rig.scene.Create("ClosedAgain");
    closed->SetActive(false);
    rig.scene.Create("Never", closed)->AddComponent<StartsInAwake>(&neverSteps);
    closed->Destroy();
    rig.engine.Run(0.3, 0.1);
    EXPECT_EQ(neverSteps, 0);
    EXPECT_EQ(rig.routines.RunningCount(), 2u);
}

// A headless test reads the world corners of a camera canvas's rectangle right after a step:
// they must be this frame's, with no event system or renderer around.
TEST(Engine, CanvasesAreLaidOutOncePerStep) {
    testsupport::EngineRig rig;
    auto* cam = rig.scene.Create("Camera")->AddComponent<render::Camera>();
    cam->Size = 25;
    auto* canvasObj = rig.scene.Create("Canvas");
    auto* canvas = canvasObj->AddComponent<ui::Canvas>();
    canvas->RenderMode = ui::Canvas::Mode::ScreenSpaceCamera;
    canvas->WorldCamera = cam;
    auto* area = rig.scene.Create("BoardArea", canvasObj)->AddComponent<ui::RectTransform>();
    area->Stretch();
    rig.engine.SetWindowSize(1080, 1920);
    rig.engine.Step(0.016);
    EXPECT_NEAR(area->GetWorldCorners()[2].y - area->GetWorldCorners()[0].y, 50, 1e-3f);

    rig.scene.Create("Zoomer")->AddComponent<Zoomer>()->Camera = cam;
    rig.engine.Step(0.016);  // Start
    rig.engine.Step(0.016);  // Update zooms
    auto c = area->GetWorldCorners();
    EXPECT_NEAR(c[2].y - c[0].y, 20, 1e-3f);
    EXPECT_NEAR(c[2].x - c[0].x, 20 * 1080.f / 1920, 1e-3f);
}
