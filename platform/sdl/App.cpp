#include "platform/sdl/App.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Log.h"
#include "engine/platform/Marker.h"
#include "engine/platform/Services.h"
#include "platform/sdl/Audio.h"
#include "platform/sdl/Device.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Renderer.h"

namespace platform::sdl {

namespace {
std::string NoDisplay(std::string_view why) {
    return fmt::format("no display found ({}); run with --headless to play without a window", why);
}

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency();
}
}  // namespace

App::App(AppOptions options) : _options(std::move(options)) {}

App::~App() {
    engine::SetAudio(nullptr);
    engine::SetDevice(nullptr);
    _console.reset();
    _drawer.reset();
    _fonts.reset();
    _audio.reset();
    _device.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    if (_window) SDL_DestroyWindow(_window);
    if (_imgStarted) IMG_Quit();
    if (_ttfStarted) TTF_Quit();
    _input.ClosePads();
    if (_sdlStarted) SDL_Quit();
}

std::optional<std::string> App::Init() {
    if (_options.headless) {
        // No display and no sound card needed; the environment may still pick a driver.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    } else if (!SDL_getenv("SDL_VIDEODRIVER") && SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        SDL_setenv("SDL_VIDEODRIVER", "x11", 0);  // SDL tries Wayland first otherwise
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        if (!_options.headless) return NoDisplay(SDL_GetError());
        return fmt::format("cannot start SDL: {}", SDL_GetError());
    }
    _sdlStarted = true;
    // Without a display SDL falls back to drivers that show nothing: a window there would run
    // unseen.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!_options.headless && (driver == "dummy" || driver == "offscreen" || driver == "evdev"))
        return NoDisplay(fmt::format("only the \"{}\" video driver is available", driver));
    if (TTF_Init() != 0) return fmt::format("cannot start SDL_ttf: {}", TTF_GetError());
    _ttfStarted = true;
    IMG_Init(IMG_INIT_PNG);
    _imgStarted = true;

    int w = std::max(_options.width, 64), h = std::max(_options.height, 64);
    if (_options.headless) {
        // RGB888: the software renderer keeps alpha below 255 on ARGB, which makes PNGs see-through.
        _surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        if (!_surface) return fmt::format("cannot make the off-screen surface: {}", SDL_GetError());
        _renderer = SDL_CreateSoftwareRenderer(_surface);
        if (!_renderer) return fmt::format("cannot make the software renderer: {}", SDL_GetError());
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                   h, flags);
        if (!_window) return fmt::format("cannot open the window: {}", SDL_GetError());
        _renderer = SDL_CreateRenderer(
            _window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        if (!_renderer) return fmt::format("cannot make a renderer: {}", SDL_GetError());
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(_renderer, &info) == 0) {
            _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            engine::log::Info(fmt::format("renderer {}{}", info.name, _vsync ? " with vsync" : ""));
        }
        SDL_StartTextInput();
        _input.OpenPads();
    }
    UpdateView();

    _fonts = std::make_unique<FontLibrary>();
    _drawer = std::make_unique<Renderer>(_renderer, *_fonts);
    // A window keeps its last picture and redraws only what changed; headless runs draw whole.
    _drawer->SetRetained(!_options.headless);
    // Opening even the dummy sound device, and closing it at exit, costs a headless run ~50 ms.
    if (!_options.headless || _options.sound) _audio = std::make_unique<Audio>();
    _device = std::make_unique<Device>(
        [this] {
            return engine::Vec2{static_cast<float>(_view.pixelW), static_cast<float>(_view.pixelH)};
        },
        [] { return Seconds(); });
    engine::SetAudio(_audio.get());  // null: the engine's silent default
    engine::SetDevice(_device.get());
    _quality.Vsync = _vsync;
    _console = std::make_unique<console::DevConsole>(_renderer, _window, _quality);
    _console->Caches = [this] { return _drawer->CacheCounts(); };
    _console->SafeArea = [this] {
        engine::Rect r = _device->SafeArea();
        return SDL_Rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                        static_cast<int>(r.h)};
    };
    return std::nullopt;
}

