#pragma once
// What the core and the game ask of the device. platform/sdl implements these for real; until
// one is set, silent audio and a fixed device answer (tests and tools, Services.cpp).
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class IAudio {
public:
    virtual ~IAudio() = default;
    // Clips are resource paths without extension ("Audio/Click").
    virtual void PlayMusic(std::string_view clip, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    // One-shot: overlapping sounds allowed. pitch 1 plays as recorded, 2 twice as fast.
    virtual void PlayOneShot(std::string_view clip, float volume, float pitch) = 0;
    virtual void SetEffectsVolume(float volume) = 0;
    virtual void StopAll() = 0;
    // Seconds a clip lasts when played at that pitch; 0 when unknown or silent. Pooled sources
    // are handed back after this long.
    virtual float ClipLength(std::string_view /*clip*/, float /*pitch*/) { return 0; }
};

struct Locale {
    std::string language;  // "en", "pt", ...
    std::string country;   // "us", "br", ... lower case; may be empty
};

class IDevice {
public:
    virtual ~IDevice() = default;
    virtual std::optional<Locale> SystemLocale() = 0;
    // Safe area in window pixels.
    virtual Rect SafeArea() = 0;
    virtual void Vibrate(int milliseconds) = 0;
    // Where the game keeps its files on devices that choose it (a phone); empty on a desktop,
    // where the app's --data-dir rules.
    virtual std::string PreferredDataDir() { return {}; }
};

// The services in use; platform code installs real ones, defaults are silent.
IAudio& Audio();
IDevice& Device();
void SetAudio(IAudio* audio);     // nullptr restores the silent default
void SetDevice(IDevice* device);  // nullptr restores the default

}  // namespace engine
