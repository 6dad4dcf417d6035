/*
 * Implements the "levels" command group: it prints boards, reports on level files, checks them,
 * makes new ones and passes picture requests to a render function. The constructor binds the
 * command-line options to fields of Impl, so parsing has to happen between construction and Run.
 * Run then sets up logging and an in-memory store and calls the chosen command, whose return value
 * is the exit status. Dump and check spread their work over threads but print in input order;
 * results go to standard output and messages to stderr.
 */
#include "app/LevelsCommand.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <functional>
#if defined(__linux__)
#include <link.h>
#endif
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/board/LineGenerator.h"
#include "game/levels/ConfigViewer.h"
#include "game/leveltool/LevelTool.h"
#include "game/log/LogTool.h"
#include "game/save/LocalDataManager.h"
#include "game/save/PrefsStore.h"

namespace app {

namespace {
// Nothing comes back only when the file cannot be opened; an empty file gives an empty text.
// Binary mode keeps the bytes as they are on every platform.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The whole text must be one number, so "12x", " 12" and an empty text all fail. After a failure
// out may still have changed: "12x" leaves 12 in it, so callers must go by the return value.
bool ParseInt(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// "N" or "N-M", 1 <= N <= M.
bool ParseLevelRange(const std::string& text, int& first, int& last) {
    // The search starts at the second character so that a leading minus stays with the number:
    // "-5" is parsed as -5 and then refused by the range test below. "3-7" splits into 3 and 7,
    // and "7-3" fails because last is below first.
    auto dash = text.find('-', 1);
    if (dash == std::string::npos) {
        if (!ParseInt(text, first)) return false;
        last = first;
    } else if (!ParseInt(std::string_view(text).substr(0, dash), first) ||
               !ParseInt(std::string_view(text).substr(dash + 1), last)) {
        return false;
    }
    return first >= 1 && last >= first;
}

// The fixed length and dash positions make the substr calls below valid and force leading zeros:
// "2024-3-5" is refused, "2024-03-05" is taken.
bool ParseDate(const std::string& text, int& year, int& month, int& day) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    if (!ParseInt(std::string_view(text).substr(0, 4), year) ||
        !ParseInt(std::string_view(text).substr(5, 2), month) ||
        !ParseInt(std::string_view(text).substr(8, 2), day))
        return false;
    // February is listed with 29 days, and the leap test afterwards removes that day in other
    // years: 2024-02-29 passes, 2023-02-29 does not. 1900 is not a leap year but 2000 is.
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > days[month - 1]) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return !(month == 2 && day == 29 && !leap);
}

// Returns 1 so that a command can print its error and leave with a failing exit status in one
// statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "clearway levels: %s\n", message.c_str());
    return 1;
}

void PrintEntries(const std::vector<std::string>& entries) {
    for (const auto& e : entries) std::printf("%s\n", e.c_str());
}

// Runs `make(i)` for i in [0, count) on `jobs` threads and writes the texts to standard output
// in the order of i, a block at a time so that memory stays bounded. `make` runs on any of the
// threads with its own per-thread state from `perThread`.
template <class State>
void ParallelInOrder(size_t count, unsigned jobs, const std::function<State()>& perThread,
                     const std::function<std::string(State&, size_t)>& make) {
    // There are never more workers than items, and at least one even when count is 0: 16 jobs for
    // 5 items become 5.
    jobs = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(std::max<size_t>(count, 1))));
    // The block grows with the thread count so that each thread has several items to take before
    // the join: 8 jobs give blocks of 128, and 2 jobs give the minimum of 64. With 300 items and 8
    // jobs the blocks are 128, 128 and 44.
    const size_t block = std::max<size_t>(64, static_cast<size_t>(jobs) * 16);
    std::vector<std::string> texts;
    for (size_t start = 0; start < count; start += block) {
        const size_t n = std::min(block, count - start);
        texts.assign(n, std::string());
        std::atomic<size_t> next{0};
        auto work = [&] {
            // The state is made inside the worker, once for each thread in each block, so no two
            // threads share one and make needs no lock for it.
            State state = perThread();
            // fetch_add hands out each index once, so a slot in texts has a single writer. A
            // worker stops when the index it draws is n or more, and slow items do not hold up the
            // other threads.
            for (size_t i; (i = next.fetch_add(1)) < n;) texts[i] = make(state, start + i);
        };
        std::vector<std::thread> threads;
        // The calling thread works too, so the loop starts at 1 and adds at most jobs - 1 threads;
        // a last block of 3 items gets only 2.
        for (unsigned t = 1; t < jobs && t < n; ++t) threads.emplace_back(work);
        work();
        // The texts may be read only after every worker has been joined. The captured locals also
        // belong to this block and go away at its end.
        for (auto& t : threads) t.join();
        // Each text goes out as it is: gluing a block of them first copied megabytes for nothing.
        for (auto& t : texts) {
            t += '\n';
            std::fwrite(t.data(), 1, t.size(), stdout);
            // Swapping with an empty string gives the buffer back at once, whereas clear() would
            // usually keep its capacity until the block ends.
            std::string().swap(t);
        }
    }
}

