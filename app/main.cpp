// The executable: command line and composition root. Concrete types are wired only here.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/AppPaths.h"
#include "app/DataDirLock.h"
#include "app/GameSetup.h"
#include "app/HeadlessDemo.h"
#include "app/LayoutReport.h"
#include "app/LegalPagesHost.h"
#include "app/LevelPicture.h"
#include "app/LevelsCommand.h"
#include "app/MarkerFile.h"
#include "app/Monkey.h"
#include "app/PlayRun.h"
#include "app/QuitSignal.h"
#include "app/Runtime.h"
#include "app/ScreenCheckRun.h"
#include "app/ScreenShow.h"
#include "app/SessionLink.h"
#include "app/TestScene.h"
#include "app/TextReport.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/levels/ChallengeDate.h"
#include "game/log/LogToFile.h"
#include "game/save/PrefsStore.h"
#include "game/screens/DebugNode.h"
#include "game/sdk/core/VynBridge.h"
#include "game/sdk/core/VynEditorMock.h"
#include "game/sdk/core/VynMessageRouter.h"
#ifdef CLEARWAY_HAVE_SDL
#include "app/ConsoleLink.h"
#include "platform/sdl/App.h"
#endif

namespace {

// Builds a check that passes when the length is within minLen to maxLen and each character is a
// letter. CLI11 reads an empty result as success and anything else as the error text. With 2 and
// 3, "pt" passes while "p" and "p1" fail. The captures are copies because the validator runs
// during parse, long after this call has returned, and the unsigned char parameter keeps bytes
// above 127 within what std::isalpha accepts.
CLI::Validator LetterCode(size_t minLen, size_t maxLen, std::string what) {
    return CLI::Validator(
        [=](std::string& v) {
            bool ok = v.size() >= minLen && v.size() <= maxLen &&
                      std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
            return ok ? std::string() : "expected " + what;
        },
        "CODE");
}

}  // namespace

