#pragma once
// The developer console: an overlay with the log and information windows (system, screen,
// graphics, input, memory, quality, time, settings). Toggled by the backquote key or F12, and by
// a three-finger tap in test mode. While closed it only records frame times and the last events;
// Dear ImGui starts the first time it opens.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/Input.h"
#include "platform/sdl/MemoryCounts.h"
#include "platform/sdl/console/LogHistory.h"

namespace platform::sdl::console {

class ImGuiRenderer;

// What one frame cost and drew, from the front end's loop.
struct FrameStats {
    double Interval = 0;  // seconds since the previous frame started
    double Work = 0;      // seconds spent stepping and drawing it
    size_t DrawItems = 0;
    size_t Triangles = 0;
    size_t CachedTextures = 0;
    uint64_t GroupsDrawn = 0, GroupsReused = 0;
};

// What the console shows of the game; the app fills it from its engine.
struct GameInfo {
    double GameTime = 0, RealTime = 0;
    float TimeScale = 1;
    uint64_t Frame = 0;
    size_t Tweens = 0, Routines = 0, SceneObjects = 0;
    std::vector<PoolCount> Pools;
};

// One of the game's saved switches, shown as a checkbox in the settings window.
struct Switch {
    std::string Name;
    std::function<bool()> Get;
    std::function<void(bool)> Set;
};

// What the console shows and may change of the game's settings; the app hands it over, so the
// console knows nothing of the game's state.
struct GameSettings {
    std::vector<Switch> Switches;
    std::vector<std::string> Countries;
    std::function<std::string()> Country;
    std::function<void(const std::string&)> ChooseCountry;
    // Lines saying where the settings stand (currency symbol, language, level, cash).
    std::function<std::vector<std::string>()> Summary;
    // The three-finger tap opens the console only in a tester's run.
    std::function<bool()> TestMode;
    std::function<size_t()> InternedStrings;
};

// The front end's quality settings the console may change.
struct Quality {
    int FrameCap = 60;  // frames per second when vsync does not block; 0 for no cap
    bool Vsync = false;
};

class DevConsole {
public:
    DevConsole(SDL_Renderer* renderer, SDL_Window* window, Quality& quality);
    ~DevConsole();
    DevConsole(const DevConsole&) = delete;
    DevConsole& operator=(const DevConsole&) = delete;

    // Opens on the window named `tab` ("Log", "System", ... "Settings"); empty keeps the last one.
    void Open(std::string_view tab = {});
    void Close();
    void Toggle();
    bool IsOpen() const { return _open; }
    // Whether Dear ImGui has been started (it is not until the first opening).
    bool Started() const { return _imgui != nullptr; }

    // Sees every event before the game. True when the console took it: the toggle gestures
    // always, pointer and key events while it is open and under or focused on its windows.
    bool HandleEvent(const SDL_Event& e, const ViewMapping& view);
    void RecordFrame(const FrameStats& stats);
    // Draws the overlay over the finished frame while open.
    void Draw(const ViewMapping& view);
    // After the renderer lost its textures.
    void InvalidateTextures();

    // Set by the app: the game's clock, tweens and routines; the time scale control.
    std::function<GameInfo()> Game;
    std::function<void(float)> SetTimeScale;
    // The version the build reports.
    std::string Version;
    // The device's safe area in pixels (x, y, w, h); empty when unknown.
    std::function<SDL_Rect()> SafeArea;
    // The front end's caches (textures, text, fonts), read when the memory window shows.
    std::function<std::vector<CacheCount>()> Caches;

    // The game's settings window; empty until the app fills it.
    GameSettings Settings;

    static constexpr size_t kFrameHistory = 600;

private:
    struct ImGuiState;
    void Start(const ViewMapping& view);
    void Feed(const SDL_Event& e, const ViewMapping& view);
    void DrawLog();
    void DrawSystem();
    void DrawScreen(const ViewMapping& view);
    void DrawGraphics();
    void DrawInput();
    void DrawMemory();
    void DrawQuality();
    void DrawTime();
    void DrawSettings();

    SDL_Renderer* _renderer;
    SDL_Window* _window;
    Quality& _quality;
    bool _open = false;
    std::string _selectTab;     // shown on the next drawing
    bool _swallowText = false;  // the backquote's text event after the toggle
    std::unique_ptr<ImGuiState> _imgui;
    std::unique_ptr<ImGuiRenderer> _draw;

    std::array<float, kFrameHistory> _intervals{};  // ms
    std::array<float, kFrameHistory> _work{};       // ms
    size_t _frames = 0;
    FrameStats _last;
    double _lastDraw = 0;

    std::array<SDL_Event, 24> _events{};
    size_t _eventCount = 0;
    std::vector<SDL_FingerID> _fingers;
    bool _tapToggled = false;
};

}  // namespace platform::sdl::console
