#pragma once
// What must hold for any input of each parser target. The fuzz targets abort on a broken
// property; the sanitizer unit tests run the same checks over the corpus and the kept findings.
// Each check returns the first broken property, or nothing.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/board/FastSolvability.h"
#include "game/board/LineGenerator.h"
#include "game/economy/CurrencySymbols.h"
#include "game/economy/GameData.h"
#include "game/levels/ConfigViewer.h"
#include "game/levels/LevelConfig.h"
#include "game/leveltool/LevelTool.h"
#include "game/save/AutoSaveList.h"
#include "game/save/LocalDataManager.h"
#include "game/save/PrefsStore.h"
#include "game/sdk/core/IVynHost.h"
#include "game/sdk/core/VynBridge.h"
#include "game/sdk/services/VynUserProfileSource.h"
#include "game/text/StringKey.h"

namespace fuzz {

using Broken = std::optional<std::string>;

#define FUZZ_REQUIRE(cond) \
    if (!(cond)) return std::string(#cond)

// Taps every free line until none is left or none can leave; true when the board is clear.
inline bool PlayGreedily(game::LineGenerator& board) {
    bool progress = true;
    while (progress && !board.Lines().empty()) {
        progress = false;
        for (const auto& [id, cells] : board.Lines()) {
            if (board.CanGo(id) == -1) {
                board.RemoveLine(id);
                progress = true;
                break;
            }
        }
    }
    return board.Lines().empty();
}

// A level file: the reader, both strictness levels of the check, the board built from it. A file
// the check accepts builds, its board agrees with the file cell by cell, and the fast check, the
// literal check and plain greedy play give the same answer.
inline Broken CheckLevelFile(std::string_view text) {
    static engine::Random random(0);
    static game::LineGenerator board(random);

    game::ConfigParseResult parsed = game::ParseLevelConfig(text);
    FUZZ_REQUIRE(parsed.Data.has_value() == parsed.Error.empty());
    std::optional<std::string> fault, playFault;
    if (parsed.Data) {
        fault = game::ValidateLevelConfig(*parsed.Data, false);
        playFault = game::ValidateLevelConfig(*parsed.Data, true);
        // Play is stricter only about a file without lines.
        FUZZ_REQUIRE(playFault.has_value() == (fault.has_value() || parsed.Data->Arrows.empty()));
    }

    board.SetSolvability(std::make_unique<game::FastSolvability>());
    board.configJson = std::string(text);
    const bool built = board.StartLineFromConfig();
    FUZZ_REQUIRE(built == (parsed.Data && !fault));
    if (!built) {
        FUZZ_REQUIRE(board.Lines().empty() && board.Arrows().empty());
        return std::nullopt;
    }
    const game::ConfigLevelData& file = *parsed.Data;
    FUZZ_REQUIRE(board.Width() == file.XSize && board.Height() == file.YSize);
    FUZZ_REQUIRE(board.Arrows().size() == file.Arrows.size() && board.Lines().size() == file.Arrows.size());
    size_t used = 0;
    for (size_t n = 0; n < file.Arrows.size(); ++n) {
        const auto& cells = board.Lines().at(static_cast<int>(n));
        FUZZ_REQUIRE(cells.size() == file.Arrows[n].Indices.size());
        for (size_t k = 0; k < cells.size(); ++k) {
            const int i = file.Arrows[n].Indices[k];
            FUZZ_REQUIRE(cells[k] == i);
            FUZZ_REQUIRE(board.Cell(cells[k]).LineId == static_cast<int>(n));
        }
        used += cells.size();
    }
    size_t available = 0;
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x) available += board.Cell(x, y).IsAvailable ? 1 : 0;
    FUZZ_REQUIRE(available == used);  // the shape is exactly the cells the lines name

    const bool fast = board.CheckAllSolvable();
    board.SetSolvability(std::make_unique<game::LiteralSolvability>());
    const bool literal = board.CheckAllSolvable();
    FUZZ_REQUIRE(fast == literal);
    FUZZ_REQUIRE(PlayGreedily(board) == literal);
    return std::nullopt;
}

// Counts error lines while alive.
class ErrorCount {
public:
    ErrorCount() {
        engine::log::SetObserver(
            [](engine::log::Level level, std::string_view, void* self) {
                if (level == engine::log::Level::Error) ++static_cast<ErrorCount*>(self)->Errors;
            },
            this);
    }
    ~ErrorCount() { engine::log::SetObserver(nullptr, nullptr); }
    ErrorCount(const ErrorCount&) = delete;
    ErrorCount& operator=(const ErrorCount&) = delete;
    int Errors = 0;
};

// Any stored text read as a saved list of `T`: reading never throws; a text that does not read
// gives the empty list (the wrapper's default) with at most one error; a list that reads saves
// back to a text that reads as the same list. The store keeps the text byte for byte.
template <class T>
Broken CheckStoredListAs(std::string_view text) {
    using game::LocalDataManager;
    ErrorCount log;
    FUZZ_REQUIRE(game::PrefsStore::SetString("L", text));
    FUZZ_REQUIRE(game::PrefsStore::GetString("L") == std::string(text));
    std::vector<T> list = LocalDataManager::GetList<T>("L", "[]");
    FUZZ_REQUIRE(log.Errors <= 1);
    if (log.Errors == 1) FUZZ_REQUIRE(list.empty());

    game::AutoSaveList<T> saved(std::vector<T>{T{}}, "L");
    FUZZ_REQUIRE(saved.Count() == (list.empty() ? 1 : static_cast<int>(list.size())));
    if (list.empty()) return std::nullopt;

    log.Errors = 0;
    LocalDataManager::SetList("L", list);
    FUZZ_REQUIRE(LocalDataManager::GetList<T>("L", "[]") == list);
    FUZZ_REQUIRE(log.Errors == 0);
    return std::nullopt;
}

// The store must be open (in memory is enough).
inline Broken CheckStoredList(std::string_view text) {
    for (Broken b :
         {CheckStoredListAs<int32_t>(text), CheckStoredListAs<int64_t>(text), CheckStoredListAs<float>(text),
          CheckStoredListAs<bool>(text), CheckStoredListAs<std::string>(text)})
        if (b) return b;
    return std::nullopt;
}

// Any text as the strings file, which is written to "Strings/strings.json" under `root` (the
// resource root, a folder of this process's own). Loading never throws; every key kept has an
// English text and gives a word in every language; an unknown key comes back as it stands.
inline Broken CheckStringsFile(std::string_view text, const std::filesystem::path& root) {
    {
        std::filesystem::create_directories(root / "Strings");
        // A new file each time: truncating one in place makes ext4 flush it to disk on close.
        std::filesystem::remove(root / "Strings" / "strings.json");
        std::ofstream out(root / "Strings" / "strings.json", std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    engine::Resources::SetRoot(root);
    game::StringKey::Reload();
    const auto& keys = game::StringKey::Keys();
    for (const std::string& key : keys) {
        const auto* texts = game::StringKey::AllTranslations(key);
        FUZZ_REQUIRE(texts && texts->contains("en"));
        for (std::string_view lang : game::StringKey::Languages) {
            auto it = texts->find(lang);
            const std::string& shown = it == texts->end() ? texts->at("en") : it->second;
            // What GetWord shows, without filling the string pool with every input.
            (void)game::StringKey::Format(shown, "R$", "5", "100").size();
        }
        // The pseudo-language keeps any English text whole, inside its brackets.
        const std::string pseudo = game::StringKey::Pseudo(texts->at("en"));
        FUZZ_REQUIRE(pseudo.size() >= texts->at("en").size() + 2 && pseudo.front() == '[' &&
                     pseudo.back() == ']');
    }
    // GetWord itself once per input: its pool keeps every distinct text for the whole run.
    if (!keys.empty()) (void)game::StringKey::GetWord(keys.front(), "1", "2").size();
    FUZZ_REQUIRE(game::StringKey::GetWord("\x01no such key") == "\x01no such key");
    return std::nullopt;
}

// A host that answers "getUserInfo" with a given text.
class ProfileHost final : public TarvoSDK::IVynHost {
public:
    std::string Answer;
    TarvoSDK::VynHostResult Call(const std::string& method, const TarvoSDK::VynText&,
                                 const TarvoSDK::VynText&) override {
        if (method == "getUserInfo") return TarvoSDK::VynHostResult::Ok(Answer);
        return TarvoSDK::VynHostResult::Ok(std::nullopt);
    }
};

// Any text as the host's answer to "getUserInfo", applied as at start-up over a store that saved
// "jp" before. The country is kept as the host sent it (an unknown or upper-case one takes the
// dollar rules), the currency symbol follows it, and what was applied survives a restart. Uses the open
// store (one in memory when none is); the resource root must hold the game's strings.
inline Broken CheckUserProfile(std::string_view text) {
    static auto host = std::make_shared<ProfileHost>();
    static TarvoSDK::VynUserProfileSource source;
    host->Answer = std::string(text);
    TarvoSDK::VynBridge::SetHost(host);
    game::GameData::SetProfileSource(&source);
    if (!game::PrefsStore::IsOpen()) game::PrefsStore::OpenInMemory();
    game::PrefsStore::DeleteKey("IsWhiteBag");
    game::GameData::Reset();
    game::GameData::Get().Country = "jp";
    game::GameData::Reset();

    game::GameData::SetData();
    game::GameData& g = game::GameData::Get();
    const std::string country = g.Country.Value();
    FUZZ_REQUIRE(g.MoneyChar == game::GetUnifyCurrency(country));
    (void)game::GameData::GetShowMoneyTxt(3000000).size();
    (void)game::StringKey::GetWord("EarnMoreToWithdraw", "5", "100").size();
    g.IsTest = true;
    (void)game::StringKey::GetWord("NoAdTips").size();
    g.IsTest = false;
    const bool whiteBag = g.IsWhiteBag.Value();

    game::GameData::Reset();  // a restart reads back what was applied
    FUZZ_REQUIRE(game::GameData::Get().Country.Value() == country);
    FUZZ_REQUIRE(game::GameData::Get().IsWhiteBag.Value() == whiteBag);
    game::GameData::SetProfileSource(nullptr);
    return std::nullopt;
}

// Any text given to the level tool: `levels view FILE` (the viewer report), `levels check FILE`
// and a shape for `levels make`. A small shape is also made into a level, which must pass the
// tool's check unless it has no line at all (cells all apart), which the tool reports.
inline Broken CheckLevelsTool(std::string_view text, int seed) {
    game::ConfigParseResult parsed = game::ParseLevelConfig(text);
    if (parsed.Data) {
        auto entries = game::ConfigViewer::Report(*parsed.Data);
        FUZZ_REQUIRE(entries.size() == 3);
        FUZZ_REQUIRE(entries[0].find("Arrow Count: " + std::to_string(parsed.Data->Arrows.size()) + "\n") !=
                     std::string::npos);
    }
    std::optional<std::string> fault = game::CheckLevelText(text);
    FUZZ_REQUIRE(!fault || !fault->empty());
    if (!parsed.Data) FUZZ_REQUIRE(fault == parsed.Error);

    std::string error;
    auto shape = game::ParseShape(text, error);
    FUZZ_REQUIRE(shape.has_value() == error.empty());
    if (shape && shape->Width * shape->Height <= 400) {
        game::ConfigLevelData level = game::MakeLevel(*shape, seed);
        auto made = game::CheckLevelText(game::LevelFileJson(level));
        if (made && !level.Arrows.empty()) return "the made level fails its check: " + *made;
    }
    return std::nullopt;
}

#undef FUZZ_REQUIRE

// For the fuzz targets: a broken property is a crash with its text.
inline void AbortIf(const Broken& broken) {
    if (!broken) return;
    std::fprintf(stderr, "broken: %s\n", broken->c_str());
    std::abort();
}

}  // namespace fuzz
