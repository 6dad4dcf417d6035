#pragma once
#include <optional>
#include <string_view>

#include "game/sdk/utils/VynText.h"

namespace TarvoSDK {

// The receiver of the host's answers: the object named "VynSDKCallback", which lives from the
// first Init to the end of the run (it survives scene changes). Until the scene hosts it as a
// component, it is a plain object reached through VynMessageRouter by that name.
class VynCallbackReceiver {
public:
    static constexpr std::string_view ObjectName = "VynSDKCallback";
    static constexpr std::string_view MethodName = "OnEvent";

    static VynCallbackReceiver* Instance();
    // Creates the one receiver and its route, once; later calls do nothing.
    static void AutoCreate();
    // The entry point the host calls with one JSON text (possibly null).
    void OnEvent(const VynText& json);

    static void Reset();
};

}  // namespace TarvoSDK
