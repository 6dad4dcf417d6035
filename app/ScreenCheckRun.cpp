#include "app/ScreenCheckRun.h"

#ifdef CLEARWAY_HAVE_SDL

#include <cstdio>
#include <vector>

#include "app/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/screens/ScreenCatalogue.h"
#include "engine/screens/ScreenCheck.h"
#include "game/economy/GameData.h"
#include "game/economy/IUserProfileSource.h"
#include "game/save/PrefsStore.h"
#include "game/style/Style.h"
#include "game/text/StringKey.h"
#include "game/ui/NodeManager.h"
#include "platform/sdl/App.h"
#include "platform/sdl/FontLibrary.h"

namespace app {

namespace {

// The player the samples are shown to: in the US, speaking the language being checked.
class CheckProfile final : public game::IUserProfileSource {
public:
    std::string Language = "en";
    std::optional<game::UserProfile> GetUserInfo() override {
        game::UserProfile p;
        p.Country = "us";
        p.Language = Language;
        p.WhiteApp = 0;
        return p;
    }
};

// Long enough for every opening animation to have ended.
constexpr int kSettleFrames = 45;

}  // namespace

int CheckScreens(platform::sdl::App& window, const std::string& only) {
    using engine::screens::ScreenCatalogue;
    const std::vector<std::string> names =
        only.empty() ? ScreenCatalogue::Names() : std::vector<std::string>{only};
    CheckProfile profile;
    Runtime runtime;
    engine::Engine& engine = runtime.GetEngine();
    engine::Scene& scene = engine.GetScene();
    // A canvas unit is a pixel at the reference size.
    engine.SetWindowSize(1080, 1920);
    int problems = 0;
    for (const std::string& name : names) {
        for (std::string_view language : game::StringKey::Languages) {
            scene.Clear();
            // Each build starts from a fresh installation in that language.
            game::PrefsStore::OpenInMemory();
            game::GameData::Reset();
            game::NodeManager::Reset();
            profile.Language = std::string(language);
            game::GameData::SetProfileSource(&profile);
            game::GameData::SetData();
            runtime.Collector().Language = std::string(language);
            ScreenCatalogue::Build(name, scene, language);
            for (int i = 0; i < kSettleFrames; ++i) engine.Step(1.0 / 60);
            engine::screens::ScreenCheckOptions options;
            options.Language = language;
            // The gallery packs widget samples side by side; it is a sheet, not a screen to tap.
            options.MinTarget = name == "gallery" ? 0 : game::style::kMinTarget;
            for (const auto& p : engine::screens::CheckScene(scene, window.Fonts(), options)) {
                std::printf("%s [%.*s] %s: %s\n", name.c_str(), static_cast<int>(language.size()),
                            language.data(), p.Path.c_str(), p.What.c_str());
                ++problems;
            }
        }
    }
    scene.Clear();
    game::GameData::SetProfileSource(nullptr);
    std::printf("checked %zu screens in %zu languages: %d problems\n", names.size(),
                game::StringKey::Languages.size(), problems);
    std::fflush(stdout);
    return problems == 0 ? 0 : 1;
}

}  // namespace app

#endif
