// Any stored text read as a saved list (FuzzChecks.h). The input's length picks the element
// type, so each run parses once and the mutations still reach every type; the unit tests replay
// each kept input as all five.
#include <cstddef>
#include <cstdint>

#include "FuzzChecks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game::PrefsStore::OpenInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    switch (size % 5) {
        case 0:
            fuzz::AbortIf(fuzz::CheckStoredListAs<int32_t>(text));
            break;
        case 1:
            fuzz::AbortIf(fuzz::CheckStoredListAs<int64_t>(text));
            break;
        case 2:
            fuzz::AbortIf(fuzz::CheckStoredListAs<float>(text));
            break;
        case 3:
            fuzz::AbortIf(fuzz::CheckStoredListAs<bool>(text));
            break;
        default:
            fuzz::AbortIf(fuzz::CheckStoredListAs<std::string>(text));
            break;
    }
    return 0;
}
