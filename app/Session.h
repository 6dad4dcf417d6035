#pragma once
// Record and replay a session, so a session a tester reports can be played again: the
// inputs of every frame (pointer, wheel, key, text, window size), the host's answers and
// call results as they arrived, the fixed step, and the saved state it started from, as
// JSON lines. The replay runs headless on the same fixed steps and checks that it ends in
// the same saved state and the same last picture.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/InputEvents.h"
#include "engine/render/DrawList.h"
#include "game/sdk/core/IVynHost.h"
#include "game/sdk/core/VynMessageQueue.h"

namespace app {

// What a session started with, besides the store.
struct SessionStart {
    double Step = 1.0 / 60.0;
    int Width = 540, Height = 960;  // the first frame's drawing size in pixels
    int Level = 0;
    bool TestScene = false;
    std::string Language, Country;
    uint64_t Seed = 0;  // the entropy stream and the host request ids draw from it
};

// One saved entry: integer, float or string, as the preferences store keeps it.
using StoredValue = std::variant<int32_t, float, std::string>;
using StoreImage = std::map<std::string, StoredValue>;

// The whole preferences store now, and writing one back into it.
StoreImage ReadStore();
void WriteStore(const StoreImage& image);
// Differences key by key ("the saved state at PassCount: recorded 3, replayed 4"); empty when equal.
std::vector<std::string> CompareStores(const StoreImage& recorded, const StoreImage& replayed);
// A digest of what a frame shows, the same in a window and headless.
uint64_t PictureDigest(const engine::render::DrawList& list);

class SessionRecorder {
public:
    // Writes the header with the store as it is now; an error text when the file cannot be written.
    static std::unique_ptr<SessionRecorder> Open(const std::filesystem::path& file, const SessionStart& start,
                                                 std::string& error);
    ~SessionRecorder();

    // Every frame, before its input is handled.
    void Frame(uint64_t frame, const engine::input::InputQueue& input, int width, int height);
    void HostAnswer(uint64_t frame, const TarvoSDK::VynHostMessage& message);
    void HostCall(uint64_t frame, const std::string& method, const TarvoSDK::VynHostResult& result);
    // The last line: the frame count, the store and the last picture.
    void Finish(uint64_t lastFrame, const engine::render::DrawList& last);
    // A write or the close failed (a full disk): the recording is not whole.
    bool Failed() const { return _out.fail(); }

private:
    explicit SessionRecorder(const std::filesystem::path& file);
    void Line(const std::string& text);
    std::ofstream _out;
    int _width = 0, _height = 0;
    bool _finished = false;
};

class SessionReplay {
public:
    // What a recording may hold: frame numbers up to this, levels as --level takes them.
    static constexpr int64_t kMaxFrame = 10'000'000;
    static constexpr int64_t kMaxLevel = 100'000;

    // Reads the whole file; an error text naming the line when it is not a session.
    static std::unique_ptr<SessionReplay> Load(const std::filesystem::path& file, std::string& error);

    const SessionStart& Start() const { return _start; }
    const StoreImage& StartStore() const { return _startStore; }
    // The frame the recording ended on (0 when it has no end line: it was cut off).
    uint64_t LastFrame() const { return _lastFrame; }
    // Frames worth replaying: the end line's, else the last frame with anything in it.
    uint64_t FramesToPlay() const;
    bool HasEnd() const { return _hasEnd; }

    // Fills the frame's input and drawing size, and posts the host answers of this frame.
    void Frame(uint64_t frame, engine::input::InputQueue& input, int& width, int& height);
    // The recorded result of the next host call; a failure when the calls went another way.
    TarvoSDK::VynHostResult NextCall(const std::string& method);
    // Differences from the recorded end: store key by key, then the picture.
    std::vector<std::string> CompareEnd(const StoreImage& store, const engine::render::DrawList& last) const;
    int Width() const { return _finalWidth; }
    int Height() const { return _finalHeight; }

private:
    struct FrameData {
        std::vector<engine::input::InputEvent> Events;
        std::vector<TarvoSDK::VynHostMessage> Answers;
        bool Quit = false;
        int Width = 0, Height = 0;
    };
    struct Call {
        std::string Method;
        TarvoSDK::VynHostResult Result;
    };
    SessionStart _start;
    StoreImage _startStore, _endStore;
    std::map<uint64_t, FrameData> _frames;
    std::vector<Call> _calls;
    size_t _nextCall = 0;
    uint64_t _lastFrame = 0;
    uint64_t _picture = 0;
    bool _hasEnd = false;
    int _finalWidth = 0, _finalHeight = 0;
};

// Passes calls to the real host and writes down what each gave.
class RecordingHost : public TarvoSDK::IVynHost {
public:
    RecordingHost(std::shared_ptr<TarvoSDK::IVynHost> inner, SessionRecorder& recorder, const uint64_t& frame)
        : _inner(std::move(inner)), _recorder(recorder), _frame(frame) {}
    TarvoSDK::VynHostResult Call(const std::string& method, const TarvoSDK::VynText& requestId,
                                 const TarvoSDK::VynText& jsonParams) override;

private:
    std::shared_ptr<TarvoSDK::IVynHost> _inner;
    SessionRecorder& _recorder;
    const uint64_t& _frame;
};

// Answers calls with what the recording says; its asynchronous answers come from the file.
class ReplayHost : public TarvoSDK::IVynHost {
public:
    explicit ReplayHost(SessionReplay& replay) : _replay(replay) {}
    TarvoSDK::VynHostResult Call(const std::string& method, const TarvoSDK::VynText&,
                                 const TarvoSDK::VynText&) override {
        return _replay.NextCall(method);
    }

private:
    SessionReplay& _replay;
};

}  // namespace app