// One board builder per thread: the boards of different levels share nothing.
struct BoardWorker {
    // Declared before board, whose constructor takes it: members are built in this order and
    // destroyed in reverse. Being on the heap, the generator keeps its address when the worker is
    // moved.
    std::unique_ptr<engine::Random> random = std::make_unique<engine::Random>(0);
    std::unique_ptr<game::LineGenerator> board = std::make_unique<game::LineGenerator>(*random);
};
}  // namespace

// Holds the option values, which the parser writes and the commands read, next to the subcommand
// pointers that tell which one was chosen. Fields such as assets and outFile serve several
// subcommands, which works because exactly one runs.
struct LevelsCommand::Impl {
    CLI::App* levels = nullptr;
    CLI::App* dump = nullptr;
    CLI::App* view = nullptr;
    CLI::App* check = nullptr;
    CLI::App* make = nullptr;
    CLI::App* render = nullptr;
    CLI::App* root = nullptr;
    std::string argv0;

    std::string assets;
    std::string level;
    std::string challenge;
    int pass = 1;
    std::string viewFile;
    int viewLevel = 0;
    std::vector<std::string> checkFiles;
    std::string shapeFile;
    int seed = 0;
    std::string outFile;
    std::string batchFile;
    bool verbose = false;
    // 0 means that --jobs was not given, since the option itself accepts only 1 to 1024.
    unsigned jobCount = 0;
    std::string renderLevel;
    std::string renderSize = "1080x1920";
    RenderFn renderFn = nullptr;
    bool listLibraries = false;

    // All cores unless told; one when the game's diagnostics are shown, so that they come in order.
    unsigned Jobs() const {
        if (verbose) return 1;
        if (jobCount > 0) return jobCount;
        // hardware_concurrency may return 0 when the count is unknown, hence the lower limit of
        // one.
        return std::max(1u, std::thread::hardware_concurrency());
    }

    // Boards come from the assets' level files: a folder without them would silently give
    // generated boards instead.
    std::optional<std::string> SetAssets() {
        // The subcommand's own --assets wins, then one given on the root command, then the default
        // folder worked out from argv0. The root may not define the option at all, so the lookup
        // must be the one that returns null.
        std::string dir = assets;
        if (dir.empty()) {
            if (auto* opt = root->get_option_no_throw("--assets"); opt && opt->count() > 0)
                dir = opt->as<std::string>();
        }
        engine::Resources::SetRoot(dir.empty() ? DefaultAssetsDir(argv0.c_str())
                                               : std::filesystem::path(dir));
        return CheckAssetsDir(engine::Resources::Root());
    }

    // The board the game would build for this context: its sound file, else the generated one.
    static void Build(game::LineGenerator& board, const game::LevelContext& context) {
        // StartLine takes no arguments, so the context must be in place before it. Dump workers
        // reuse one board for many levels and replace the whole context each time.
        board.Context = context;
        board.StartLine();
    }

