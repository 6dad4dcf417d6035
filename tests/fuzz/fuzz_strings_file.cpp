// Any text as the strings file (FuzzChecks.h).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzChecks.h"

namespace {
std::filesystem::path g_root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A folder of this process's own: parallel jobs must not share the file.
    // Memory-backed when the system has it: the file is rewritten every run.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    g_root = base / ("clearway-fuzz-strings-" + std::to_string(getpid()));
    game::PrefsStore::OpenInMemory();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_root, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::AbortIf(
        fuzz::CheckStringsFile(std::string_view(reinterpret_cast<const char*>(data), size), g_root));
    return 0;
}
