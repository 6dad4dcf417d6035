#pragma once
#include <string>
#include <string_view>

#include "game/audio/EngineType.h"

namespace engine {
class Component;
class GameObject;
class Pool;
}  // namespace engine

namespace game {

// The game's sounds over the engine's audio service: one looping music track, and effects by
// name. Effects at normal speed overlap on one shared source; other speeds get a pooled source
// with a changed pitch, handed back after the clip has played. The sound switch
// (GameMusicOn) gates effects; callers check the music switch (GameBgOn) before playing music.
class AudioTools {
public:
    static constexpr const char* BgmPath = "Audio/BGM";
    // The scene object holding the music source, and the shared effect source's object.
    static constexpr const char* MusicObjectName = "BackgroundMusic";
    static constexpr const char* OneShotObjectName = "GlobalAudio";

    // Gives the music source of the scene object "BackgroundMusic" the looping clip
    // "Audio/BGM"; without that clip or object there is no music.
    static void LoadBackgroundMusic();
    static void PlayBackgroundMusic();
    static void StopBackgroundMusic();
    static bool MusicLoaded();

    static void PlaySimpleAudioEngine(EngineType eType, float playSpeed);
    static void PlaySimpleAudioEngine(std::string_view url, float playSpeed);
    static void PlayClickButtonSound();
    // Every button under `root` (itself included, inactive ones too) clicks when pressed.
    static void AddClickSounds(engine::GameObject* root);
    static void EnsureOneShotSource();

    // The pool of audio sources and the component whose scene and timers serve it (the
    // object pools install themselves; null uninstalls).
    static void SetSourcePool(engine::Pool* pool, engine::Component* owner);

    // Clips found and cached so far (a missing one is never cached).
    static bool IsCached(std::string_view url);
    // Tests start clean: no cache, no sources, no pool.
    static void Reset();
};

}  // namespace game