    int Dump() {
        // Equal emptiness means that both options were given or neither was; both cases are
        // refused.
        if (level.empty() == challenge.empty())
            return Fail("dump needs exactly one of --level N[-M] or --challenge YYYY-MM-DD");
        engine::Random random(0);
        game::LineGenerator board(random);
        if (!challenge.empty()) {
            int y, m, d;
            if (!ParseDate(challenge, y, m, d))
                return Fail(fmt::format("'{}' is not a date YYYY-MM-DD", challenge));
            if (pass < 1) return Fail("--pass must be 1 or more");
            game::LevelContext context;
            context.IsChallenge = true;
            context.PassCount = pass;
            context.SelectMonth = m;
            context.SelectDay = d;
            // Month and day go in without leading zeros: 2024-03-05 gives Configs/Challenge/3/5.
            // The year takes no part in the path and only matters when the date is validated.
            context.ChallengePath = fmt::format("Configs/Challenge/{0}/{1}", m, d);
            Build(board, context);
            std::printf("%s\n", game::DumpBoardJson(board).c_str());
            return 0;
        }
        int first = 0, last = 0;
        if (!ParseLevelRange(level, first, last))
            return Fail(fmt::format("'{}' is not a level N or range N-M", level));
        ParallelInOrder<BoardWorker>(
            static_cast<size_t>(last - first) + 1, Jobs(), [] { return BoardWorker(); },
            [first](BoardWorker& w, size_t i) {
                game::LevelContext context;
                // The index counts from 0, so for "3-5" the items 0, 1 and 2 become levels 3, 4
                // and 5.
                context.PassCount = first + static_cast<int>(i);
                Build(*w.board, context);
                return game::DumpBoardJson(*w.board);
            });
        return 0;
    }

    int View() {
        // Refuses both a file and a level, and also neither. A level of 0 counts as not given; a
        // negative one gets past this test and is refused further down.
        if (viewFile.empty() == (viewLevel == 0)) return Fail("view needs a FILE or --level N");
        if (!viewFile.empty()) {
            auto text = ReadFile(viewFile);
            if (!text) return Fail(fmt::format("cannot read {}", viewFile));
            auto parsed = game::ParseLevelConfig(*text);
            if (!parsed.Data) return Fail(fmt::format("{}: {}", viewFile, parsed.Error));
            PrintEntries(game::ConfigViewer::Report(*parsed.Data));
            // The report shows what is there; whether it can be played is said once, after it.
            if (auto fault = game::CheckLevelText(*text)) {
                // Standard output is buffered and stderr is not, so without the flush the warning
                // could appear before the report when both go to the same place. The warning does
                // not change the exit status.
                std::fflush(stdout);
                std::fprintf(stderr, "clearway levels: warning: %s: %s\n", viewFile.c_str(), fault->c_str());
            }
            return 0;
        }
        if (viewLevel < 1) return Fail("--level must be 1 or more");
        engine::Random random(0);
        game::LineGenerator board(random);
        game::LevelContext context;
        context.PassCount = viewLevel;
        Build(board, context);
        PrintEntries(game::ConfigViewer::Report(game::BoardToConfig(board)));
        return 0;
    }

    int Check() {
        // Workers on several threads count faults here, so it has to be atomic. It is read after
        // ParallelInOrder has joined them all, and one bad file is enough for exit status 1.
        std::atomic<int> failed{0};
        ParallelInOrder<int>(
            checkFiles.size(), Jobs(), [] { return 0; },
            [&](int&, size_t i) {
                const std::string& file = checkFiles[i];
                auto text = ReadFile(file);
                // An unreadable file becomes a fault of its own, so it gets its line in the output
                // and the remaining files are still checked.
                std::optional<std::string> fault =
                    text ? game::CheckLevelText(*text) : std::optional<std::string>("cannot read the file");
                if (fault) ++failed;
                return file + ": " + (fault ? *fault : std::string("OK"));
            });
        return failed > 0 ? 1 : 0;
    }

    // Makes one file; an error text on failure.
    static std::optional<std::string> MakeOne(const std::string& shapePath, int seed, const std::string& out,
                                              bool print) {
        auto text = ReadFile(shapePath);
        if (!text) return fmt::format("cannot read shape {}", shapePath);
        std::string error;
        auto shape = game::ParseShape(*text, error);
        if (!shape) return fmt::format("{}: {}", shapePath, error);
        game::ConfigLevelData data = game::MakeLevel(*shape, seed);
        std::string json = game::LevelFileJson(data);
        // The finished text is checked as a level file would be before anything is written, so a
        // seed that gives an unplayable level leaves an existing output file untouched.
        if (auto fault = game::CheckLevelText(json))
            return fmt::format("{} seed {}: {}", shapePath, seed, *fault);
        if (!out.empty()) {
            std::error_code ec;
            auto parent = std::filesystem::path(out).parent_path();
            // The error code is not looked at: if the folder could not be made, opening the file
            // fails and the write test below reports it.
            if (!parent.empty()) std::filesystem::create_directories(parent, ec);
            std::ofstream file(out, std::ios::binary | std::ios::trunc);
            if (!(file << json << '\n')) return fmt::format("cannot write {}", out);
        }
        if (print) {
            // Standard output carries only the level file, so that `> file.json` gives one.
            if (out.empty()) std::printf("%s\n", json.c_str());
            std::fflush(stdout);
            std::fprintf(stderr, "%s\n", game::ConfigViewer::ShapeView(data).c_str());
        }
        return std::nullopt;
    }

