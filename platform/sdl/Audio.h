#pragma once
// Sound through SDL2_mixer: one music stream, one-shot effects that may overlap on any free
// channel, and clips at another pitch resampled once at load. Without an audio device every
// call is silent and the log says so once.
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/Services.h"

namespace platform::sdl {

class Audio final : public engine::IAudio {
public:
    Audio();
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool Open() const { return _open; }

    void PlayMusic(std::string_view clip, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void PlayOneShot(std::string_view clip, float volume, float pitch) override;
    void SetEffectsVolume(float volume) override;
    void StopAll() override;
    float ClipLength(std::string_view clip, float pitch) override;

    // The clip at that pitch (loaded and cached); null when missing or silent.
    Mix_Chunk* Chunk(std::string_view clip, float pitch);
    // Seconds of sound in a chunk at the mixer's output format.
    double ChunkSeconds(const Mix_Chunk& chunk) const;
    // A copy of src played faster by pitch (and so shorter); caller frees with Mix_FreeChunk.
    Mix_Chunk* Resample(const Mix_Chunk& src, float pitch) const;

private:
    bool _open = false;
    int _frequency = 0;
    Uint16 _format = 0;
    int _channels = 0;
    float _effectsVolume = 1;
    float _musicVolume = 1;
    std::map<std::pair<std::string, int>, Mix_Chunk*> _chunks;  // key: path, pitch in 1/1000
    Mix_Music* _music = nullptr;
    std::string _musicPath;
};

}  // namespace platform::sdl
