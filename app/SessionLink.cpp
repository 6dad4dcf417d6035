/*
 * Ties one run to a recorder, to a replay, or to neither. Record and Replay create their object
 * and seed the same two random sources, and Host and Attach choose their path by which object
 * exists, so they have to come after. A recording gets its frames through the runtime's tap, while
 * a replay is fed from BeforeFrame. Both keep _frame current, and Finish reports it at the end.
 */
#include "app/SessionLink.h"

#include <cstdio>
#include <random>

#include "app/Runtime.h"
#include "engine/core/Random.h"
#include "game/sdk/core/VynMessageRouter.h"
#include "game/sdk/utils/VynGuid.h"

namespace app {

namespace {
// Folds the high half into the low one because the first generator takes an int: 0x100000003
// becomes 2. The id generator gets all 64 bits.
void Seed(uint64_t seed) {
    engine::Random::Platform().Seed(static_cast<int>(seed ^ (seed >> 32)));
    TarvoSDK::VynGuid::UseSeed(seed);
}
}  // namespace

SessionLink::SessionLink() = default;

// The pump tap captures this and writes to _recorder, so it is removed before the members are
// destroyed.
SessionLink::~SessionLink() {
    TarvoSDK::VynMessageRouter::SetPumpTap(nullptr);
    TarvoSDK::VynGuid::UseSeed(0);
}

std::optional<std::string> SessionLink::Record(const std::filesystem::path& file, SessionStart start) {
    std::random_device device;
    // Two 32-bit draws make the 64-bit seed. The low bit is forced on, so it can't be the 0 that
    // the destructor passes to UseSeed.
    start.Seed = (static_cast<uint64_t>(device()) << 32 | device()) | 1;
    std::string error;
    // The seed is set before Open because the replay takes it from the recorded start. On failure
    // nothing has been seeded or tapped yet.
    _recorder = SessionRecorder::Open(file, start, error);
    if (!_recorder) return error;
    Seed(start.Seed);
    _width = start.Width;
    _height = start.Height;
    // Answers are pumped before the frame's input is seen: their frame is the clock's.
    TarvoSDK::VynMessageRouter::SetPumpTap([this](const TarvoSDK::VynHostMessage& m) {
        // Until Attach supplies a clock, answers are filed under _frame, which is still 0.
        _recorder->HostAnswer(_clock ? _clock->FrameCount() : _frame, m);
    });
    return std::nullopt;
}

std::optional<std::string> SessionLink::Replay(const std::filesystem::path& file) {
    std::string error;
    _replay = SessionReplay::Load(file, error);
    if (!_replay) return error;
    // Reached only after a successful load, so a bad file leaves the store and the seeds as they
    // were.
    WriteStore(_replay->StartStore());
    Seed(_replay->Start().Seed);
    _width = _replay->Start().Width;
    _height = _replay->Start().Height;
    return std::nullopt;
}

// The wrappers hold references to the recorder or the replay, so this link must outlive them.
// RecordingHost also refers to _frame and so sees each new number without being told.
std::shared_ptr<TarvoSDK::IVynHost> SessionLink::Host(std::shared_ptr<TarvoSDK::IVynHost> real) {
    if (_replay) return std::make_shared<ReplayHost>(*_replay);
    if (_recorder) return std::make_shared<RecordingHost>(std::move(real), *_recorder, _frame);
    return real;
}

void SessionLink::Attach(Runtime& runtime) {
    _clock = &runtime.GetEngine().GetClock();
    if (!_recorder) return;
    runtime.SessionTap = [this](uint64_t frame, engine::input::InputQueue& input,
                                engine::render::DrawList& list) {
        // Set before the frame is written, so host calls made later in the frame are filed under
        // the same number.
        _frame = frame;
        _recorder->Frame(frame, input, list.Width, list.Height);
        // A recording that cannot be written ends the run rather than go on losing the session.
        if (_recorder->Failed() && !_writeFailed) {
            // Latched, so the quit is requested once and not again on each later frame.
            _writeFailed = true;
            input.quitRequested = true;
        }
    };
}

void SessionLink::BeforeFrame(uint64_t frame, engine::input::InputQueue& input,
                              engine::render::DrawList& list) {
    if (!_replay) return;
    _frame = frame;
    _replay->Frame(frame, input, _width, _height);
    list.Width = _width;
    list.Height = _height;
}

// A second call returns the stored result, so the end is not written or compared twice.
int SessionLink::Finish(const engine::render::DrawList& last) {
    if (_finished) return _result;
    _finished = true;
    _result = Compare(last);
    return _result;
}

int SessionLink::Compare(const engine::render::DrawList& last) {
    if (_recorder) {
        // Failed is read after Finish, because writing the last line can itself be what fails.
        _recorder->Finish(_frame, last);
        if (!_recorder->Failed()) return 0;
        std::fprintf(stderr, "clearway: cannot write the recording (the disk may be full)\n");
        return 1;
    }
    if (!_replay) return 0;
    const auto frames = static_cast<unsigned long long>(_frame);
    // Tested before the end checks: a replay stopped early would differ from the recorded end for
    // that reason alone.
    if (_interrupted) {
        std::printf("replay: stopped after %llu frames; nothing compared\n", frames);
        return 0;
    }
    if (!_replay->HasEnd()) {
        std::fprintf(stderr,
                     "replay: %llu frames; the recording has no end line (cut off?): nothing to compare\n",
                     frames);
        return 3;
    }
    auto differences = _replay->CompareEnd(ReadStore(), last);
    if (differences.empty()) {
        std::printf("replay: %llu frames, the same saved state and the same last picture\n", frames);
        return 0;
    }
    std::fprintf(stderr, "replay: %llu frames, then differs from the recording first in %s\n", frames,
                 differences.front().c_str());
    for (size_t i = 1; i < differences.size(); ++i)
        std::fprintf(stderr, "  also %s\n", differences[i].c_str());
    return 3;
}

}  // namespace app
