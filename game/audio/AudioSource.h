#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace game {

// A sound source on a scene object, over the engine's audio service: a looping source is the
// music channel, any other plays its clip as a one-shot at its volume and pitch.
class AudioSource : public engine::Component {
public:
    std::string clip;  // resource path without extension ("Audio/BGM")
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;
    float pitch = 1;
    float spatialBlend = 0;  // 0: plain stereo, no position in the world

    // From the start of the clip.
    void Play();
    void Stop();
    // The clip given, once, overlapping whatever this source plays.
    void PlayOneShot(std::string_view oneShot) const;
    bool IsPlaying() const { return _playing; }

protected:
    void Start() override;

private:
    bool _playing = false;
};

}  // namespace game
