/*
 * Serves as the host on a desktop: each call is written as one JSON line to a log in the data
 * directory, then answered by the inner VynScriptedHost. The profile starts from the mock's, is
 * adjusted by the system locale and then by the options. Logging trouble never stops a call from
 * being answered by the script.
 */
#include "game/sdk/host/VynDesktopHost.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/platform/Services.h"
#include "game/sdk/utils/VynJsonModels.h"
#include "game/sdk/utils/VynLogUtil.h"

namespace TarvoSDK {

namespace {
std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Computers and browsers name Indonesian "id"; the phone's host, and so the game's texts, "in".
std::string GameLanguage(const std::string& language) {
    std::string code = Lower(language);
    return code == "id" ? "in" : code;
}

std::string UtcNow() {
    auto now = std::chrono::system_clock::now();
    // The remainder keeps just the part below one second, since time_t formatting stops at
    // seconds: 1700000000123 ms gives .123.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03d}Z", fmt::gmtime(std::chrono::system_clock::to_time_t(now)),
                       static_cast<int>(ms));
}

json::Ordered TextOrNull(const VynText& text) {
    // Keeps a missing text (null) distinct from an empty one ("") in the log.
    return text ? json::Ordered(*text) : json::Ordered(nullptr);
}
}  // namespace

VynDesktopHost::VynDesktopHost(Options options)
    : _options(std::move(options)),
      _host(
          "[Desktop host]", [this] { return Profile(); }, _options.Timers) {
    _host.SetFailAds(_options.FailAds);
    _host.SetOnAdStarted(_options.OnAdStarted);
}

VynUserModel VynDesktopHost::Profile() const {
    VynUserModel user = VynScriptedHost::MockProfile();
    // Read at call time: the platform layer may install its device service after start-up.
    if (auto locale = engine::Device().SystemLocale()) {
        if (!locale->language.empty()) user.Language = GameLanguage(locale->language);
        if (!locale->country.empty()) user.Country = Lower(locale->country);
    }
    // Applied last, so a language or country set in the options wins over the system's: with
    // system "en" and option "ID" the game gets "in".
    if (!_options.Language.empty()) user.Language = GameLanguage(_options.Language);
    if (!_options.Country.empty()) user.Country = Lower(_options.Country);
    return user;
}

std::filesystem::path VynDesktopHost::CallLogPath() const {
    return _options.DataDir.empty() ? std::filesystem::path() : _options.DataDir / "host-calls.jsonl";
}

VynHostResult VynDesktopHost::Call(const std::string& method, const VynText& requestId,
                                   const VynText& jsonParams) {
    // Logged before it is handled, so the call's line is written ahead of anything the handling
    // does.
    AppendCallLog(method, requestId, jsonParams);
    return VynHostResult::Ok(_host.HandleCall(method, requestId, jsonParams));
}

void VynDesktopHost::AppendCallLog(const std::string& method, const VynText& requestId,
                                   const VynText& jsonParams) {
    if (_options.DataDir.empty()) return;
    json::Ordered line = json::Ordered::object();
    line["time"] = UtcNow();
    // Without a clock the game time is written as 0.
    line["gameTime"] = _options.Clock ? _options.Clock->Time() : 0.0;
    line["method"] = method;
    line["requestId"] = TextOrNull(requestId);
    line["params"] = TextOrNull(jsonParams);
    std::string text = json::Dump(line);
    text.push_back('\n');

    std::filesystem::path path = CallLogPath();
    std::error_code ec;
    // With an error code a missing file does not throw; ec is set and rotation is skipped, as on
    // the very first call.
    auto size = std::filesystem::file_size(path, ec);
    // The new line counts too, so the file is rotated before it would pass the limit: with a limit
    // of 1000, 940 + 60 still fits, while 950 + 60 rotates first.
    if (!ec && size + text.size() > _options.RotateBytes) {
        // Keep one previous file; a tester rarely needs more than the last 20 MB.
        std::filesystem::path previous = _options.DataDir / "host-calls.1.jsonl";
        std::filesystem::remove(previous, ec);
        // Errors from both steps are ignored; if the rename fails, lines go on being appended to
        // the current file.
        std::filesystem::rename(path, previous, ec);
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
    // Pushes the buffered text out now, so a failed write shows in the stream state tested next.
    out.flush();
    if (!out && !_logFailed) {
        _logFailed = true;  // warn once, keep playing
        VynLogUtil::LogWarning("[Desktop host] cannot write " + path.string());
    }
}

}  // namespace TarvoSDK
