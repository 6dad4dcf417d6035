#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/economy/AdSource.h"
#include "game/sdk/utils/VynText.h"

namespace game {

// Where every ad result comes back: restores the music and the level countdown, then hands the
// result to the one screen that asked, found by the placement it stored in GameData::AdSource.
// As a scene component it also takes the host's direct messages (BalanceCallBack,
// ServerVideoCallBack, ResumeCallBack), addressed to the name of the object it sits on.
class AndroidToUnity : public engine::Component {
public:
    static constexpr std::string_view ObjectName = "AndroidToUnity";

    static void ShowVideoCallBack(bool success);
    // Hears the next ad result before the screen that asked (the desktop's stand-in for the ad,
    // a screen this folder does not know, closes on it); replaces an earlier one.
    static void OnNextResult(std::function<void(bool)> listener);
    static void TxSuccessCallBack(std::string_view str);

    // Host messages.
    void BalanceCallBack(const TarvoSDK::VynText& str);
    void ServerVideoCallBack(const TarvoSDK::VynText& json);
    void ResumeCallBack();

    // The class name of the screen that receives a placement's result; empty for nobody
    // (PassLevel, None).
    static std::string_view ReceiverName(AdSource source);
    // The success a server answer stands for: its "success" member reads exactly "1".
    static bool ServerSuccess(const TarvoSDK::VynText& json);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string _routedName;  // the object name the host messages are registered under
};

}  // namespace game
