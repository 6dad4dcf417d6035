/*
 * Fills a sample canvas with a plain backdrop and the prize wheel over it, once the game data the
 * wheel opens on is in place.
 */
#include "game/screens/SpinNodeSample.h"

#include "engine/ui/Builder.h"
#include "engine/ui/Image.h"
#include "game/economy/GameData.h"
#include "game/screens/SpinNode.h"
#include "game/style/Style.h"

namespace game {

void BuildSpinNodeSample(engine::screens::ScreenSample& sample) {
    engine::ui::Build(
        sample.Canvas,
        engine::ui::Box("backdrop").Stretch().Image(style::Style::Sheet().Colors.Background).NoRaycast());
    GameData& data = GameData::Get();
    data.PassCount = GameData::FristLvIndex;
    // A currency sign that is already set stays.
    if (data.MoneyChar.empty()) data.MoneyChar = "$";
    SpinNode::Create(sample.Canvas)->Open(ShowType::Pop, true);
}

}  // namespace game
