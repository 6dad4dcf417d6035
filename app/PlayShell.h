#pragma once
#include "game/play/PlayHud.h"

namespace app {

// What play asks of the game around it, wired to the real pieces: screens through their
// registry, sounds through the audio tools, ads, analytics and vibration through the facade.
class PlayShell final : public game::IPlayShell {
public:
    bool OpenScreen(game::PlayScreen screen) override;
    void BuryingPoint(std::string_view eventName, int intvalue, std::string_view strvalue,
                      std::string_view logmsg, double dublevalue, int loglevel) override;
    void Vibrate() override;
    void PlaySound(std::string_view name, float speed) override;
    bool InterstitialCoolingDown() override;
    void ShowInterstitial() override;
    void FlyLineCoins(const std::vector<engine::Vec2>& screenPoints, float scale) override;
};

}  // namespace app
