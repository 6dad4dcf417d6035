/*
 * Builds the objects a level is played on and wires them by pointer, without starting a level. The
 * camera comes first because the board canvas draws through it; the range rectangle on that canvas
 * and an empty parent object are then handed to the board. The manager receives a function that
 * builds the praise on demand, and the touch input receives a canvas of its own. Sorting orders
 * layer the canvases: board -10, side bands -5, taps -1.
 */
#include "game/play/PlayScene.h"

#include "engine/anim/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/BoardFocus.h"
#include "game/play/FingerManager.h"
#include "game/play/LineGeneratorScene.h"
#include "game/text/StringKey.h"

namespace game {

namespace {
// The praise: a gold "Good" that pops in over a soft star and drifts up while it fades.
engine::GameObject* MakeGood(engine::Scene& scene, engine::Vec3 at) {
    engine::GameObject* good = scene.Create("Good");
    // Starts 1.2 units above the given point; z is forced to 0 whatever the caller passes.
    good->SetPosition({at.x, at.y + 1.2f, 0});
    // Star, label and burst are children, so this scale shrinks them together: the 5.2 star starts
    // out 2.08 wide.
    good->SetLocalScale({0.4f, 0.4f});
    engine::GameObject* star = scene.Create("GoodStar", good);
    auto* shape = star->AddComponent<engine::render::ShapeRenderer>();
    shape->Kind = engine::render::ShapeKind::Star;
    shape->Points = 8;
    shape->InnerRatio = 0.7f;
    shape->Size = {5.2f, 5.2f};
    shape->color = {1.0f, 0.84f, 0.35f, 0.55f};
    shape->SortingOrder = 50;
    engine::GameObject* labelObj = scene.Create("GoodLabel", good);
    auto* label = labelObj->AddComponent<engine::render::TextRenderer>();
    label->Text = StringKey::GetWord("Good");
    label->FontSize = 1.9f;
    label->Bold = true;
    label->BoxSize = {8, 2.4f};
    label->color = {0.93f, 0.55f, 0.1f, 1};
    label->SortingOrder = 51;
    // A burst of gold stars from behind the word.
    engine::GameObject* burstObj = scene.Create("GoodBurst", good);
    auto* burst = burstObj->AddComponent<engine::ParticleRenderer>();
    engine::ParticleSettings& fx = burst->Effect.Settings;
    // All 28 particles fit under the cap of 32, and the end colour's zero alpha fades each one
    // out.
    fx.Burst = 28;
    fx.LifetimeMin = 0.45f;
    fx.LifetimeMax = 0.85f;
    fx.SpeedMin = 5;
    fx.SpeedMax = 11;
    fx.Gravity = {0, -12};
    fx.StartSize = 0.7f;
    fx.EndSize = 0.1f;
    fx.StartColor = {1.0f, 0.8f, 0.25f, 1};
    fx.EndColor = {1.0f, 0.55f, 0.2f, 0};
    fx.Shape = engine::render::ShapeKind::Star;
    fx.SpinMin = -180;
    fx.SpinMax = 180;
    fx.MaxParticles = 32;
    // One below the star (50) and two below the word (51), so the burst comes out from behind
    // both.
    burst->SortingOrder = 49;
    burst->PlayOnStart = true;
    engine::Tweens& tweens = scene.GetTweens();
    engine::Sequence seq = tweens.NewSequence();
    // The steps run one after another: overshoot to 1.15, settle at 1, then rise, 0.94 seconds in
    // all.
    seq.Append(tweens.Scale(good, 1.15f, 0.22).SetEase(engine::Ease::OutBack));
    seq.Append(tweens.Scale(good, 1.0f, 0.12));
    // The object has no parent, so this local target is a world position: with at.y = 3 it rises
    // from 4.2 to 5.4.
    seq.Append(tweens.MoveLocal(good, {at.x, at.y + 2.4f, 0}, 0.6).SetEase(engine::Ease::OutQuad));
    seq.SetTarget(good).SetLink(good);
    return good;
}
}  // namespace

// The result holds plain pointers to objects created in the scene, so use it only while they
// exist.
PlayScene BuildPlayScene(engine::Scene& scene) {
    PlayScene play;
    engine::GameObject* camObj = scene.Create("Main Camera");
    camObj->SetPosition({0, 0, -10});
    play.Camera = camObj->AddComponent<engine::render::Camera>();
    play.Camera->Size = 25;

    engine::GameObject* canvasObj = scene.Create("BoardCanvas");
    play.BoardCanvas = canvasObj->AddComponent<engine::ui::Canvas>();
    play.BoardCanvas->RenderMode = engine::ui::Canvas::Mode::ScreenSpaceCamera;
    play.BoardCanvas->WorldCamera = play.Camera;
    play.BoardCanvas->SortingOrder = -10;
    engine::GameObject* rangeObj = scene.Create("rangeRect", canvasObj);
    play.RangeRect = rangeObj->AddComponent<engine::ui::RectTransform>();
    play.RangeRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With both anchors at the centre, the size delta is the full size. Moved down 20, the area
    // reaches from 600 above the middle to 640 below it.
    play.RangeRect->SetSizeDelta(kBoardArea);
    play.RangeRect->SetAnchoredPosition({0, -20});

    // A window wider than 9:16 keeps the play column in the middle, with quiet bands beside it.
    engine::GameObject* barsObj = scene.Create("SideBars");
    auto* bars = barsObj->AddComponent<engine::ui::Canvas>();
    bars->SortingOrder = -5;
    for (int side = 0; side < 2; ++side) {
        engine::GameObject* band = scene.Create(side == 0 ? "LeftBar" : "RightBar", barsObj);
        auto* rect = band->AddComponent<engine::ui::RectTransform>();
        // Each band spans from its window edge to 540 units off the middle.
        rect->SetAnchors({side == 0 ? 0.0f : 0.5f, 0}, {side == 0 ? 0.5f : 1.0f, 1});
        // On a canvas 1920 wide, each band is 960 - 540 = 420 across, and the 270 shift puts it
        // flush with the window edge. At 1080 the width is zero.
        rect->SetSizeDelta({-540, 0});
        rect->SetAnchoredPosition({side == 0 ? -270.0f : 270.0f, 0});
        auto* image = band->AddComponent<engine::ui::Image>();
        image->color = kPlaySideBars;
        // The bands are only decoration and must not catch touches.
        image->RaycastTarget = false;
    }

    play.GridPointPrent = scene.Create("gridPointPrent");

    engine::GameObject* boardObj = scene.Create("LineGenerator");
    play.Board = boardObj->AddComponent<LineGeneratorScene>();
    // Both handles must be set before a level starts, since the board hangs its drawing under one
    // and fits it to the other.
    play.Board->gridPointPrent = play.GridPointPrent;
    play.Board->rangeRect = play.RangeRect;

    engine::GameObject* managerObj = scene.Create("ArrowGameManager");
    play.Manager = managerObj->AddComponent<ArrowGameManager>();
    play.Manager->goodPrefab = MakeGood;

    engine::GameObject* fingerObj = scene.Create("FingerManager");
    play.Finger = fingerObj->AddComponent<FingerManager>();
    fingerObj->AddComponent<BoardFocus>();
    // Tap bubbles over the board, under the bars and pop-ups.
    engine::GameObject* tapObj = scene.Create("TapCanvas");
    auto* tapCanvas = tapObj->AddComponent<engine::ui::Canvas>();
    tapCanvas->SortingOrder = -1;
    play.Finger->uiCanvas = tapCanvas;
    return play;
}

}  // namespace game
