/*
 * Fills a sample canvas with a plain backdrop and the theme screen over it, once some colours are
 * unlocked and one is chosen in the game data.
 */
#include "game/screens/ThemeNodeSample.h"

#include "engine/ui/Builder.h"
#include "engine/ui/Image.h"
#include "game/economy/GameData.h"
#include "game/screens/ThemeNode.h"
#include "game/style/Style.h"

namespace game {

void BuildThemeNodeSample(engine::screens::ScreenSample& sample) {
    engine::ui::Build(
        sample.Canvas,
        engine::ui::Box("backdrop").Stretch().Image(style::Style::Sheet().Colors.Background).NoRaycast());
    GameData& data = GameData::Get();
    for (int unlocked : {2, 3, 5})
        if (!data.SkinList.Contains(unlocked)) data.SkinList.Add(unlocked);
    // Counted from 0, and one of those unlocked above.
    data.SkinIndex = 3;
    ThemeNode::Create(sample.Canvas)->Open(ShowType::Pop, true);
}

}  // namespace game
