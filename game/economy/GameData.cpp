/*
 * Keeps the player's saved state in one lazily built object reached through static methods. Get()
 * builds it, and ClampSaved then brings the counters and cash amounts it lists into range before
 * the caller sees them. SetData applies the host's profile once per instance: it writes the
 * country, derives MoneyChar from it and raises LanguageChanged. The profile source and the signal
 * live outside the instance, so both survive Reset(). The money helpers convert between CashCount,
 * in ten-thousandths of a dollar, and text.
 */
#include "game/economy/GameData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "game/economy/CurrencySymbols.h"
#include "game/economy/IUserProfileSource.h"
#include "game/economy/RewardManager.h"
#include "game/log/LogTool.h"

namespace game {

namespace {
// A function-local static, so it exists even when the logger's switch is asked during static
// initialization.
std::unique_ptr<GameData>& Slot() {
    static std::unique_ptr<GameData> instance;
    return instance;
}
// Not owned: the installed object must stay alive until SetData has read it.
IUserProfileSource*& Source() {
    static IUserProfileSource* source = nullptr;
    return source;
}

std::string ShortestFloat(float f) {
    return engine::ShortestFixed(f);
}

std::string_view TrimSpaces(std::string_view s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    // Blank input ends here; substr would throw on npos. Otherwise the result still points into
    // the caller's characters.
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}
}  // namespace

// Values are quoted and a missing field is not, so a country sent as "none" can be told from no
// country.
std::string UserProfile::Describe() const {
    return "{country: " + (Country ? "\"" + *Country + "\"" : std::string("none")) +
           ", language: " + (Language ? "\"" + *Language + "\"" : std::string("none")) +
           ", whiteApp: " + (WhiteApp ? std::to_string(*WhiteApp) : std::string("none")) + "}";
}

GameData& GameData::Get() {
    auto& slot = Slot();
    if (!slot) {
        // The slot is filled before ClampSaved runs, so a nested Get() during clamping finds this
        // instance instead of building another.
        slot.reset(new GameData());
        slot->ClampSaved();
    }
    return *slot;
}

bool GameData::IsBuilt() {
    return Slot() != nullptr;
}

// References taken from Get() dangle after this. The next instance starts with _initData false, so
// SetData will read the profile again.
void GameData::Reset() {
    Slot().reset();
}

// The logger asks GameData for its switch; installed before main so that every diagnostic,
// even one written while GameData is being built, follows the saved PrintLog.
[[maybe_unused]] const bool printLogInstalled = (LogTool::SetSwitch(&GameData::PrintLogOn), true);

bool GameData::PrintLogOn() {
    // The slot is still null while the constructor runs, so the switch is read from the store
    // under the key the PrintLog member uses. Going through Get() here would start a second build.
    if (auto& slot = Slot()) return slot->PrintLog.Value();
    return LocalDataManager::GetValue<bool>("PrintLog", false);
}

void GameData::SetProfileSource(IUserProfileSource* source) {
    Source() = source;
}

bool GameData::DataSet() {
    return Get()._initData;
}

void GameData::SetData() {
    GameData& g = Get();
    if (g._initData) return;
    // Set before the source is called, so a nested or later SetData returns at once, even when no
    // profile came.
    g._initData = true;
    std::optional<UserProfile> user = Source() ? Source()->GetUserInfo() : std::nullopt;
    if (!user) {
        // Keep what was saved; the symbol still follows the saved country.
        LogTool::LogWarning("No user profile from the host; keeping the saved country and settings");
        g.MoneyChar = std::string(GetUnifyCurrency(GetCountry()));
        LanguageChanged()();
        return;
    }
    LogTool::Log("user为" + user->Describe());
    // A field the host left out keeps its present value, so a partial profile never wipes a saved
    // country or flag.
    if (user->Language) g._currentLanguage = *user->Language;
    if (user->WhiteApp) g.IsWhiteBag = *user->WhiteApp == 1;
    if (user->Country) g.Country = *user->Country;
    // Must follow the country assignment, because GetCountry() reads the saved value back.
    g.MoneyChar = std::string(GetUnifyCurrency(GetCountry()));
    LanguageChanged()();
}

// The fallback is only returned, not saved: an empty Country stays empty and logs an error on each
// call.
std::string GameData::GetCountry() {
    const std::string& c = Get().Country.Value();
    if (c.empty()) {
        LogTool::LogError("当前_currentCountry为空,设置为默认值us");
        return "us";
    }
    return c;
}

void GameData::SetCountry(std::string s) {
    Get().Country = std::move(s);
    // In test mode the language follows the country.
    LanguageChanged()();
}

void GameData::ChooseCountry(std::string code) {
    SetCountry(std::move(code));
    Get().MoneyChar = std::string(GetUnifyCurrency(GetCountry()));
}

Multicast<>& GameData::LanguageChanged() {
    // Never destroyed: labels of a scene torn down at exit still remove themselves from it.
    static auto* signal = new Multicast<>;
    return *signal;
}

const std::string& GameData::CurrentLanguage() {
    return Get()._currentLanguage;
}

// Outside test mode the profile's language wins and the country plays no part. In test mode the
// saved country decides: "id" gives "in" (Indonesian), while "in" gives "hi" (Hindi), so the two
// columns must not be mixed up.
std::string GameData::GetLanguage() {
    GameData& g = Get();
    if (!g.IsTest.Value()) return g._currentLanguage;
    static constexpr std::pair<std::string_view, std::string_view> byCountry[] = {
        {"id", "in"}, {"in", "hi"}, {"ru", "ru"}, {"mx", "es"},
        {"br", "pt"}, {"kr", "ko"}, {"de", "de"}, {"jp", "ja"},
    };
    const std::string& country = g.Country.Value();
    for (const auto& [c, lang] : byCountry) {
        if (c == country) return std::string(lang);
    }
    return "en";
}

std::string GameData::ConvertCurrency(std::string_view country, float cashCount, bool forward) {
    return game::ConvertCurrency(country, cashCount, forward);
}

Decimal GameData::TruncateDecimal(Decimal value, int decimals) {
    return game::TruncateDecimal(value, decimals);
}

std::string GameData::GetShowMoneyTxt(float reward) {
    return ConvertCurrency(GetCountry(), reward, true);
}

std::string GameData::CastCashCountToMeiYuan() {
    float dollars = Get().CashCount.Value() / 10000.0f;
    // A finite float divided by 10000 stays finite, so this catches a NaN or infinite balance.
    if (!std::isfinite(dollars)) {
        engine::log::Error("CashCount is not a number; reporting 0 dollars");
        return "0";
    }
    return ShortestFloat(dollars);
}

// Turns dollar text into ten-thousandths without writing CashCount: " +2.5 " is trimmed to "2.5"
// and returns 25000. Text that is rejected returns the current balance, so a caller that stores
// the result leaves the wallet unchanged.
float GameData::CastMeiYuanToCashCount(std::string_view formattedMoney) {
    float current = Get().CashCount.Value();
    std::string_view text = TrimSpaces(formattedMoney);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double parsed = 0;
    auto [end, ec] = engine::ParseDouble(text.data(), text.data() + text.size(), parsed);
    const char* why = nullptr;
    if (text.empty() || ec == std::errc::invalid_argument) {
        // The first failing test names the reason: "abc" is not a number, while "12abc" parses 12
        // and fails on the rest.
        why = "not a number";
    } else if (end != text.data() + text.size()) {
        why = "trailing characters";
    } else if (ec == std::errc::result_out_of_range || !std::isfinite(parsed) || std::fabs(parsed) > 1e12) {
        why = "not a finite amount up to a trillion dollars";
    }
    if (why) {
        LogTool::LogError("转换出错+----" + std::string(formattedMoney) + " " + why);
        return current;
    }
    float money = static_cast<float>(parsed);
    LogTool::Log("Test-----parsedMoney----" + ShortestFloat(money));
    return money * 10000.0f;
}

// Needs every member already loaded, hence the call after construction. The lambda is generic so
// that integer and float values share one path.
void GameData::ClampSaved() {
    std::string clamped;
    auto clamp = [&clamped](auto& saved, auto low, auto high) {
        using T = std::decay_t<decltype(saved.Value())>;
        const T value = saved.Value();
        T fixed = value;
        if constexpr (std::is_floating_point_v<T>) {
            // std::clamp would let NaN through, since its comparisons are all false. Infinity also
            // becomes the low bound here, not the high one.
            if (!std::isfinite(value)) fixed = static_cast<T>(low);
        }
        fixed = std::clamp(fixed, static_cast<T>(low), static_cast<T>(high));
        // Values in range are not written again. NaN never equals itself, so a repaired one always
        // goes on to the write.
        if (fixed == value) return;
        if (!clamped.empty()) clamped += ", ";
        // The old text is taken before the assignment and the new one after it, giving entries
        // such as "PassCount 0 -> 1".
        clamped += saved.Key() + " " + saved.ToString();
        saved = fixed;
        clamped += " -> " + saved.ToString();
    };
    clamp(PassCount, FristLvIndex, MaxPassCount);
    clamp(HardPassIndex, 0, MaxPassCount);
    clamp(TargetCount, 0, MaxPassCount);
    clamp(CurrentSpinCount, 0, MaxSpinCount);
    clamp(AllCashCount, 0, std::numeric_limits<int32_t>::max());
    clamp(CashCount, 0.0f, MaxCash);
    clamp(HintPropCount, 0, MaxPropCount);
    clamp(EraserPropCount, 0, MaxPropCount);
    clamp(HelperLinePropCount, 0, MaxPropCount);
    clamp(PendingRewardLevel, 0, MaxPassCount);
    clamp(PendingRewardCash, 0, GetMaxReward());
    if (!clamped.empty()) engine::log::Warn("Saved values out of range, clamped: " + clamped);
}

int32_t GameData::NextPassCount(int32_t passed) {
    // The ceiling is tested before adding, so even the largest int cannot overflow. Values below 0
    // count as 0: -5 gives 1, and 7 gives 8.
    return passed >= MaxPassCount ? MaxPassCount : std::max(passed, FristLvIndex - 1) + 1;
}

int GameData::GetUserLevel() {
    return RewardManager::GetLevel(Get().PassCount.Value());
}

bool GameData::ChangeMusicBg() {
    auto& v = Get().GameBgOn;
    v = !v.Value();
    return v.Value();
}

bool GameData::ChangeMusicEffect() {
    auto& v = Get().GameMusicOn;
    v = !v.Value();
    return v.Value();
}

bool GameData::ChangeVibrate() {
    auto& v = Get().VibrateOn;
    v = !v.Value();
    return v.Value();
}

}  // namespace game
