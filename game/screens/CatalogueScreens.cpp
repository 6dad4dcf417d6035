/*
 * Fills the screen catalogue with pairs of a name and a builder function, so that a screen can be
 * found by name and built with sample data.
 */
#include "game/screens/CatalogueScreens.h"

#include "engine/screens/ScreenCatalogue.h"
#include "game/hud/HudSamples.h"
#include "game/screens/AdOverlayNode.h"
#include "game/screens/LossSamples.h"
#include "game/screens/WidgetGallery.h"

namespace game {

void RegisterCatalogueScreens() {
    engine::screens::ScreenCatalogue::Register("gallery", BuildWidgetGallery);
    engine::screens::ScreenCatalogue::Register("HeadBar", BuildHeadBarSample);
    engine::screens::ScreenCatalogue::Register("BottomBar", BuildBottomBarSample);
    engine::screens::ScreenCatalogue::Register("TipsNode", BuildTipsNodeSample);
    engine::screens::ScreenCatalogue::Register("GameOverNode", BuildGameOverNodeSample);
    engine::screens::ScreenCatalogue::Register("TimeUpNode", BuildTimeUpNodeSample);
    engine::screens::ScreenCatalogue::Register("ClickMaskNode", BuildClickMaskNodeSample);
    // Here the builder is a static member of the screen's own class; it receives the sample and
    // builds onto its canvas.
    engine::screens::ScreenCatalogue::Register("AdOverlayNode", AdOverlayNode::Sample);
}

}  // namespace game