    int Make() {
        if (!batchFile.empty()) {
            if (!shapeFile.empty()) return Fail("make takes --batch or --shape, not both");
            auto list = ReadFile(batchFile);
            if (!list) return Fail(fmt::format("cannot read {}", batchFile));
            std::vector<std::tuple<std::string, int, std::string>> jobs;
            std::istringstream in(*list);
            std::string line;
            int lineNo = 0;
            // The whole list is parsed before the first level is made, so a malformed line stops
            // the batch with no file written. Blank lines and lines starting with # are skipped
            // but still counted, which keeps the reported number right.
            while (std::getline(in, line)) {
                ++lineNo;
                if (line.empty() || line[0] == '#') continue;
                std::istringstream fields(line);
                std::string shape, seedText, out;
                int s = 0;
                // Fields are split at white space, so paths in a batch list cannot contain spaces.
                // The seed is read as text first so that ParseInt can refuse something like "7a".
                if (!(fields >> shape >> seedText >> out) || !ParseInt(seedText, s))
                    return Fail(fmt::format("{} line {}: expected SHAPE SEED OUT", batchFile, lineNo));
                jobs.emplace_back(shape, s, out);
            }
            for (size_t i = 0; i < jobs.size(); ++i) {
                auto& [shape, s, out] = jobs[i];
                // The first failure ends the batch; files made before it stay on disk.
                if (auto err = MakeOne(shape, s, out, false)) return Fail(*err);
                // Progress goes out after every 25 files and after the last one: 60 jobs report at
                // 25, 50 and 60.
                if ((i + 1) % 25 == 0 || i + 1 == jobs.size())
                    std::fprintf(stderr, "made %zu/%zu level files\n", i + 1, jobs.size());
            }
            return 0;
        }
        if (shapeFile.empty()) return Fail("make needs --shape FILE --seed S (or --batch FILE)");
        if (auto err = MakeOne(shapeFile, seed, outFile, true)) return Fail(*err);
        return 0;
    }
};

LevelsCommand::LevelsCommand(CLI::App& cli, const char* argv0) : _impl(std::make_unique<Impl>()) {
    // The options below keep references to these fields, so the Impl object must stay where it is
    // until the command line has been parsed.
    Impl& s = *_impl;
    s.root = &cli;
    s.argv0 = argv0 ? argv0 : "";
    s.levels = cli.add_subcommand("levels", "Inspect, check and make level files");
    // Exactly one subcommand must be given, so the parsed() tests in RunChosen cannot find two.
    s.levels->require_subcommand(1);
    s.levels->fallthrough();  // --jobs and --verbose may follow the subcommand
    s.levels->add_flag("-v,--verbose", s.verbose, "Show the game's log lines on stderr (runs on one thread)");
    s.levels->add_option("-j,--jobs", s.jobCount, "Threads for dump and check (default: every core)")
        ->option_text("N")
        ->check(CLI::Range(1, 1024));
    // The empty group name keeps this flag out of the help text.
    s.levels->add_flag("--list-libraries", s.listLibraries)->group("");

    s.dump = s.levels->add_subcommand("dump", "Print the board a level builds as one JSON line");
    s.dump->add_option("--level", s.level, "Level number N or range N-M")->option_text("N[-M]");
    s.dump->add_option("--challenge", s.challenge, "Daily-challenge date")->option_text("YYYY-MM-DD");
    s.dump->add_option("--pass", s.pass, "PassCount for a generated challenge board")->option_text("N");
    s.dump->add_option("--assets", s.assets, "Assets folder to read level files from")->option_text("DIR");

    s.view = s.levels->add_subcommand("view", "Print the viewer report of a level file or level");
    s.view->add_option("file", s.viewFile, "Level file")->option_text("FILE");
    s.view->add_option("--level", s.viewLevel, "Level number")->option_text("N");
    s.view->add_option("--assets", s.assets, "Assets folder to read level files from")->option_text("DIR");

    s.check = s.levels->add_subcommand("check", "Check level files for play");
    s.check->add_option("files", s.checkFiles, "Level files")->required()->option_text("FILE...");

    s.make = s.levels->add_subcommand("make", "Build a level file on a shape");
    s.make->add_option("--shape", s.shapeFile, "Shape picture: '#' cell, '.' hole, top row first")
        ->option_text("FILE");
    s.make->add_option("--seed", s.seed, "Seed of the random stream")->option_text("S");
    s.make->add_option("--out", s.outFile, "Where to write the level file")->option_text("FILE");
    s.make->add_option("--batch", s.batchFile, "Make many: lines of SHAPE SEED OUT")->option_text("FILE");

    s.render = s.levels->add_subcommand("render", "Draw a level's board as the game shows it, into a PNG");
    s.render->add_option("--level", s.renderLevel, "Level number or level file")
        ->required()
        ->option_text("N|FILE");
    s.render->add_option("--out", s.outFile, "PNG to write")->required()->option_text("FILE.png");
    s.render->add_option("--size", s.renderSize, "Picture size (default 1080x1920)")->option_text("WxH");
    s.render->add_option("--assets", s.assets, "Assets folder to read level files from")->option_text("DIR");
}

