// Checks on the shipped sounds as the mixer decodes them: levels, edges, loudness, the music loop.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "platform/sdl/Audio.h"

namespace {

// Every effect the game plays, by its clip name under Audio/.
const char* const kEffects[] = {"GetMoney", "FlyMoney",  "PopRewardUI", "ClickButton", "CloseUI",  "OpenUI",
                                "SpinStop", "SpinDoing", "Mistake",     "GameOver",    "LineLeave"};

struct Decoded {
    std::vector<float> Samples;  // first channel, -1..1
    int Rate = 0;
};

class SoundContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        engine::Resources::SetRoot(CLEARWAY_SOURCE_ASSETS);
        _audio = new platform::sdl::Audio();
    }
    static void TearDownTestSuite() {
        delete _audio;
        _audio = nullptr;
        SDL_Quit();
    }

    static Decoded Decode(const std::string& clip) {
        Decoded d;
        Mix_Chunk* chunk = _audio->Chunk(clip, 1);
        if (!chunk) return d;
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        d.Rate = rate;
        size_t bytes = SDL_AUDIO_BITSIZE(format) / 8;
        size_t frames = chunk->alen / (bytes * static_cast<size_t>(channels));
        d.Samples.resize(frames);
        for (size_t i = 0; i < frames; ++i) {
            const Uint8* p = chunk->abuf + i * bytes * static_cast<size_t>(channels);
            if (format == AUDIO_S16SYS) {
                Sint16 v;
                std::memcpy(&v, p, 2);
                d.Samples[i] = v / 32768.f;
            } else if (format == AUDIO_F32SYS) {
                std::memcpy(&d.Samples[i], p, 4);
            } else {
                ADD_FAILURE() << "unexpected mixer format " << format;
                return d;
            }
        }
        return d;
    }

    static platform::sdl::Audio* _audio;
};
platform::sdl::Audio* SoundContent::_audio = nullptr;

float Peak(const std::vector<float>& s, size_t from, size_t to) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// Loudness over the sounding part, between the first and last sample above -50 dBFS.
double SoundingRms(const std::vector<float>& s) {
    const float floor = std::pow(10.f, -50.f / 20.f);
    auto loud = [&](float v) { return std::fabs(v) > floor; };
    auto first = std::find_if(s.begin(), s.end(), loud);
    auto last = std::find_if(s.rbegin(), s.rend(), loud);
    if (first == s.end()) return 0;
    double sum = 0;
    size_t n = 0;
    for (auto it = first; it != last.base(); ++it, ++n) sum += double(*it) * *it;
    return std::sqrt(sum / std::max<size_t>(n, 1));
}

double Db(double v) {
    return 20 * std::log10(std::max(v, 1e-12));
}

TEST_F(SoundContent, EffectsAreLevelledWithSoftEdges) {
    ASSERT_TRUE(_audio->Open());
    std::vector<double> loudness;
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        Decoded d = Decode(std::string("Audio/") + name);
        ASSERT_GT(d.Samples.size(), 0u) << "no such clip";
        const auto& s = d.Samples;
        size_t ms = static_cast<size_t>(d.Rate / 1000);
        float peak = Peak(s, 0, s.size());
        EXPECT_LE(Db(peak), -1.0) << "peaks above -1 dBFS";
        // A soft rise: no sudden onset in the first 5 ms.
        EXPECT_LT(std::fabs(s[0]), 0.01f);
        EXPECT_LT(Peak(s, 0, 5 * ms), 0.8f * peak) << "rises in under 5 ms";
        // Ends in silence: the last 10 ms are below -60 dBFS.
        EXPECT_LT(Db(Peak(s, s.size() - 10 * ms, s.size())), -60.0);
        loudness.push_back(Db(SoundingRms(s)));
    }
    auto [lo, hi] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LE(*hi - *lo, 3.0) << "effects differ in loudness by " << (*hi - *lo) << " dB";
}

TEST_F(SoundContent, MusicLoopsWithoutAClick) {
    ASSERT_TRUE(_audio->Open());
    Decoded d = Decode("Audio/BGM");
    const auto& s = d.Samples;
    ASSERT_GT(s.size(), 0u);
    EXPECT_GE(static_cast<double>(s.size()) / d.Rate, 30.0);
    // Across the seam the wave goes on as it was going: the first sample is where the last two
    // point to, within the coder's noise (a click would jump by far more).
    size_t n = s.size();
    float predicted = 2 * s[n - 1] - s[n - 2];
    EXPECT_LT(std::fabs(s[0] - predicted), 0.012f) << "last " << s[n - 1] << " first " << s[0];
    EXPECT_LE(Db(Peak(s, 0, s.size())), -1.0);
}

}  // namespace
