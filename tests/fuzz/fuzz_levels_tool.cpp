// Any text given to `levels view`, `levels check` and `levels make --shape` (FuzzChecks.h).
#include <cstddef>
#include <cstdint>

#include "FuzzChecks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game::PrefsStore::OpenInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::AbortIf(fuzz::CheckLevelsTool(text, static_cast<int>(size)));
    return 0;
}
