// Any stored text read as a saved list of each element type (FuzzChecks.h).
#include <cstddef>
#include <cstdint>

#include "FuzzChecks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game::PrefsStore::OpenInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::AbortIf(fuzz::CheckStoredList(std::string_view(reinterpret_cast<const char*>(data), size)));
    return 0;
}
