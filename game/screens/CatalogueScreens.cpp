#include "game/screens/CatalogueScreens.h"

#include "engine/screens/ScreenCatalogue.h"
#include "game/screens/WidgetGallery.h"

namespace game {

void RegisterCatalogueScreens() {
    engine::screens::ScreenCatalogue::Register("gallery", BuildWidgetGallery);
}

}  // namespace game
