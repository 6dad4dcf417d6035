// Any push event text handed to the event service.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SubscribeNotices();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TarvoSDK::VynSDK::Events().Dispatch(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
