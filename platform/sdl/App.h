#pragma once
// The front end's frame loop: owns the window (or an off-screen surface when headless), the
// renderer, fonts, sound and device services, and calls the frame step once per frame.
#include <SDL.h>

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
    std::filesystem::path screenshot;  // saved from the last frame when set
    std::string title = "Clearway";
};

class App {
public:
    using FrameFn = std::function<void(double dt, engine::input::InputQueue&, engine::render::DrawList&)>;

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens everything; returns an error text when the game cannot show anything.
    std::optional<std::string> Init();
    // Runs until the window closes, a frame asks to quit, or the frame count is reached.
    // Returns 0, or 1 when the screenshot could not be written.
    int Run(const FrameFn& frame);
    void RequestQuit() { _quit = true; }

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

    AppOptions _options;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _sdlStarted = false, _ttfStarted = false, _imgStarted = false;
    bool _vsync = false;
    bool _quit = false;
    ViewMapping _view;
    Input _input;
    engine::input::InputQueue _queue;
    engine::render::DrawList _list;
    std::unique_ptr<FontLibrary> _fonts;
    std::unique_ptr<Renderer> _drawer;
    std::unique_ptr<Audio> _audio;
    std::unique_ptr<Device> _device;
    console::Quality _quality;
    std::unique_ptr<console::DevConsole> _console;
};

}  // namespace platform::sdl
