/*
 * Renders one level's board to a picture by running the play scene in a headless window for a
 * fixed number of frames. The argument is settled first, as a level number or as the text of a
 * level file; the frame callback then starts the board once the scene has run a little. Failures
 * print to stderr and return 1.
 */
#include "app/LevelPicture.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/economy/GameData.h"
#include "game/play/LineGeneratorScene.h"
#include "game/play/PlayScene.h"
#ifdef CLEARWAY_HAVE_SDL
#include "platform/sdl/App.h"
#endif

namespace app {

int RenderLevelPicture(const std::string& levelOrFile, const std::string& out, int width, int height) {
    int level = 0;
    auto [p, ec] = std::from_chars(levelOrFile.data(), levelOrFile.data() + levelOrFile.size(), level);
    // The whole argument has to be digits to count as a level: "12" is level 12, while "12.json"
    // stops at the dot and is read as a file.
    const bool isNumber = ec == std::errc() && p == levelOrFile.data() + levelOrFile.size();
    std::string text;
    if (isNumber) {
        if (level < 1) {
            std::fprintf(stderr, "clearway levels render: --level must be 1 or more\n");
            return 1;
        }
    } else {
        std::ifstream in(levelOrFile, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "clearway levels render: cannot read %s\n", levelOrFile.c_str());
            return 1;
        }
        std::ostringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
#ifdef CLEARWAY_HAVE_SDL
    platform::sdl::AppOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    // Two frames to lay the canvases out, the build, then the grow (1.5 s) and a margin.
    constexpr int kBuildFrame = 2;
    options.frames = kBuildFrame + 100;
    options.screenshot = out;
    platform::sdl::App window(options);
    if (auto err = window.Init()) {
        std::fprintf(stderr, "clearway levels render: %s\n", err->c_str());
        return 1;
    }
    Runtime runtime;
    runtime.ClearColor = game::kPlayBackground;
    engine::Scene& scene = engine::Scene::Main();
    game::PlayScene play = game::BuildPlayScene(scene);
    if (isNumber) game::GameData::Get().PassCount = level;
    int frame = 0;
    bool failed = false;
    int result = window.Run([&](double dt, engine::input::InputQueue& input, engine::render::DrawList& list) {
        // The counter is compared before it goes up, so frames 0 and 1 only run the scene and the
        // board starts in the third call, ahead of that frame's update.
        if (frame++ == kBuildFrame) {
            if (isNumber) {
                play.Board->StartLine();
            } else if (!play.Board->StartLineFromConfigText(text)) {
                failed = true;
                input.quitRequested = true;
            }
        }
        runtime.Frame(dt, input, list);
    });
    // The main scene is not owned by this function, so it is emptied while the runtime and window
    // still exist.
    scene.Clear();
    if (failed) {
        std::fprintf(stderr, "clearway levels render: %s is not a playable level file\n",
                     levelOrFile.c_str());
        return 1;
    }
    return result;
#else
    (void)out, (void)width, (void)height;
    std::fprintf(stderr, "clearway levels render: built without the SDL2 front end\n");
    return 1;
#endif
}

}  // namespace app
