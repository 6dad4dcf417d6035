// The browser build's checks, run under node: the same boards, the same autoplayed levels and
// the same number texts as the desktop build gives.
//   clearway_tool.js dump FIRST LAST     boards as `clearway levels dump --level FIRST-LAST`
//   clearway_tool.js autoplay N          levels as `clearway --headless --autoplay N`
//   clearway_tool.js numbers             the number-text table
//   clearway_tool.js boards N            N of the largest boards built: median and worst ms
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/PlayShell.h"
#include "app/Runtime.h"
#include "engine/core/Random.h"
#include "engine/render/DrawList.h"
#include "engine/resources/Resources.h"
#include "game/board/LineGenerator.h"
#include "game/leveltool/LevelTool.h"
#include "game/play/PlayHud.h"
#include "game/play/PlayScene.h"
#include "game/save/PrefsStore.h"
#include "game/sdk/core/VynBridge.h"
#include "game/sdk/core/VynEditorMock.h"
#include "platform/web/GrowingBoard.h"
#include "tests/engine/core/FloatTextCases.h"

namespace {

int Dump(int first, int last) {
    for (int level = first; level <= last; ++level) {
        // A fresh builder per board, as each of the desktop tool's workers starts one.
        engine::Random random(0);
        game::LineGenerator board(random);
        game::LevelContext context;
        context.PassCount = level;
        board.Context = context;
        board.StartLine();
        std::printf("%s\n", game::DumpBoardJson(board).c_str());
    }
    return 0;
}

int Autoplay(int levels, const char* language, const char* country) {
    TarvoSDK::VynEditorMock::SetTimers(&engine::Timers::Main());
    TarvoSDK::VynBridge::SetHost(app::MakeDesktopHost({"", language, country, false}));
    app::ProfileLink profile;
    app::Runtime runtime;
    runtime.ClearColor = game::kPlayBackground;
    app::PlayShell shell;
    auto shellInUse = game::PlayHud::UseShell(&shell);
    auto setup =
        std::make_unique<app::GameSetup>(engine::Scene::Main(), app::GameSetup::Options{0, {}, true});
    auto autoplay = app::MakeAutoPlayer(levels, false, false, false);
    runtime.BeforeInput = [&](engine::input::InputQueue& queue) { autoplay->BeforeInput(queue); };
    setup->StartLevel();
    engine::input::InputQueue input;
    engine::render::DrawList list;
    list.Width = 540, list.Height = 960;
    // The headless window's steps: 1/60 s each, the frame's cost not measured here.
    for (long frame = 0; !autoplay->Done() && frame < 60L * 60 * 60; ++frame) {
        list.Clear();
        runtime.Frame(1.0 / 60.0, input, list);
        input.Clear();
        setup->AfterFrame();
        autoplay->AfterFrame(0);
    }
    const bool failed = autoplay->Error().has_value() || !autoplay->Done();
    if (autoplay->Error())
        std::fprintf(stderr, "clearway: autoplay failed: %s\n", autoplay->Error()->c_str());
    setup.reset();
    TarvoSDK::VynBridge::SetHost(nullptr);
    return failed ? 1 : 0;
}

int Numbers() {
    const int failures =
        floattext_cases::Check([](const std::string& what) { std::printf("FAIL %s\n", what.c_str()); });
    std::printf("%s\n", failures == 0 ? "number texts: all as the desktop build" : "number texts differ");
    return failures == 0 ? 0 : 1;
}

int Boards(int count) {
    if (count < 1) return 2;
    std::vector<double> ms = platform::web::BuildLargestBoards(count);
    std::sort(ms.begin(), ms.end());
    std::printf("34x34 boards: %d built, median %.3f ms, worst %.3f ms\n", count, ms[ms.size() / 2],
                ms.back());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Resources::SetRoot("/assets");
    game::PrefsStore::OpenInMemory();  // never a player's progress
    if (argc == 4 && std::strcmp(argv[1], "dump") == 0) return Dump(std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc >= 3 && std::strcmp(argv[1], "autoplay") == 0)
        return Autoplay(std::atoi(argv[2]), argc > 3 ? argv[3] : "en", argc > 4 ? argv[4] : "us");
    if (argc == 2 && std::strcmp(argv[1], "numbers") == 0) return Numbers();
    if (argc == 3 && std::strcmp(argv[1], "boards") == 0) return Boards(std::atoi(argv[2]));
    std::fprintf(
        stderr, "usage: clearway_tool.js dump FIRST LAST | autoplay N [LANG COUNTRY] | numbers | boards N\n");
    return 2;
}
