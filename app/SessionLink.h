#pragma once
// Wires a session recording or replay into one run: the store and seeds it starts from, the
// host, the runtime's frames, and the check at the end.
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Session.h"

namespace engine {
class Clock;
}

namespace app {

class Runtime;

class SessionLink {
public:
    SessionLink();
    ~SessionLink();
    SessionLink(const SessionLink&) = delete;
    SessionLink& operator=(const SessionLink&) = delete;

    // Starts writing a recording from the store as it is now; seeds the entropy stream and
    // the host's request ids so the replay draws the same.
    std::optional<std::string> Record(const std::filesystem::path& file, SessionStart start);
    // Reads a recording, puts its starting store in place (the store must be open: in memory
    // for a replay) and seeds as it did.
    std::optional<std::string> Replay(const std::filesystem::path& file);

    bool Recording() const { return _recorder != nullptr; }
    bool Replaying() const { return _replay != nullptr; }
    SessionReplay* Played() { return _replay.get(); }

    // The host the game talks to: the real one, written down, while recording; the file's
    // answers while replaying; else the real one.
    std::shared_ptr<TarvoSDK::IVynHost> Host(std::shared_ptr<TarvoSDK::IVynHost> real);
    // Hooks the runtime's frames. A replay's input replaces whatever the front end gave.
    void Attach(Runtime& runtime);
    // Before the front end hands frame n (from 1) to the runtime: a replay fills its input and size.
    void BeforeFrame(uint64_t frame, engine::input::InputQueue& input, engine::render::DrawList& list);
    // After the last frame: a recording writes its end; a replay compares and prints the
    // outcome. Returns the exit code (3 when the replay ended elsewhere, 1 when the recording
    // could not be written); once only.
    int Finish(const engine::render::DrawList& last);
    // Any thread: the run was stopped from outside (a signal); a replay cut short compares nothing.
    void Interrupt() { _interrupted = true; }

private:
    int Compare(const engine::render::DrawList& last);
    std::unique_ptr<SessionRecorder> _recorder;
    std::unique_ptr<SessionReplay> _replay;
    const engine::Clock* _clock = nullptr;
    uint64_t _frame = 0;
    int _width = 0, _height = 0;
    bool _finished = false;
    int _result = 0;
    std::atomic<bool> _interrupted = false;
    bool _writeFailed = false;
};

}  // namespace app
