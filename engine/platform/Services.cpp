/*
 * Keeps one current audio service and one current device service behind pointers that start at
 * built-in defaults, so the getters have an object to return before anything is installed.
 */
#include "engine/platform/Services.h"

namespace engine {

namespace {
class SilentAudio final : public IAudio {
public:
    void PlayMusic(std::string_view, bool) override {}
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    void PlayOneShot(std::string_view, float, float) override {}
    void SetEffectsVolume(float) override {}
    void StopAll() override {}
};

class DefaultDevice final : public IDevice {
public:
    std::optional<Locale> SystemLocale() override { return std::nullopt; }
    Rect SafeArea() override { return {0, 0, 1080, 1920}; }
    void Vibrate(int) override {}
};

SilentAudio g_silentAudio;
DefaultDevice g_defaultDevice;
IAudio* g_audio = &g_silentAudio;
IDevice* g_device = &g_defaultDevice;
}  // namespace

IAudio& Audio() {
    return *g_audio;
}
IDevice& Device() {
    return *g_device;
}
// Null maps back to the default, which keeps the dereference in Audio() valid. The pointer is only
// borrowed: an installed service must be replaced here before it is destroyed.
void SetAudio(IAudio* audio) {
    g_audio = audio ? audio : &g_silentAudio;
}
void SetDevice(IDevice* device) {
    g_device = device ? device : &g_defaultDevice;
}

}  // namespace engine
