#pragma once

namespace game {

// Registers every screen of the game in the screen catalogue, each under its class name with
// sample data. A new screen adds one line here.
void RegisterCatalogueScreens();

}  // namespace game
