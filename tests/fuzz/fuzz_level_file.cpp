// Any text as a level file: the reader, its check and the board built from it (FuzzChecks.h).
#include <cstddef>
#include <cstdint>

#include "FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::AbortIf(fuzz::CheckLevelFile(std::string_view(reinterpret_cast<const char*>(data), size)));
    return 0;
}
