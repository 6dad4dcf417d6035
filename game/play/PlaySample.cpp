#include "game/play/PlaySample.h"

#include "engine/render/Camera.h"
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
        play.Board->StartLine();
        for (const auto& [id, line] : play.Manager->Lines())
            if (LineController* l = line.Get()) l->FinishGrow();
    });
}

}  // namespace game
