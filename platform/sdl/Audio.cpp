/*
 * Plays sound effects and one music track through SDL_mixer. Effects go through Chunk, which loads
 * a clip at normal pitch, derives other pitches from it with Resample, and caches both kinds in
 * _chunks until the destructor frees them. Music is streamed separately, with one loaded track
 * kept for replay. If the device cannot be opened, _open stays false and the playing methods do
 * nothing.
 */
#include "platform/sdl/Audio.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace platform::sdl {

Audio::Audio() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log::Warn(fmt::format("no audio device ({}); the game runs silent", SDL_GetError()));
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log::Warn(fmt::format("no audio device ({}); the game runs silent", Mix_GetError()));
        return;
    }
    // The device may open with another format than requested. Resample and ChunkSeconds calculate
    // with these actual values.
    Mix_QuerySpec(&_frequency, &_format, &_channels);
    Mix_AllocateChannels(16);
    _open = true;
}

Audio::~Audio() {
    if (!_open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    for (auto& [k, c] : _chunks)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
}

Mix_Chunk* Audio::Resample(const Mix_Chunk& src, float pitch) const {
    if (!_open || !(pitch > 0)) return nullptr;
    // Claiming the samples were recorded pitch times faster and converting back to the output
    // rate leaves 1 / pitch as many samples, played at the same rate: faster and higher.
    int fromRate = static_cast<int>(std::lround(_frequency * static_cast<double>(pitch)));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, _format, static_cast<Uint8>(_channels), fromRate, _format,
                          static_cast<Uint8>(_channels), _frequency) < 0)
        return nullptr;
    cvt.len = static_cast<int>(src.alen);
    // The conversion works in place and may need more room than the input, hence len_mult. The
    // buffer comes from SDL_malloc because Mix_FreeChunk later releases it with SDL's own free.
    cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(cvt.len) * std::max(cvt.len_mult, 1)));
    if (!cvt.buf) return nullptr;
    std::memcpy(cvt.buf, src.abuf, src.alen);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(cvt.buf, static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len));
    if (!chunk) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the buffer too
    return chunk;
}

Mix_Chunk* Audio::Chunk(std::string_view clip, float pitch) {
    if (!_open || clip.empty()) return nullptr;
    // Pitch is keyed in thousandths, so nearly equal floats share a chunk: 1.0004 gives 1000 and
    // uses the file as loaded, 1.5 gives 1500, and 20 is clamped to 10000.
    int milli = static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 10.f) * 1000));
    auto key = std::make_pair(std::string(clip), milli);
    if (auto it = _chunks.find(key); it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (milli == 1000) {
        auto file = engine::Resources::Find(clip, engine::Resources::Kind::Audio);
        if (!file) return nullptr;  // missing sounds are skipped each time, not cached
        chunk = Mix_LoadWAV(file->string().c_str());
        // The recursive call asks for exactly 1000 and so takes the branch above, going one level
        // deep. The base chunk stays owned by the cache; Resample copies its samples.
        if (!chunk) engine::log::Warn(fmt::format("cannot load sound {}: {}", clip, Mix_GetError()));
    } else if (Mix_Chunk* base = Chunk(clip, 1.f)) {
        chunk = Resample(*base, milli / 1000.f);
    }
    if (chunk) _chunks.emplace(std::move(key), chunk);
    return chunk;
}

double Audio::ChunkSeconds(const Mix_Chunk& chunk) const {
    if (!_open) return 0;
    // With 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes, so 176400 bytes at 44100 Hz last one
    // second.
    int bytesPerFrame = SDL_AUDIO_BITSIZE(_format) / 8 * _channels;
    return bytesPerFrame > 0 ? static_cast<double>(chunk.alen) / bytesPerFrame / _frequency : 0;
}

float Audio::ClipLength(std::string_view clip, float pitch) {
    Mix_Chunk* c = Chunk(clip, pitch);
    return c ? static_cast<float>(ChunkSeconds(*c)) : 0.f;
}

void Audio::PlayOneShot(std::string_view clip, float volume, float pitch) {
    Mix_Chunk* c = Chunk(clip, pitch);
    if (!c) return;
    int channel = Mix_PlayChannel(-1, c, 0);
    if (channel < 0) {  // all busy: take the oldest
        channel = Mix_GroupOldest(-1);
        if (channel >= 0) channel = Mix_PlayChannel(channel, c, 0);
    }
    // Volume is set after the start because the channel is not known earlier. Volume 0.5 with
    // effects at 0.5 gives 0.25 * 128 = 32.
    if (channel >= 0)
        Mix_Volume(channel, static_cast<int>(
                                std::lround(std::clamp(volume * _effectsVolume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void Audio::PlayMusic(std::string_view clip, bool loop) {
    if (!_open) return;
    if (!_music || _musicPath != clip) {
        auto file = engine::Resources::Find(clip, engine::Resources::Kind::Audio);
        if (!file) return;
        Mix_Music* m = Mix_LoadMUS(file->string().c_str());
        if (!m) {
            engine::log::Warn(fmt::format("cannot load music {}: {}", clip, Mix_GetError()));
            return;
        }
        // The old track is released after the new one has loaded, so a missing or unreadable file
        // leaves the current music playing.
        Mix_HaltMusic();
        if (_music) Mix_FreeMusic(_music);
        _music = m;
        _musicPath = clip;
    }
    Mix_VolumeMusic(static_cast<int>(std::lround(_musicVolume * MIX_MAX_VOLUME)));
    // For music the count is total plays: -1 repeats forever, 1 plays once. Asking for the loaded
    // track again restarts it.
    Mix_PlayMusic(_music, loop ? -1 : 1);
}

void Audio::StopMusic() {
    if (_open) Mix_HaltMusic();
}

void Audio::SetMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.f, 1.f);
    if (_open) Mix_VolumeMusic(static_cast<int>(std::lround(_musicVolume * MIX_MAX_VOLUME)));
}

// Applies to sounds started from now on; channels already playing keep their volume, unlike music
// in SetMusicVolume.
void Audio::SetEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.f, 1.f);
}

void Audio::StopAll() {
    if (!_open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

}  // namespace platform::sdl
