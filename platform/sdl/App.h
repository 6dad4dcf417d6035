#pragma once
// The front end's frame loop: owns the window (or an off-screen surface when headless), the
// renderer, fonts, sound and device services, and calls the frame step once per frame.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/InputEvents.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/Input.h"
#include "platform/sdl/console/DevConsole.h"

namespace platform::sdl {

class Audio;
class Device;
class FontLibrary;
class Renderer;

struct AppOptions {
    int width = 540;  // window size in points; the off-screen surface's size in pixels
    int height = 960;
    bool headless = false;  // software renderer on an RGB888 surface, dummy video and audio
    bool sound = false;     // a headless run opens the sound device only when this asks for it
    bool fullscreen = false;
    int frames = 0;  // stop after this many frames (0: run until closed); fixed 1/60 s steps
    // Window: fixed 1/60 s steps that catch up with real time (recording), instead of steps
    // as long as the time since the last one.
    bool fixedStep = false;
    // Headless with a frame count: draw only the last frame (a replay).
    bool drawOnlyLast = false;
    // Window: when the game is idle, draw nothing and wait for input or its next wake.
    bool sleepWhenIdle = true;
    std::filesystem::path screenshot;  // saved from the last frame when set
    std::string title = "Clearway";
};

class App {
public:
    using FrameFn = std::function<void(double dt, engine::input::InputQueue&, engine::render::DrawList&)>;
    // Real seconds until the game needs its next frame (engine::Engine::NextWake).
    using WakeFn = std::function<double()>;

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens everything; returns an error text when the game cannot show anything.
    std::optional<std::string> Init();
    // Runs until the window closes, a frame asks to quit, or the frame count is reached.
    // Returns 0, or 1 when the screenshot could not be written.
    // Without a wake query every frame is stepped and drawn.
    int Run(const FrameFn& frame, const WakeFn& wake = {});
    // Frames stepped and frames drawn so far (the idle figures).
    uint64_t FramesStepped() const { return _stepped; }
    uint64_t FramesDrawn() const { return _drawn; }
    // What the last frame stepped drew.
    const engine::render::DrawList& LastList() const { return _list; }
    // Any thread: ends the loop, waking it if it sleeps.
    void RequestQuit();
    // Any thread: an idle loop steps a frame now (a host answer arrived).
    static void Wake();

    // Longest step the game sees after a stall, so a pause does not fast-forward it.
    static constexpr double kMaxStep = 0.1;
    static double ClampStep(double dt) { return dt < 0 ? 0 : dt > kMaxStep ? kMaxStep : dt; }

    bool SaveScreenshot(const std::filesystem::path& file);
    FontLibrary& Fonts() { return *_fonts; }
    Audio* Sound() { return _audio.get(); }  // null in a headless run without sound
    Renderer& Drawer() { return *_drawer; }
    SDL_Renderer* RendererHandle() { return _renderer; }
    // The developer console (after Init); the app tells it about the game.
    console::DevConsole& Console() { return *_console; }
    const ViewMapping& View() const { return _view; }
    // Drawable size in pixels.
    int PixelWidth() const { return _view.pixelW; }
    int PixelHeight() const { return _view.pixelH; }

private:
    void UpdateView();
    // One window event: the view, the caches, the input queue.
    void HandleEvent(const SDL_Event& e);
    int RunFixedFrames(const FrameFn& frame);
    // Draws the list (with the device's shake) and presents it.
    void DrawFrame();

    AppOptions _options;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _sdlStarted = false, _ttfStarted = false, _imgStarted = false;
    bool _vsync = false;
    std::atomic<bool> _quit = false;
    ViewMapping _view;
    Input _input;
    engine::input::InputQueue _queue;
    engine::render::DrawList _list;
    engine::render::DrawList _shown;  // the picture on screen, to skip drawing it again
    bool _redraw = true;              // exposed, resized or lost: draw the next frame whatever it is
    uint64_t _stepped = 0, _drawn = 0;
    // Counted runs: the last frame drawn was an empty list of this colour (the screen is just it).
    std::optional<engine::Color> _shownEmpty;
    std::unique_ptr<FontLibrary> _fonts;
    std::unique_ptr<Renderer> _drawer;
    std::unique_ptr<Audio> _audio;
    std::unique_ptr<Device> _device;
    console::Quality _quality;
    std::unique_ptr<console::DevConsole> _console;
};

}  // namespace platform::sdl
