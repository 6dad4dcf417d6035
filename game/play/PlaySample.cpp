#include "game/play/PlaySample.h"

#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/screens/ScreenCatalogue.h"
#include "engine/ui/Canvas.h"
#include "game/economy/GameData.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/LineController.h"
#include "game/play/LineGeneratorScene.h"
#include "game/play/PlayScene.h"

namespace game {

void RegisterPlaySample() {
    engine::screens::ScreenCatalogue::Register("PlayScreen", [](engine::screens::ScreenSample& sample) {
        PlayScene play = BuildPlayScene(sample.Target);
        // The board is fitted to its range now, before the first frame lays the canvases out.
        engine::ui::Canvas::LayoutAll(sample.Target, play.Camera->PixelWidth(), play.Camera->PixelHeight());
        GameData::Get().PassCount = 57;
        // The window clears to the play colour; a sample shown on another screen's runtime
        // brings its own ground, following the camera.
        engine::GameObject* ground = sample.Target.Create("ground", play.Camera->Owner());
        ground->SetLocalPosition({0, 0, 10});
        auto* shape = ground->AddComponent<engine::render::ShapeRenderer>();
        shape->Size = {120, 60};
        shape->color = kPlayBackground;
        shape->SortingOrder = -100;
        play.Board->StartLine();
        for (const auto& [id, cells] : play.Manager->Lines())
            if (LineController* l = play.Manager->GetLine(id)) l->FinishGrow();
    });
}

}  // namespace game
