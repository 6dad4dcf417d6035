/*
 * Turns Play and Stop into audio service calls chosen by the loop flag at that moment, so loop
 * must be set before Play and left unchanged until Stop.
 */
#include "game/audio/AudioSource.h"

#include "engine/platform/Services.h"

namespace game {

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (clip.empty()) return;
    if (loop)
        engine::Audio().PlayMusic(clip, true);
    else
        engine::Audio().PlayOneShot(clip, volume, pitch);
    _playing = true;
}

void AudioSource::Stop() {
    if (loop) engine::Audio().StopMusic();
    _playing = false;
}

void AudioSource::PlayOneShot(std::string_view oneShot) const {
    if (!oneShot.empty()) engine::Audio().PlayOneShot(oneShot, volume, pitch);
}

}  // namespace game
