// Costs of the saved-state paths the game hits per frame or per tap: the money text, one scalar
// write (a committed transaction), one list write (with its flush) and a localised text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/resources/Resources.h"
#include "game/economy/Currency.h"
#include "game/economy/GameData.h"
#include "game/save/LocalDataManager.h"
#include "game/save/PrefsStore.h"
#include "game/text/StringKey.h"

namespace {
struct TempStore {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("cw_bench_" + std::to_string(::getpid()));
    TempStore() { game::PrefsStore::Open(dir); }
    ~TempStore() {
        game::GameData::Reset();
        game::PrefsStore::Close();
        std::filesystem::remove_all(dir);
    }
};
}  // namespace

static void BM_ConvertCurrency(benchmark::State& state) {
    float cash = 12345678.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::ConvertCurrency("id", cash, true));
        cash += 1.0f;
    }
}
BENCHMARK(BM_ConvertCurrency);

static void BM_SetValueInt(benchmark::State& state) {
    TempStore store;
    int32_t i = 0;
    for (auto _ : state) game::LocalDataManager::SetValue("PassCount", i++);
}
BENCHMARK(BM_SetValueInt);

static void BM_SetListFlushed(benchmark::State& state) {
    TempStore store;
    std::vector<int32_t> days(30);
    for (int i = 0; i < 30; ++i) days[static_cast<size_t>(i)] = i * 7;
    for (auto _ : state) {
        days[0]++;
        game::LocalDataManager::SetList("CallengePassLv", days);
    }
}
BENCHMARK(BM_SetListFlushed)->Unit(benchmark::kMicrosecond);

static void BM_GetWord(benchmark::State& state) {
    TempStore store;
    engine::Resources::SetRoot(CLEARWAY_SOURCE_ASSETS);
    game::StringKey::Reload();
    game::GameData::Get().MoneyChar.assign(1, '$');
    for (auto _ : state)
        benchmark::DoNotOptimize(&game::StringKey::GetWord("EarnMoreToWithdraw", "5", "100"));
}
BENCHMARK(BM_GetWord);