void App::UpdateView() {
    if (_window) {
        SDL_GetWindowSize(_window, &_view.windowW, &_view.windowH);
        SDL_GetRendererOutputSize(_renderer, &_view.pixelW, &_view.pixelH);
    } else {
        _view.windowW = _view.pixelW = _surface->w;
        _view.windowH = _view.pixelH = _surface->h;
    }
}

bool App::SaveScreenshot(const std::filesystem::path& file) {
    SDL_Surface* shot = nullptr;
    if (_surface) {
        shot = _surface;
    } else {
        shot = SDL_CreateRGBSurfaceWithFormat(0, _view.pixelW, _view.pixelH, 32, SDL_PIXELFORMAT_RGB888);
        if (shot && SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels,
                                         shot->pitch) != 0) {
            SDL_FreeSurface(shot);
            shot = nullptr;
        }
    }
    bool ok = shot && IMG_SavePNG(shot, file.string().c_str()) == 0;
    if (!ok)
        engine::log::Error(fmt::format("cannot write the screenshot {}: {}", file.string(), SDL_GetError()));
    if (shot && shot != _surface) SDL_FreeSurface(shot);
    return ok;
}

void App::RequestQuit() {
    _quit = true;
    Wake();
}

void App::Wake() {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}

void App::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_USEREVENT) _redraw = true;  // woken from another thread: step a frame
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
         e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)) {
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateView();
        _redraw = true;
    }
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
        _drawer->InvalidateCaches();
        _console->InvalidateTextures();
        _redraw = true;
    }
    if (_console->HandleEvent(e, _view)) {  // the console's gestures and its windows
        _redraw = true;
        return;
    }
    _input.Translate(e, _view, _queue);
}

void App::DrawFrame() {
    engine::Vec2 shake = _device->ShakeOffset();
    if (shake.x != 0 || shake.y != 0) {
        SDL_Rect vp{static_cast<int>(shake.x), static_cast<int>(shake.y), _view.pixelW, _view.pixelH};
        SDL_RenderSetViewport(_renderer, &vp);
    } else {
        SDL_RenderSetViewport(_renderer, nullptr);
    }
    _drawer->Draw(_list);
    _console->Draw(_view);
    ++_drawn;
}

int App::RunFixedFrames(const FrameFn& frame) {
    // Headless and counted runs: every frame stepped and drawn, 1/60 s each, as fast as it goes.
    constexpr double kFrame = 1.0 / 60.0;
    double previousStart = Seconds();
    int result = 0;
    for (int n = 0; !_quit && (_options.frames <= 0 || n < _options.frames); ++n) {
        const double frameStart = Seconds();
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
        _list.Clear();
        _list.Width = _view.pixelW;
        _list.Height = _view.pixelH;
        frame(kFrame, _queue, _list);
        ++_stepped;
        bool quit = _queue.quitRequested;
        _queue.Clear();
        bool lastFrame = quit || _quit || (_options.frames > 0 && n + 1 >= _options.frames);
        // An empty list over a screen that shows only its colour already (autoplay without
        // drawing, between its sampled frames) would clear the window to the same picture.
        const bool same = _list.Items().empty() && _shownEmpty == _list.ClearColor && !_console->IsOpen();
        if ((!_options.drawOnlyLast || lastFrame) && !(same && !lastFrame)) {
            DrawFrame();
            _shownEmpty.reset();
            if (_list.Items().empty() && !_console->IsOpen()) _shownEmpty = _list.ClearColor;
        } else if (same) {
            _drawer->SkipFrame();
        }
        if (lastFrame && !_options.screenshot.empty() && !SaveScreenshot(_options.screenshot)) result = 1;
        if (_window) SDL_RenderPresent(_renderer);
        // Frame n is on screen (or in the screenshot) once its line is in the marker file.
        engine::Mark("frame", n + 1);
        const auto& stats = _drawer->GetStats();
        _console->RecordFrame({frameStart - previousStart, Seconds() - frameStart, _list.Items().size(),
                               stats.triangles, _drawer->CachedTextures(), stats.groupsDrawn,
                               stats.groupsReused});
        previousStart = frameStart;
        if (quit) break;
    }
    return result;
}

