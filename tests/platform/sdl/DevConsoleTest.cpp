// The developer console in a headless window: the toggle gestures, what it keeps from the game,
// its picture over the frame, and the settings the app hands it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "game/economy/GameData.h"
#include "game/save/PrefsStore.h"
#include "platform/sdl/App.h"

using platform::sdl::App;
using platform::sdl::AppOptions;
using platform::sdl::console::LogHistory;

namespace {

// Gives each test an empty in-memory save and helpers that push SDL events by hand. Pushed events
// wait in SDL's queue until the next Run, so a test initialises the App, pushes, runs, and then
// looks at the console.
class DevConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::PrefsStore::OpenInMemory();
        game::GameData::Reset();
    }
    void TearDown() override { game::GameData::Reset(); }

    // Runs the app's frames over a plain scene; returns what the game saw of the input.
    static engine::input::InputQueue Run(App& app) {
        engine::input::InputQueue seen;
        app.Run([&](double, engine::input::InputQueue& in, engine::render::DrawList& list) {
            list.ClearColor = engine::Color{0.1f, 0.2f, 0.3f, 1};
            // Copies each event the frame callback is handed, so the result holds what got past
            // the console over all frames of the run.
            for (const auto& e : in.events) seen.Push(e);
        });
        return seen;
    }
    // Sends the events in the order a real key press gives them: key down, the text it typed if
    // there is any, key up.
    static void PushKey(SDL_Scancode code, SDL_Keycode sym, const char* text = nullptr) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
        if (text) {
            SDL_Event t{};
            t.type = SDL_TEXTINPUT;
            // The event holds a fixed array; this cuts longer text to fit and keeps the
            // terminator.
            SDL_strlcpy(t.text.text, text, sizeof t.text.text);
            SDL_PushEvent(&t);
        }
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
    }
    // The fingers share one touch device and get the ids 10, 11, 12 and so on, so a later call
    // with the same count and SDL_FINGERUP lifts the same fingers. Positions are fractions of the
    // window: three fingers lie at x 0.5, 0.55 and 0.6.
    static void PushFingers(int count, Uint32 type) {
        for (int i = 0; i < count; ++i) {
            SDL_Event e{};
            e.type = type;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = 10 + i;
            e.tfinger.x = 0.5f + 0.05f * static_cast<float>(i);
            e.tfinger.y = 0.9f;
            SDL_PushEvent(&e);
        }
    }
    static AppOptions Options(int frames, std::filesystem::path shot = {}) {
        AppOptions o;
        o.headless = true;
        o.width = 540;
        o.height = 960;
        o.frames = frames;
        o.screenshot = std::move(shot);
        return o;
    }
};

// One App goes through all the gestures, so each step starts from the console state the step
// before left.
TEST_F(DevConsoleTest, KeysAndThreeFingersToggleItAndTheGameNeverSeesThem) {
    App app(Options(2));
    ASSERT_EQ(app.Init(), std::nullopt);
    Run(app);
    EXPECT_FALSE(app.Console().IsOpen());
    EXPECT_FALSE(app.Console().Started());  // closed, it never started Dear ImGui

    PushKey(SDL_SCANCODE_F12, SDLK_F12);
    auto seen = Run(app);
    EXPECT_TRUE(app.Console().IsOpen());
    EXPECT_TRUE(app.Console().Started());
    EXPECT_EQ(seen.Count<engine::input::KeyEvent>(), 0u);

    // This key also types a character, so both the key and its text have to be kept from the game.
    PushKey(SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, "`");
    seen = Run(app);
    EXPECT_FALSE(app.Console().IsOpen());
    EXPECT_EQ(seen.Count<engine::input::TextEvent>(), 0u);  // the backquote typed nothing anywhere

    // Three fingers open it only in test mode; the fingers still reach the game otherwise.
    PushFingers(3, SDL_FINGERDOWN);
    PushFingers(3, SDL_FINGERUP);
    seen = Run(app);
    EXPECT_FALSE(app.Console().IsOpen());
    EXPECT_GT(seen.Count<engine::input::PointerEvent>(), 0u);
    // The setting is a function that reads this variable by reference, so changing the variable
    // later is enough to switch the mode.
    bool testMode = false;
    app.Console().Settings.TestMode = [&testMode] { return testMode; };
    PushFingers(3, SDL_FINGERDOWN);
    PushFingers(3, SDL_FINGERUP);
    Run(app);
    EXPECT_FALSE(app.Console().IsOpen()) << "not a tester's run";
    testMode = true;
    PushFingers(3, SDL_FINGERDOWN);
    PushFingers(3, SDL_FINGERUP);
    Run(app);
    EXPECT_TRUE(app.Console().IsOpen());

    // Esc closes the console instead of leaving the game.
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    seen = Run(app);
    EXPECT_FALSE(app.Console().IsOpen());
    // The key-up may pass through to the game, the key-down may not.
    seen.Each<engine::input::KeyEvent>([](const auto& key) { EXPECT_FALSE(key.down); });
}