// Defined here, where Impl is a complete type, because its owner cannot delete it from code that
// sees only a forward declaration.
LevelsCommand::~LevelsCommand() = default;

// Meaningful only after the command line has been parsed; the same goes for NeedsWindow.
bool LevelsCommand::Selected() const {
    return _impl->levels->parsed();
}

bool LevelsCommand::NeedsWindow() const {
    return _impl->render->parsed();
}

// Must be called before Run if render is to work; without a function that command ends with an
// error message.
void LevelsCommand::SetRender(RenderFn render) {
    _impl->renderFn = render;
}

namespace {
// Every shared object the process has mapped, one "library: PATH" line each on stderr: tests
// see that the tool never loaded the front end's libraries.
void ListLibraries() {
#if defined(__linux__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // The main program is listed with an empty name and is skipped.
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                std::fprintf(stderr, "library: %s\n", info->dlpi_name);
            // A value other than 0 would end the walk after this entry.
            return 0;
        },
        nullptr);
#endif
}
}  // namespace

// The list is printed after the command so that it includes libraries loaded while it ran, and it
// does not affect the exit status.
int LevelsCommand::Run() {
    const int code = RunChosen();
    if (_impl->listLibraries) ListLibraries();
    return code;
}

int LevelsCommand::RunChosen() {
    Impl& s = *_impl;
#if defined(__GLIBC__)
    // Each board thread's heap grows in large steps rather than 128 KiB ones: fewer changes to
    // the process's memory map, which every thread's page faults wait on.
    mallopt(M_TOP_PAD, 16 << 20);
#endif
    if (!s.verbose) engine::log::Logger()->set_level(spdlog::level::warn);
    // Never the player's data: a store in memory. The game's diagnostics follow --verbose alone,
    // so that the threads never reach for the store.
    game::PrefsStore::OpenInMemory();
    // The plus turns each lambda into a plain function pointer; the two closures have different
    // types, which the conditional operator could not otherwise combine.
    game::LogTool::SetSwitch(s.verbose ? +[] { return true; } : +[] { return false; });
    if (s.dump->parsed() || s.view->parsed()) {
        if (auto err = s.SetAssets()) return Fail(*err);
    }
    if (s.dump->parsed()) return s.Dump();
    if (s.view->parsed()) return s.View();
    if (s.check->parsed()) return s.Check();
    if (s.make->parsed()) return s.Make();
    if (s.render->parsed()) {
        int w = 0, h = 0;
        // The text is split at the first lowercase x: "1080x1920" gives 1080 and 1920. A second x
        // ends up in the height and makes ParseInt fail.
        const auto x = s.renderSize.find('x');
        if (x == std::string::npos || !ParseInt(std::string_view(s.renderSize).substr(0, x), w) ||
            !ParseInt(std::string_view(s.renderSize).substr(x + 1), h) || w < 64 || h < 64 || w > 8192 ||
            h > 8192)
            return Fail("--size wants WxH, each 64 to 8192");
        if (!s.renderFn) return Fail("render needs the game's window program");
        return s.renderFn(s.renderLevel, s.outFile, w, h);
    }
    return Fail("choose dump, view, check, make or render");
}

}  // namespace app
