// Any text as the host's answer to "getUserInfo", applied as the game applies it (FuzzChecks.h).
#include <cstddef>
#include <cstdint>

#include "FuzzChecks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Resources::SetRoot(CLEARWAY_ASSETS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::AbortIf(fuzz::CheckUserProfile(std::string_view(reinterpret_cast<const char*>(data), size)));
    return 0;
}
