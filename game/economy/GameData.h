#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/economy/AdSource.h"
#include "game/economy/Currency.h"
#include "game/save/AutoSaveList.h"
#include "game/save/AutoSaveValue.h"
#include "game/save/Multicast.h"

namespace game {

class IUserProfileSource;

// The player's saved state and the game-wide settings. Built on first use from the open
// preferences store (open it first); each member is saved under its own name.
class GameData {
public:
    static GameData& Get();
    static bool IsBuilt();
    // Drops the instance; the next Get() reads the store again. For tests and profile switches.
    static void Reset();

    // Saved, in this order.
    AutoSaveValue<bool> IsWhiteBag{true, "IsWhiteBag"};
    AutoSaveValue<std::string> Country{"us", "Country"};
    AutoSaveValue<bool> GameBgOn{true, "GameBgOn"};
    AutoSaveValue<bool> GameMusicOn{true, "GameMusicOn"};
    AutoSaveValue<bool> VibrateOn{true, "VibrateOn"};
    AutoSaveValue<int32_t> TargetCount{0, "TargetCount"};
    AutoSaveValue<float> CashCount{0.0f, "CashCount"};
    AutoSaveValue<int32_t> AllCashCount{0, "AllCashCount"};
    AutoSaveValue<int32_t> PassCount{1, "PassCount"};
    AutoSaveValue<int32_t> HardPassIndex{0, "HardPassIndex"};
    AutoSaveValue<int32_t> CurrentSpinCount{1, "CurrentSpinCount"};
    AutoSaveValue<bool> GetFreeMoney{true, "GetFreeMoney"};
    AutoSaveValue<bool> IsRateUs{false, "IsRateUs"};
    AutoSaveValue<bool> ScaleSizeGuide{false, "ScaleSizeGuide"};
    AutoSaveValue<int32_t> SkinIndex{0, "SkinIndex"};
    AutoSaveList<int32_t> SkinList{std::vector<int32_t>{0}, "SkinList"};
    AutoSaveList<int32_t> CallengePassLv{"CallengePassLv"};
    AutoSaveValue<int32_t> HintPropCount{1, "HintPropCount"};
    AutoSaveValue<int32_t> EraserPropCount{1, "EraserPropCount"};
    AutoSaveValue<int32_t> HelperLinePropCount{1, "HelperLinePropCount"};
    AutoSaveValue<bool> TestWhiteBag{false, "TestWhiteBag"};
    AutoSaveValue<bool> IsTest{false, "IsTest"};
    AutoSaveValue<bool> PrintLog{false, "PrintLog"};
    AutoSaveValue<bool> SkipAd{true, "SkipAd"};
    // The head bar's spin guide has been shown (once, on level 2).
    AutoSaveValue<bool> GuideSpinShown{false, "GuideSpinShown"};
    // A passed level whose cash offer was never answered (0: none) and the offer's base amount
    // (0: not drawn yet): the next start shows the offer again.
    AutoSaveValue<int32_t> PendingRewardLevel{0, "PendingRewardLevel"};
    AutoSaveValue<int32_t> PendingRewardCash{0, "PendingRewardCash"};
    // A press held on a line shows its path; off, a held press taps on release like a quick one.
    AutoSaveValue<bool> HoldToPreview{true, "HoldToPreview"};

    // Keys used outside GameData.
    static constexpr const char* SpinIntervalIndexKey = "SpinIntervalIndexKey";
    static constexpr const char* IsFirstAddPigMoneyKey = "isFirstAddPigMoney";

    // Not saved.
    static constexpr int FristLvIndex = 1;
    // Far beyond any level played; keeps level arithmetic inside an int.
    static constexpr int32_t MaxPassCount = 10000000;
    // Props and spin progress the game keeps far below; a saved value above is clamped.
    static constexpr int32_t MaxPropCount = 1000000;
    static constexpr int32_t MaxSpinCount = 1000;
    static constexpr float MaxCash = 1e12f;
    // The level after `passed`, saturating at MaxPassCount.
    static int32_t NextPassCount(int32_t passed);
    std::string MoneyChar;
    game::AdSource AdSource = game::AdSource::Claim;

    // Where SetData reads the profile; the SDK installs its user service here.
    static void SetProfileSource(IUserProfileSource* source);
    // Once per run: language, allow-list flag, country and currency symbol from the profile.
    static void SetData();
    static bool DataSet();

    static std::string GetCountry();
    static void SetCountry(std::string s);
    // A tester's choice of country (the developer console): saved, with its currency symbol.
    static void ChooseCountry(std::string code);
    static std::string GetLanguage();
    // The language from the profile (test mode aside).
    static const std::string& CurrentLanguage();
    // Raised when the language or the currency symbol may have changed (the profile arrived, a
    // tester picked another country): every text written from a key is filled again then.
    static Multicast<>& LanguageChanged();

    static std::string ConvertCurrency(std::string_view country, float cashCount, bool forward);
    static Decimal TruncateDecimal(Decimal value, int decimals);
    static std::string GetShowMoneyTxt(float reward);
    static std::string CastCashCountToMeiYuan();
    static float CastMeiYuanToCashCount(std::string_view formattedMoney);
    static int GetMaxReward() { return 3000000; }
    static int GetUserLevel();

    static bool ChangeMusicBg();
    static bool ChangeMusicEffect();
    static bool ChangeVibrate();

    // The PrintLog switch without building GameData (the logger asks while it is being built).
    static bool PrintLogOn();

private:
    GameData() = default;
    // Saved values the game never writes itself (a hand edit, another version) are brought into
    // range once, when read, with one log line naming them.
    void ClampSaved();

    bool _initData = false;
    std::string _currentLanguage = "en";
};

// Holds one handler on GameData::LanguageChanged for as long as it lives.
class LanguageSubscription {
public:
    LanguageSubscription() = default;
    ~LanguageSubscription() { Reset(); }
    LanguageSubscription(const LanguageSubscription&) = delete;
    LanguageSubscription& operator=(const LanguageSubscription&) = delete;
    void Set(Multicast<>::Handler handler) {
        Reset();
        _id = GameData::LanguageChanged().Add(std::move(handler));
    }
    void Reset() {
        if (_id) GameData::LanguageChanged().Remove(_id);
        _id = 0;
    }

private:
    Multicast<>::Id _id = 0;
};

}  // namespace game
