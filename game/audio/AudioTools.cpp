/*
 * Plays music and effects through AudioSource components, with one function-local state shared by
 * all the static methods. Music needs LoadBackgroundMusic first; until it succeeds, the play and
 * stop calls do nothing. An effect passes the sound switch and a clip lookup, then goes to the
 * shared source at normal speed or to a pooled one otherwise. A timer on the pool's owner later
 * hands the pooled source back, so those effects need SetSourcePool beforehand.
 */
#include "game/audio/AudioTools.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/platform/Services.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioSource.h"
#include "game/economy/GameData.h"

namespace game {
namespace {

struct AudioState {
    // Holds names of clips already found, not audio data. The transparent comparator lets find
    // take a string_view without building a string.
    std::set<std::string, std::less<>> ClipCache;
    engine::Handle<AudioSource> GlobalOneShotSource;
    engine::Handle<AudioSource> AudioBg;
    bool BgLoaded = false;
    engine::Pool* SourcePool = nullptr;
    engine::Handle<engine::Component> PoolOwner;
};

AudioState& State() {
    static AudioState state;
    return state;
}

// The tolerance grows with the speed but is at least one millionth: 1.0000005 counts as normal,
// while 1.01 differs by far more and takes a pooled source.
bool IsNormalSpeed(float speed) {
    float tolerance =
        std::max(1e-6f * std::max(std::fabs(speed), 1.0f), 8 * std::numeric_limits<float>::min());
    return std::fabs(speed - 1.0f) <= tolerance;
}

// The scene the sources live in: the pools' own, else the singletons'.
engine::Scene* SoundScene() {
    engine::Component* owner = State().PoolOwner.Get();
    if (owner && owner->OwnerScene()) return owner->OwnerScene();
    return engine::SingletonScene::Get();
}

}  // namespace

std::string_view EngineTypeName(EngineType type) {
    switch (type) {
        case EngineType::GetMoney:
            return "GetMoney";
        case EngineType::FlyMoney:
            return "FlyMoney";
        case EngineType::PopRewardUI:
            return "PopRewardUI";
        case EngineType::ClickButton:
            return "ClickButton";
        case EngineType::CloseUI:
            return "CloseUI";
        case EngineType::OpenUI:
            return "OpenUI";
        case EngineType::SpinStop:
            return "SpinStop";
        case EngineType::SpinDoing:
            return "SpinDoing";
        case EngineType::ClickOnlineReward:
            return "ClickOnlineReward";
        case EngineType::ArrowGo:
            return "ArrowGo";
        case EngineType::Mistake:
            return "Mistake";
        case EngineType::GameOver:
            return "GameOver";
        case EngineType::LineLeave:
            return "LineLeave";
    }
    // Reached only by a value outside the enum.
    return "";
}

void AudioTools::LoadBackgroundMusic() {
    auto& state = State();
    if (!engine::Resources::Find(BgmPath, engine::Resources::Kind::Audio)) {
        engine::Resources::WarnMissing(BgmPath, "music", "no music");
        return;
    }
    // The lookup by name runs only while no source is held, so a repeated call reuses the one
    // found before.
    if (!state.AudioBg) {
        engine::Scene* scene = SoundScene();
        engine::GameObject* holder = scene ? scene->FindByName(MusicObjectName) : nullptr;
        state.AudioBg = holder ? holder->GetComponent<AudioSource>() : nullptr;
        if (!state.AudioBg) {
            engine::log::Warn(std::string("No \"") + MusicObjectName +
                              "\" audio source in the scene: no music");
            return;
        }
    }
    state.AudioBg->clip = BgmPath;
    // Looping is what makes AudioSource::Play and Stop use the music channel, so it has to be set
    // before either is called.
    state.AudioBg->loop = true;
    state.BgLoaded = true;
}

bool AudioTools::MusicLoaded() {
    // The flag alone is not enough: the handle must still lead to a source, because the callers
    // dereference it.
    return State().BgLoaded && State().AudioBg;
}

void AudioTools::PlayBackgroundMusic() {
    if (MusicLoaded()) State().AudioBg->Play();
}

void AudioTools::StopBackgroundMusic() {
    if (MusicLoaded()) State().AudioBg->Stop();
}

void AudioTools::PlaySimpleAudioEngine(EngineType eType, float playSpeed) {
    std::string url = "Audio/";
    url += EngineTypeName(eType);
    PlaySimpleAudioEngine(url, playSpeed);
}

void AudioTools::PlaySimpleAudioEngine(std::string_view url, float playSpeed) {
    if (!GameData::Get().GameMusicOn.Value() || url.empty()) return;
    auto& state = State();
    if (state.ClipCache.find(url) == state.ClipCache.end()) {
        if (!engine::Resources::Find(url, engine::Resources::Kind::Audio)) {
            engine::Resources::WarnMissing(url, "sound", "not played");
            return;
        }
        // Added only after a successful lookup, so a missing clip is searched for again on the
        // next request.
        state.ClipCache.emplace(url);
    }
    EnsureOneShotSource();
    // Pitch belongs to the whole source, and the shared one is never changed here, so any other
    // speed needs a source of its own.
    if (IsNormalSpeed(playSpeed)) {
        if (AudioSource* shared = state.GlobalOneShotSource.Get()) shared->PlayOneShot(url);
        return;
    }
    engine::Component* owner = state.PoolOwner.Get();
    engine::GameObject* object = owner && state.SourcePool ? state.SourcePool->Take(owner->Owner()) : nullptr;
    // Without an owner, a pool or an object from it, the effect is skipped and no timer starts.
    if (!object) return;
    AudioSource* source = object->GetOrAddComponent<AudioSource>();
    source->clip = std::string(url);
    // A pooled source may carry settings from its last use, so clip, loop and pitch are all set
    // before Play.
    source->loop = false;
    source->pitch = playSpeed;
    source->Play();
    // Real time: a paused game still lets the sound finish and the source come back.
    double hold = engine::Audio().ClipLength(url, playSpeed) + 0.1;
    owner->GetTimers().After(
        owner, hold,
        [held = engine::Handle<engine::GameObject>(object)] {
            // State is read again when the timer fires, because the pool may have been uninstalled
            // and the object may be gone by then.
            auto& s = State();
            if (s.SourcePool && held) s.SourcePool->Return(held.Get());
        },
        true);
}

void AudioTools::PlayClickButtonSound() {
    PlaySimpleAudioEngine(EngineType::ClickButton, 1);
}

void AudioTools::AddClickSounds(engine::GameObject* root) {
    if (!root) return;
    if (auto* button = root->GetComponent<engine::ui::Button>())
        button->onClick.AddListener([] { PlayClickButtonSound(); });
    for (engine::GameObject* child : root->Children()) AddClickSounds(child);
}

void AudioTools::EnsureOneShotSource() {
    auto& state = State();
    if (state.GlobalOneShotSource) return;
    engine::Scene* scene = SoundScene();
    if (!scene) return;
    engine::GameObject* global = scene->Create(OneShotObjectName);
    // Keeps the shared source alive across scene loads, so one object can serve every later
    // effect.
    global->SetDontDestroyOnLoad(true);
    auto* source = global->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 0;
    source->volume = 1;
    state.GlobalOneShotSource = source;
}

// With a null owner, SoundScene falls back to the singletons' scene and effects at changed speed
// are skipped.
void AudioTools::SetSourcePool(engine::Pool* pool, engine::Component* owner) {
    State().SourcePool = pool;
    State().PoolOwner = owner;
}

bool AudioTools::IsCached(std::string_view url) {
    return State().ClipCache.find(url) != State().ClipCache.end();
}

void AudioTools::Reset() {
    auto& state = State();
    state.ClipCache.clear();
    state.GlobalOneShotSource.Reset();
    state.AudioBg.Reset();
    state.BgLoaded = false;
    state.SourcePool = nullptr;
    state.PoolOwner.Reset();
}

}  // namespace game
