#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "game/sdk/core/IVynHost.h"
#include "game/sdk/core/VynScriptedHost.h"

namespace TarvoSDK {

// The host of a desktop build, which has no host application: it answers like the mock (log
// lines say "[Desktop host]") so ads, rating and the profile work whatever IsMock says, and
// appends every call it receives to host-calls.jsonl in the data folder for testers.
class VynDesktopHost final : public IVynHost {
public:
    struct Options {
        std::filesystem::path DataDir;  // empty: no call log
        std::string Language;           // overrides the system locale's language when set
        std::string Country;            // overrides the system locale's country when set
        uint64_t RotateBytes = 10ull * 1024 * 1024;
        engine::Timers* Timers = nullptr;      // the main loop's timers unless a test passes its own
        const engine::Clock* Clock = nullptr;  // the game clock the call log stamps; none: 0
        bool FailAds = false;                  // answer every ad with a failure
        VynScriptedHost::AdStarted OnAdStarted = nullptr;  // an ad "plays" from now (the overlay)
    };

    explicit VynDesktopHost(Options options);

    VynHostResult Call(const std::string& method, const VynText& requestId,
                       const VynText& jsonParams) override;

    // The mock profile with language and country from the system locale, then from the options.
    // The country is sent in lower case.
    VynUserModel Profile() const;

    std::filesystem::path CallLogPath() const;

    // The player left the playing ad: the game hears it failed. False when none is playing.
    bool SkipAd() { return _host.SkipAd(); }

private:
    void AppendCallLog(const std::string& method, const VynText& requestId, const VynText& jsonParams);

    Options _options;
    VynScriptedHost _host;
    bool _logFailed = false;
};

}  // namespace TarvoSDK
