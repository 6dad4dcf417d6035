// Any text the host may send to "VynSDKCallback"/"OnEvent".
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TarvoSDK::VynSDK::Reset();
    fuzz::RegisterHandlers();
    fuzz::SubscribeNotices();
    TarvoSDK::VynCallbackManager::DispatchCallback(
        std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
