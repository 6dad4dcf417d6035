/*
 * Registers the catalogue's screens, lists and checks their names, and builds a chosen one;
 * registration has to come first, since the other calls only find names the catalogue already
 * holds.
 */
#include "app/ScreenShow.h"

#include <cstdio>

#include "app/Runtime.h"
#include "engine/anim/AnimationClips.h"
#include "engine/platform/Marker.h"
#include "engine/screens/ScreenCatalogue.h"
#include "game/economy/GameData.h"
#include "game/play/PlaySample.h"
#include "game/screens/CatalogueScreens.h"

namespace app {

using engine::screens::ScreenCatalogue;

void RegisterScreens() {
    engine::RegisterSampleClips();
    game::RegisterCatalogueScreens();
    game::RegisterPlaySample();
}

int PrintScreenList() {
    for (const auto& name : ScreenCatalogue::Names()) std::printf("%s\n", name.c_str());
    return 0;
}

// The empty optional means the name is good; a value is the message to show.
std::optional<std::string> CheckScreenName(const std::string& name) {
    if (ScreenCatalogue::Has(name)) return std::nullopt;
    return "no screen named \"" + name + "\" (clearway --screen list shows them)";
}

void ShowScreen(const std::string& name, Runtime& runtime) {
    // The profile's language (--language) decides the texts and the CJK face.
    game::GameData::SetData();
    std::string language = game::GameData::GetLanguage();
    // The collector gets the same language as the build below, so drawing and texts agree.
    runtime.Collector().Language = language;
    ScreenCatalogue::Build(name, runtime.GetEngine().GetScene(), language);
    engine::Mark("screen_open", name);
}

}  // namespace app