int App::Run(const FrameFn& frame, const WakeFn& wake) {
    if (_options.headless || _options.frames > 0) return RunFixedFrames(frame);
    engine::FramePacer pacer(
        {1.0 / 60.0, _options.fixedStep, kMaxStep, _options.sleepWhenIdle && wake != nullptr});
    pacer.Start(Seconds());
    double previousDraw = Seconds();
    engine::input::InputQueue catchUp;
    while (!_quit) {
        // Wait: the rest of the frame slot when busy; for input or the next wake when idle.
        // The frame cap (60 fps unless the console changed it; 0: none) while busy.
        pacer.SetSlot(_quality.FrameCap > 0 ? 1.0 / _quality.FrameCap : 0.0);
        engine::FramePacer::Wait wait = pacer.NextWait(Seconds());
        SDL_Event e;
        if (wait.ForInput && wait.Seconds > 0) {
            // Rounded up, so the wake is due when the wait ends.
            int ms = wait.Seconds == engine::FramePacer::kNever
                         ? -1
                         : static_cast<int>(std::min(std::ceil(wait.Seconds * 1000.0), 3.6e6));
            if (ms < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, ms)) HandleEvent(e);
        } else if (wait.Seconds > 0) {
            // The rest of the frame slot, never less: fixed steps would run ahead of real time.
            SDL_Delay(static_cast<Uint32>(std::ceil(wait.Seconds * 1000.0)));
        }
        while (SDL_PollEvent(&e)) HandleEvent(e);

        const bool input = !_queue.Empty() || _queue.quitRequested || _redraw;
        engine::FramePacer::Steps steps = pacer.Take(Seconds(), input);
        if (steps.Count == 0) continue;  // woken by an event the game does not take
        for (int i = 0; i < steps.Count; ++i) {
            // Catch-up steps see no input: it belongs to the frame that is drawn.
            const bool last = i + 1 == steps.Count;
            _list.Clear();
            _list.Width = _view.pixelW;
            _list.Height = _view.pixelH;
            catchUp.Clear();
            frame(steps.Dt, last ? _queue : catchUp, _list);
            ++_stepped;
            if (catchUp.quitRequested) _queue.quitRequested = true;
        }
        bool quit = _queue.quitRequested;
        _queue.Clear();

        engine::Vec2 shake = _device->ShakeOffset();
        const bool shaking = shake.x != 0 || shake.y != 0;
        // An open console draws its own windows every frame.
        // A change off the window or under an opaque screen shows nothing.
        const bool changed =
            _redraw || shaking || _console->IsOpen() || (!(_list == _shown) && !_drawer->ShowsSame(_list));
        if (changed) {
            const double drawStart = Seconds();
            DrawFrame();
            SDL_RenderPresent(_renderer);
            _shown = _list;
            _redraw = false;
            // Drawn frame n is on screen once its line is in the marker file.
            engine::Mark("frame", static_cast<int64_t>(_drawn));
            const auto& stats = _drawer->GetStats();
            _console->RecordFrame({drawStart - previousDraw, Seconds() - drawStart, _list.Items().size(),
                                   stats.triangles, _drawer->CachedTextures(), stats.groupsDrawn,
                                   stats.groupsReused});
            previousDraw = drawStart;
        }
        if (quit || _quit) {
            // The picture asked for is the last frame, read before it is presented again.
            if (_options.screenshot.empty()) return 0;
            DrawFrame();
            return SaveScreenshot(_options.screenshot) ? 0 : 1;
        }
        pacer.Done(wake ? wake() : 0.0, changed);
    }
    return 0;
}

}  // namespace platform::sdl