// Runs in a fixed order: options, the level tool, screen names, report files, assets, data folder,
// lock, log, store, window, then one kind of run. Each stage uses what the earlier ones set up,
// and a failure returns at once: 2 for a bad screen name or recording, 1 for files, folders or a
// window that cannot be opened. Locals are destroyed in reverse, so what is declared early
// outlives what is declared later.
int main(int argc, char** argv) {
    CLI::App cli{"Clearway: clear the board, one line at a time."};
    cli.set_version_flag("--version", "clearway 0.1");

    std::string dataDir;
    std::string assetsDir;
    auto* dataDirOption =
        cli.add_option("--data-dir", dataDir, "Folder for saved progress and logs")->option_text("DIR");
    cli.add_option("--assets", assetsDir, "Folder the game reads its resources from")
        ->option_text("DIR")
        ->check(CLI::ExistingDirectory);

    // Window and headless runs.
    bool headless = false, fullscreen = false, testScene = false;
    // Zero means "not given" for frames, level and autoplay: their ranges start at 1, so no
    // accepted argument can produce it.
    int frames = 0, width = 540, height = 960, level = 0, autoplay = 0;
    bool noDraw = false, loseFirst = false, acceptAds = false;
    std::string screenshot;
    bool sound = false;
    cli.add_flag("--headless", headless, "Run without a display or sound device (software renderer)");
    cli.add_flag("--sound", sound, "Open the sound device in a headless run too");
    cli.add_option("--frames", frames, "Stop after N frames, stepping 1/60 s each")
        ->check(CLI::Range(1, 10000000));
    cli.add_option("--screenshot", screenshot, "Save the last frame as a PNG")->option_text("FILE");
    cli.add_flag("--fullscreen", fullscreen, "Fill the screen");
    cli.add_option("--width", width, "Window width (pixels when headless)")->check(CLI::Range(64, 8192));
    cli.add_option("--height", height, "Window height (pixels when headless)")->check(CLI::Range(64, 8192));
    cli.add_option("--level", level, "Level to play (default: the saved level)")
        ->check(CLI::Range(1, 100000));
    cli.add_option("--autoplay", autoplay, "Play N levels by itself, one JSON line per level")
        ->option_text("N")
        ->check(CLI::Range(1, 1000000));
    bool clumsy = false;
    cli.add_flag("--clumsy", clumsy, "With --autoplay: tap a blocked line in each level and use a hint once");
    cli.add_flag("--no-draw", noDraw, "With --autoplay: draw one sampled frame per level only");
    std::string challengeDay;
    cli.add_option("--challenge", challengeDay, "Play the daily challenge of this date")
        ->option_text("YYYY-MM-DD")
        ->check(CLI::Validator(
            [](std::string& v) {
                // Only validates; the text stays in challengeDay and is parsed again when the
                // options for RunPlay are built.
                return game::challenge::Parse(v) ? std::string() : "expected a date as YYYY-MM-DD";
            },
            "DATE"));
    cli.add_flag("--lose-first", loseFirst,
                 "With --autoplay: lose each level once (hearts or time), then revive or restart, then win");
    cli.add_flag("--accept-ads", acceptAds, "With --autoplay: take the ads the reward screens offer");
    cli.add_flag("--test-scene", testScene,
                 "Show the front end's test scene (lines, shapes, nine languages)");
    std::string consoleTab;
    // The tab name is optional, so a bare --console leaves consoleTab empty. The option pointer is
    // kept because only its count tells that case from the option being absent.
    auto* console = cli.add_option("--console", consoleTab,
                                   "Open the developer console at start, on window TAB (` or F12 toggles it)")
                        ->option_text("[TAB]")
                        ->expected(0, 1);

    // The desktop host's profile: try any language and currency without changing the system locale.
    std::string language, country;
    cli.add_option("--language", language, "Language the desktop host reports, e.g. pt")
        ->option_text("CODE")
        ->check(LetterCode(2, 3, "a 2- or 3-letter language code"));
    cli.add_option("--country", country, "Country the desktop host reports, e.g. br")
        ->option_text("CODE")
        ->check(LetterCode(2, 2, "a 2-letter country code"));

    std::string ads = "show";
    cli.add_option("--ads", ads, "How the desktop host answers ads: show (play, then close) or fail")
        ->option_text("show|fail")
        ->check(CLI::IsMember({"show", "fail"}));

    // A screen of the catalogue with its sample data, and named events for scripts.
    std::string screen, marker;
    cli.add_option("--screen", screen, "Show one screen with sample data; `list` prints the names")
        ->option_text("NAME");
    cli.add_option("--marker", marker, "Append a line per named event (frame N, ...) to FILE")
        ->option_text("FILE");
    bool checkScreens = false;
    cli.add_flag(
        "--check-screens", checkScreens,
        "Build every screen (or the --screen one) in all languages; report texts that do not fit and "
        "widgets that overlap");

    bool testBuild = false;
    cli.add_flag("--test", testBuild, "A tester's run: the settings show the developer screen");

    // A session a tester reports can be played again.
    std::string recordFile, replayFile;
    cli.add_option("--record", recordFile,
                   "Write this session's input, host answers and starting store to FILE (JSON lines); "
                   "the window steps 1/60 s at a time")
        ->option_text("FILE");
    cli.add_option("--replay", replayFile,
                   "Play a recorded session back headless; exits 3 unless it ends in the same saved "
                   "state and picture")
        ->option_text("FILE")
        ->check(CLI::ExistingFile)
        ->excludes("--record");
    std::string layout, texts;
    cli.add_option("--report-texts", texts,
                   "Append every text on screen at each screen_ready and board_ready and at exit, in "
                   "window pixels, to FILE (JSON lines)")
        ->option_text("FILE");
    cli.add_option(
           "--report-layout", layout,
           "Append where the lines and an open screen's buttons are, in window pixels, to FILE (JSON lines)")
        ->option_text("FILE");

    // Testing that nothing is lost: the process dies at that frame as a crash would.
    int killAtFrame = 0;
    // The empty group name hides this option from the help text.
    cli.add_option("--kill-at-frame", killAtFrame, "Die by SIGKILL after frame N (tests)")
        ->option_text("N")
        ->check(CLI::Range(1, 10000000))
        ->group("");

    int64_t monkeyEvents = 0;
    uint64_t monkeySeed = 1;
    // needs and excludes look up a name as soon as they are called and throw if it is unknown,
    // outside the try block below. --headless, --replay and --autoplay must therefore be added
    // before this point.
    auto* monkeyOption =
        cli.add_option("--monkey", monkeyEvents,
                       "With --headless: EVENTS of random input on every screen, checking the game's "
                       "invariants after each (a fresh data folder unless --data-dir)")
            ->option_text("EVENTS")
            ->check(CLI::Range(int64_t{1}, int64_t{1'000'000'000}))
            ->needs("--headless")
            ->excludes("--replay")
            ->excludes("--autoplay");
    cli.add_option("--seed", monkeySeed, "With --monkey: the seed of its input")->needs(monkeyOption);

    bool headlessDemo = false;
    cli.add_flag("--headless-demo", headlessDemo,
                 "Run a short scene without a window and print what happened");

    // The level tool never opens the player's data, so it runs before the data folder is touched.
    app::LevelsCommand levels(cli, argv[0]);
    levels.SetRender(&app::RenderLevelPicture);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version also arrive here as exceptions; exit prints their text and returns
        // 0 for them, and a non-zero code for real errors.
        return cli.exit(e);
    }
    if (levels.Selected()) return levels.Run();
    if (testBuild) game::DebugNode::SetTestBuild(true);
#ifdef CLEARWAY_HAVE_SDL
    platform::sdl::console::LogHistory::Install();  // the console's log list starts here
#endif
    // Here --screen only narrows the check to one screen, which is why the next block skips this
    // mode. Setting headless now is enough, as the window options are filled in much later. The
    // language is left as given, without the "en" default that showing a screen gets.
    if (checkScreens) {
        app::RegisterScreens();
        if (!screen.empty())
            if (auto err = app::CheckScreenName(screen)) {
                std::fprintf(stderr, "clearway: %s\n", err->c_str());
                return 2;
            }
        headless = true;
    }
    if (!screen.empty() && !checkScreens) {
        app::RegisterScreens();
        // Returns before any report file, data folder or lock is touched, so listing the names
        // works beside a running game.
        if (screen == "list") return app::PrintScreenList();
        if (auto err = app::CheckScreenName(screen)) {
            std::fprintf(stderr, "clearway: %s\n", err->c_str());
            return 2;
        }
        if (language.empty()) language = "en";  // the same picture on every machine
    }
    // The sinks are set up back to front, because each Open takes the next one as a plain pointer.
    // Declaring them in the same order means markerFile is destroyed after the reports that point
    // to it; keep that order when adding another sink.
    app::MarkerFile markerFile;
    if (!marker.empty())
        if (auto err = markerFile.Open(marker)) {
            std::fprintf(stderr, "clearway: %s\n", err->c_str());
            return 1;
        }
    // Marker lines pass the layout report, then the text report, then reach the marker file.
    engine::IMarkerSink* afterReports = marker.empty() ? nullptr : &markerFile;
    app::TextReport textReport;
    if (!texts.empty()) {
        if (auto err = textReport.Open(texts, afterReports)) {
            std::fprintf(stderr, "clearway: %s\n", err->c_str());
            return 1;
        }
        afterReports = &textReport;
    }
    app::LayoutReport layoutReport;
    if (!layout.empty()) {
        if (auto err = layoutReport.Open(layout, afterReports)) {
            std::fprintf(stderr, "clearway: %s\n", err->c_str());
            return 1;
        }
    } else if (textReport.IsOpen()) {
        // The text report depends on ready events that the layout report works out. With
        // --report-texts alone the layout report therefore still runs, passing events on without a
        // file of its own.
        layoutReport.EventsOnly(afterReports);
    }

    // An explicit "" is refused below rather than taken for the default; the monkey never plays on
    // the player's own progress unless told to.
    std::filesystem::path data = dataDirOption->count() > 0 ? std::filesystem::path(dataDir)
                                 : monkeyEvents > 0         ? app::FreshMonkeyDataDir(monkeySeed)
                                                            : app::DefaultDataDir();
    engine::Resources::SetRoot(assetsDir.empty() ? app::DefaultAssetsDir(argv[0])
                                                 : std::filesystem::path(assetsDir));
    // Applies to both choices of folder: --assets has so far only been shown to be an existing
    // directory, and the default has not been checked at all.
    if (auto err = app::CheckAssetsDir(engine::Resources::Root())) {
        std::fprintf(stderr, "clearway: %s\n", err->c_str());
        return 1;
    }
    // Runs in every mode that gets this far, since the log below goes into this folder even when
    // the store is kept in memory.
    if (auto err = app::PrepareDataDir(data)) {
        std::fprintf(stderr, "clearway: %s\n", err->c_str());
        return 1;
    }
    // Every run that opens the player's store holds the folder; screens and checks use memory.
    app::DataDirLock dataLock;
    // dataLock is declared above logFile and session, so it is destroyed after them and the folder
    // stays held while they finish.
    if (!replayFile.empty() || (screen.empty() && !checkScreens))
        if (auto err = dataLock.Acquire(data)) {
            std::fprintf(stderr, "%s\n", err->c_str());
            return 1;
        }
    // The log file first, so a damaged store is reported in it; the store before any GameData.
    game::LogToFile logFile(data);
    app::SessionLink session;
    if (!replayFile.empty()) {
        // A replay never touches the player's progress: it starts from the recorded store.
        game::PrefsStore::OpenInMemory();
        if (auto err = session.Replay(replayFile)) {
            std::fprintf(stderr, "clearway: %s\n", err->c_str());
            return 2;
        }
        const app::SessionStart& start = session.Played()->Start();
        // The tolerance absorbs rounding from writing the step as text, while a truly different
        // step is refused: 1/30 differs from 1/60 by about 0.017, far above 1e-9.
        if (std::abs(start.Step - 1.0 / 60.0) > 1e-9) {
            std::fprintf(stderr, "clearway: %s was recorded with steps of %g s; replays step 1/60 s\n",
                         replayFile.c_str(), start.Step);
            return 2;
        }
        // From here the recording overrules the command line: size, level, scene, language and
        // country given as options are replaced, so the run starts from the recorded conditions.
        // The frame count becomes the window's limit, which ends the replay.
        headless = true;
        width = session.Played()->Width();
        height = session.Played()->Height();
        frames = static_cast<int>(session.Played()->FramesToPlay());
        level = start.Level;
        testScene = start.TestScene;
        language = start.Language;
        country = start.Country;
        autoplay = 0;  // its taps are in the recording
    } else if (screen.empty() && !checkScreens) {
        game::PrefsStore::Open(data);
    } else {
        game::PrefsStore::OpenInMemory();  // sample data never touches the player's progress
    }
    // Uses the store chosen above but returns before a window exists, so it also works in a build
    // without SDL.
    if (headlessDemo) return app::RunHeadlessDemo();

#ifdef CLEARWAY_HAVE_SDL
    platform::sdl::AppOptions options;
    options.headless = headless;
    options.sound = sound;
    options.fullscreen = fullscreen;
    // A headless run with --screen and no --frames gets a limit of 30 frames, as nobody is there
    // to close it. An explicit --frames 5 stays 5, and a run with a visible window keeps frames as
    // it is.
    options.frames = frames == 0 && headless && !screen.empty() ? 30 : frames;
    options.screenshot = screenshot;
    options.width = width;
    options.height = height;
    // Recording needs the fixed step: the header written below states 1/60 s, and a replay refuses
    // any other value.
    options.fixedStep = !recordFile.empty();
    // The monkey builds every frame's draw list but rasterises only the last: the game's side of
    // drawing is what it tries, and the software rasterizer would take most of its time.
    options.drawOnlyLast = session.Replaying() || monkeyEvents > 0;
    platform::sdl::App window(options);
    if (auto err = window.Init()) {
        std::fprintf(stderr, "clearway: %s\n", err->c_str());
        return 1;
    }
    // After SDL's own handlers, which a replay's input would drop.
    app::QuitSignal quitSignal([&window, &session] {
        session.Interrupt();
        window.RequestQuit();
    });
    // Must follow Init, because the header stores the real drawable size rather than the requested
    // one. On a display with a scale of 2, a 540 x 960 window draws 1080 x 1920 pixels, and the
    // headless replay, whose width and height are pixels, then opens at 1080 x 1920.
    if (!recordFile.empty())
        if (auto err = session.Record(recordFile, {1.0 / 60.0, window.PixelWidth(), window.PixelHeight(),
                                                   level, testScene, language, country})) {
            std::fprintf(stderr, "clearway: %s\n", err->c_str());
            return 1;
        }
    // Scales by window size over pixel size: with 540 window units across 1080 pixels, x = 300
    // becomes 150. The view is read on each call, so a resize is followed, and max(..., 1) avoids
    // dividing by zero when the drawable has no size. The lambda refers to window, which is
    // destroyed before the reports, so it must not be called after main's body ends.
    layoutReport.ToWindow = [&window](engine::Vec2 p) {
        const auto& v = window.View();
        return engine::Vec2{p.x * static_cast<float>(v.windowW) / static_cast<float>(std::max(v.pixelW, 1)),
                            p.y * static_cast<float>(v.windowH) / static_cast<float>(std::max(v.pixelH, 1))};
    };
    textReport.ToWindow = layoutReport.ToWindow;
    // Looked up each time a report line is written, so the texts come from the window's latest
    // list and not from one held since start.
    textReport.List = [&window] { return &window.LastList(); };
    TarvoSDK::VynEditorMock::SetTimers(&engine::Timers::Main());
    // A host answering from another thread wakes an idle window loop.
    TarvoSDK::VynMessageRouter::SetPostListener([] { platform::sdl::App::Wake(); });
#if !defined(__ANDROID__)
    // A desktop has no host application: the desktop host answers the SDK's calls.
    // While its ad "plays", the overlay stands in for it; the legal pages are the game's own
    // files there, shown in the system browser.
    TarvoSDK::VynBridge::SetHost(session.Host(std::make_shared<app::LegalPagesHost>(
        app::MakeDesktopHost({data, language, country, ads == "fail"}), engine::Resources::Root() / "Legal",
        monkeyEvents > 0 ? app::LegalPagesHost::Opener([](const std::filesystem::path&) {
            // Under the monkey, opening a legal page does nothing and returns no Exit, so random
            // taps cannot launch the system browser over and over.
            return std::optional<app::LegalPagesHost::Exit>();
        })
                         : app::LegalPagesHost::Opener(app::LegalPagesHost::OpenWithSystem),
        &engine::Timers::Main())));
#endif
    // GameData::SetData reads the player's profile through the SDK's user service.
    app::ProfileLink profile;
    window.Console().Version = "clearway 0.1";
    if (console->count() > 0) window.Console().Open(consoleTab);
    int result = 0;
    // One branch runs, and the order decides when options are combined: --check-screens wins over
    // --test-scene and --screen, and those win over --monkey, whose events are then not played.
    // Within the second branch --test-scene wins over --screen.
    if (checkScreens) {
        result = app::CheckScreens(window, screen);
    } else if (testScene || !screen.empty()) {
        app::Runtime runtime;
        session.Attach(runtime);
        app::LinkConsole(window.Console(), runtime);
        if (testScene)
            app::BuildTestScene(engine::Scene::Main());
        else
            app::ShowScreen(screen, runtime);
        result = window.Run(
            [&](double dt, engine::input::InputQueue& input, engine::render::DrawList& list) {
                // The clock has not yet counted this frame, hence the + 1: after 41 frames the
                // session is told 42. It goes before Frame because a replay puts its recorded
                // input in the queue that Frame then reads.
                session.BeforeFrame(runtime.GetEngine().GetClock().FrameCount() + 1, input, list);
                runtime.Frame(dt, input, list);
                layoutReport.AfterStep();
            },
            [&] { return runtime.NextWake(); });
        // The main scene is global and outlives this block's runtime, so its objects are cleared
        // while the runtime they were shown with still exists.
        engine::Scene::Main().Clear();
    } else if (monkeyEvents > 0) {
        // The monkey gets the head of the sink chain. The layout report passes its lines on, so
        // choosing it first still lets them reach the marker file; the marker file is used
        // directly when there is no layout report.
        app::Monkey monkey(monkeyEvents, monkeySeed,
                           !layout.empty()   ? static_cast<engine::IMarkerSink*>(&layoutReport)
                           : !marker.empty() ? static_cast<engine::IMarkerSink*>(&markerFile)
                                             : nullptr);
        app::PlayRunOptions play;
        play.Session = &session;
        play.AfterStep = [&] {
            layoutReport.AfterStep();
            monkey.AfterStep();
        };
        // These callbacks hold monkey by reference, which works because RunPlay returns before the
        // block ends. Here the monkey can add its input before the step, and AfterStep lets it
        // check the outcome once the layout report has seen the frame.
        play.BeforeFrame = [&](engine::input::InputQueue& input, engine::render::DrawList& list) {
            monkey.BeforeFrame(input, list);
        };
        result = app::RunPlay(window, play);
        // A non-zero code from the monkey replaces whatever RunPlay returned, so a broken
        // invariant decides the exit code. Finish is also told whether a signal ended the run
        // early.
        if (int code = monkey.Finish(app::QuitSignal::Received()); code != 0) result = code;
    } else {
        // The options are filled by position, so this list must follow the field order of
        // PlayRunOptions; a field added in the middle there would shift every value after it.
        result = app::RunPlay(window, {level,
                                       autoplay,
                                       noDraw,
                                       loseFirst,
                                       acceptAds,
                                       game::challenge::Parse(challengeDay),
                                       &session,
                                       clumsy,
                                       [&, frame = 0]() mutable {
                                           layoutReport.AfterStep();
                                           // The counter belongs to the lambda and only moves when
                                           // the option is set: with 3, the third call raises the
                                           // signal, after that frame's layout report. SIGKILL
                                           // cannot be caught, so no destructor or final flush
                                           // runs, just as in a crash.
                                           if (killAtFrame > 0 && ++frame == killAtFrame) std::raise(SIGKILL);
                                       },
                                       {}});
    }
    // Unlike the monkey's code, this one does not replace an earlier failure: a result of 1 stays
    // 1 even if the replay also ends differently. It needs the final picture, so it runs while the
    // window still exists.
    if (int code = session.Finish(window.LastList()); code != 0 && result == 0) result = code;
    // Reads the last list through window as well, so it must stay before the return. Without
    // --report-texts it writes nothing.
    textReport.Exit();
    if (app::QuitSignal::Received()) game::PrefsStore::Flush();  // stopped from outside: keep it all
    // Cleared before the window is destroyed, so that a late answer from another thread does not
    // try to wake an event loop that is gone.
    TarvoSDK::VynMessageRouter::SetPostListener(nullptr);
    return result;
#else
    (void)console, (void)ads;
    (void)headless, (void)sound, (void)fullscreen, (void)frames, (void)width, (void)height, (void)level,
        (void)testScene, (void)autoplay, (void)noDraw, (void)loseFirst, (void)acceptAds, (void)challengeDay,
        (void)checkScreens;
    // In a build without SDL the level tool, the screen list and the headless demo still work, as
    // they return earlier; any other run ends here with 1.
    std::fprintf(stderr, "clearway: built without the SDL2 front end\n");
    return 1;
#endif
}
