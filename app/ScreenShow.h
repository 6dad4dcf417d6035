#pragma once
// --screen NAME: one screen of the catalogue, with its sample data, in the window or headless.
#include <optional>
#include <string>

#include "game/economy/IUserProfileSource.h"

namespace app {

class Runtime;

// Every screen the catalogue knows: the game's and the widget gallery, plus the sample clips.
void RegisterScreens();
// The registered names, one a line, on standard output; returns the exit code.
int PrintScreenList();
// An error text naming the way out (--screen list) for a name nobody registered.
std::optional<std::string> CheckScreenName(const std::string& name);
// Builds the screen in the runtime's scene in the game's current language.
void ShowScreen(const std::string& name, Runtime& runtime);

// The player the samples are shown to: in the US, speaking the language asked for.
class SampleProfile final : public game::IUserProfileSource {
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

}  // namespace app
