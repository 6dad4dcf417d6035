#pragma once
#include "game/play/PlayHud.h"

namespace game {

// Play's way to the screens, ads, analytics and sounds: the screen registry, the ad and
// analytics facade and AudioTools.
class HudShell final : public IPlayShell {
public:
    bool OpenScreen(std::string_view typeName, int showType, bool showMask) override;
    void BuryingPoint(std::string_view eventName, int intvalue, std::string_view strvalue,
                      std::string_view logmsg, double dublevalue, int loglevel) override;
    void Vibrate() override;
    void PlaySound(std::string_view name, float speed) override;
    bool InterstitialCoolingDown() override;
    void ShowInterstitial() override;
};

}  // namespace game