// Saves the same scene with the console closed and open, then compares the two pictures pixel by
// pixel.
TEST_F(DevConsoleTest, OpenItDrawsOverTheFrameEvenAfterATextureLossAndKeepsEveryLogEntry) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto closedShot = dir / ("clearway_console_closed_" + std::to_string(::getpid()) + ".png");
    const auto openShot = dir / ("clearway_console_open_" + std::to_string(::getpid()) + ".png");
    // The history is shared by the whole process and may already hold entries, so only the growth
    // is checked.
    const size_t before = LogHistory::Instance().Total();
    {
        // Each App has its own block, so the first is gone before the second is set up.
        App app(Options(3, closedShot));
        ASSERT_EQ(app.Init(), std::nullopt);
        // Logged while the console is closed, and still counted.
        engine::log::Warn("console test line");
        EXPECT_EQ(LogHistory::Instance().Total(), before + 1);
        Run(app);
    }
    {
        App app(Options(3, openShot));
        ASSERT_EQ(app.Init(), std::nullopt);
        app.Console().Open();
        Run(app);
        // The renderer lost its textures: the console uploads its font again and still shows.
        SDL_Event reset{};
        reset.type = SDL_RENDER_TARGETS_RESET;
        SDL_PushEvent(&reset);
        Run(app);
    }
    SDL_Surface* closed = IMG_Load(closedShot.string().c_str());
    SDL_Surface* open = IMG_Load(openShot.string().c_str());
    ASSERT_TRUE(closed && open) << IMG_GetError();
    // Brings both pictures to four bytes a pixel in the order red, green, blue, alpha, whatever
    // format the files loaded as. The comparison below leaves out the alpha.
    SDL_Surface* a = SDL_ConvertSurfaceFormat(closed, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(open, SDL_PIXELFORMAT_RGBA32, 0);
    int changed = 0, plain = 0;
    for (int y = 0; y < a->h; ++y) {
        // Rows are pitch bytes apart, which can be more than the width times four.
        const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            const bool same =
                ra[x * 4] == rb[x * 4] && ra[x * 4 + 1] == rb[x * 4 + 1] && ra[x * 4 + 2] == rb[x * 4 + 2];
            changed += !same;
            plain += same && y > a->h * 3 / 4;  // the lower quarter stays the game's
        }
    }
    EXPECT_GT(changed, a->w * a->h / 3);  // a window over most of the upper part
    // Every pixel below the three-quarter line must be unchanged. In a picture 960 high that line
    // is 720, and y > 720 leaves rows 721 to 959, which is 960 - 720 - 1 = 239 rows.
    EXPECT_EQ(plain, a->w * (a->h - a->h * 3 / 4 - 1));
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    SDL_FreeSurface(closed);
    SDL_FreeSurface(open);
    std::filesystem::remove(closedShot);
    std::filesystem::remove(openShot);
}

}  // namespace
