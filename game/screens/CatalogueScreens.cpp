#include "game/screens/CatalogueScreens.h"

#include "engine/screens/ScreenCatalogue.h"
#include "game/hud/HudSamples.h"
#include "game/screens/SpinNodeSample.h"
#include "game/screens/ThemeNodeSample.h"
#include "game/screens/WidgetGallery.h"

namespace game {

void RegisterCatalogueScreens() {
    engine::screens::ScreenCatalogue::Register("gallery", BuildWidgetGallery);
    engine::screens::ScreenCatalogue::Register("HeadBar", BuildHeadBarSample);
    engine::screens::ScreenCatalogue::Register("BottomBar", BuildBottomBarSample);
    engine::screens::ScreenCatalogue::Register("TipsNode", BuildTipsNodeSample);
    engine::screens::ScreenCatalogue::Register("SpinNode", BuildSpinNodeSample);
    engine::screens::ScreenCatalogue::Register("ThemeNode", BuildThemeNodeSample);
}

}  // namespace game
