#pragma once
// --monkey EVENTS --seed S: random input on every screen (taps anywhere and on the buttons and
// lines the layout report knows, drags, the wheel, keys and typing, window sizes), stepping the
// headless virtual clock, with the game's invariants checked after every frame. The first
// broken one ends the run: "monkey: seed S event N: INVARIANT: detail".
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputEvents.h"
#include "engine/platform/Marker.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Handle.h"

namespace game {
class UIBase;
}

namespace app {

// A new empty data folder for a monkey run without --data-dir (named after the seed).
std::filesystem::path FreshMonkeyDataDir(uint64_t seed);

class Monkey : public engine::IMarkerSink {
public:
    Monkey(int64_t events, uint64_t seed, engine::IMarkerSink* next);
    ~Monkey() override;
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Before each frame: this frame's input and window size.
    void BeforeFrame(engine::input::InputQueue& input, engine::render::DrawList& list);
    // After each step of the game: the invariants.
    void AfterStep();
    bool Done() const { return _failure.has_value() || (_event >= _events && _script.empty() && !_probing); }
    // Prints the outcome and the slowest frames; the exit code (1 at a broken invariant).
    int Finish(bool quitByItself);

    void WriteLine(std::string_view line) override;

private:
    using Frame = std::vector<engine::input::InputEvent>;
    struct Slow {
        double Ms;
        int64_t Event;
    };
    uint64_t Next();
    double Uniform(double lo, double hi);
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    void Plan(const engine::render::DrawList& list);
    void PlanBackProbe();
    engine::Vec2 Anywhere(const engine::render::DrawList& list);
    void Fail(std::string_view invariant, const std::string& detail);
    std::string OpenScreens() const;

    // Each returns what is wrong, or nothing. Adding an invariant: one function here and its
    // entry in AfterStep.
    std::optional<std::string> CheckPassCount();
    std::optional<std::string> CheckMoney();
    std::optional<std::string> CheckBackLeadsHome();
    std::optional<std::string> CheckNoLoggedError();
    std::optional<std::string> CheckPopUpAloneTakesTaps();

    static void ObserveLog(engine::log::Level level, std::string_view text, void* self);

    int64_t _events;
    uint64_t _seed, _state;
    engine::IMarkerSink* _next;
    int64_t _event = 0;         // events begun
    std::deque<Frame> _script;  // input still to come, one entry a frame
    int _width = 540, _height = 960;
    bool _started = false;
    bool _played = false;  // a level has started: the play scene and its board exist
    std::optional<std::string> _failure;

    // Money: the balance at the start plus every grant the wallet announced, in a ledger of our
    // own, not the game's counters.
    int _walletListener = 0;
    double _ledger = 0;
    std::optional<double> _startCash;
    // PassCount: never falls, rises by one per level won.
    int32_t _passCount = 0;
    bool _wasWon = false;
    int _wins = 0;
    // The back probe: Esc pressed until the quit action says home; at most 10 presses.
    bool _probing = false;
    int _presses = 0;
    bool _home = false;
    // The pop-up on top when this frame's tap went down, and the event system's count of downs
    // before it: the tap must land on that pop-up or on what is drawn over it.
    bool _tapSent = false;
    engine::Handle<game::UIBase> _topAtTap;
    uint64_t _downsBefore = 0;
    engine::Vec2 _tapAt{};
    // Log errors seen since the last check.
    std::vector<std::string> _errors;
    std::vector<std::string> _open;  // screens opened and not closed, oldest first

    std::chrono::steady_clock::time_point _frameStart{};
    std::vector<Slow> _slowest;  // the five slowest frames
    uint64_t _frames = 0;
};

}  // namespace app
