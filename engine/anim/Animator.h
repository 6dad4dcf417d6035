#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"

namespace engine {

// Plays clips registered by name (AnimationClips) on its object and children. Its tweens
// run on their own clock, advanced by the scene's frame time times Speed, so Speed 0
// freezes a clip where it stands and KillAll on the scene's tweens leaves it alone. They
// die with the animator; nothing runs while its object is inactive.
class Animator : public Component {
public:
    float Speed = 1;
    bool RealTime = false;  // advance by real time (pause menus set the time scale to 0)

    // Starts the clip from its beginning, replacing whatever played. onEnd runs when a clip
    // that ends reaches its end (not on Stop or a replacing Play). False, with a warning,
    // for a name nobody registered.
    bool Play(std::string_view clip, std::function<void()> onEnd = {});
    // Leaves the objects where the clip had them.
    void Stop();
    bool IsPlaying() const;
    // Playing a clip that comes to an end (an endless loop never does).
    bool IsPlayingToAnEnd() const;
    const std::string& Current() const { return _current; }
    // Seconds the current clip has played (its own time, Speed applied).
    double Elapsed() const { return _sequence.Elapsed(); }

protected:
    void Update() override;
    void OnDestroy() override { Stop(); }

private:
    Clock _clock;
    Tweens _tweens{&_clock};
    Sequence _sequence;
    std::string _current;
};

}  // namespace engine
