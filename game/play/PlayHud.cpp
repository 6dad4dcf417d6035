#include "game/play/PlayHud.h"

#include <fmt/format.h>

#include "engine/platform/Services.h"
#include "game/log/LogTool.h"

namespace game {

namespace {
// Stands in until the screens, the ad facade and the sound service are wired: screens are
// reported missing as the registry reports them, sounds go straight to the audio service.
class DefaultShell final : public IPlayShell {
public:
    bool OpenScreen(PlayScreen screen) override {
        LogTool::LogError(fmt::format("UI of type {0} not found.", ScreenName(screen)));
        return false;
    }
    void BuryingPoint(std::string_view eventName, int intvalue, std::string_view strvalue,
                      std::string_view logmsg, double dublevalue, int loglevel) override {
        LogTool::Log(fmt::format("BuryingPoint {0} {1} {2} {3} {4} {5}", eventName, intvalue, strvalue,
                                 logmsg, dublevalue, loglevel));
    }
    void Vibrate() override { engine::Device().Vibrate(40); }
    void PlaySound(std::string_view name, float speed) override {
        engine::Audio().PlayOneShot(fmt::format("Audio/{0}", name), 1.0f, speed);
    }
    bool InterstitialCoolingDown() override { return true; }
    void ShowInterstitial() override {}
};
}  // namespace

std::string_view ScreenName(PlayScreen screen) {
    switch (screen) {
        case PlayScreen::FirstLevelOffer:
            return "RewardNodeForce";
        case PlayScreen::LevelPassed:
            return "PassLevelNode";
        case PlayScreen::GameOver:
            return "GameOverNode";
    }
    return "";
}

IPlayShell& PlayHud::Shell() {
    static DefaultShell fallback;
    return _shell ? *_shell : fallback;
}

}  // namespace game
