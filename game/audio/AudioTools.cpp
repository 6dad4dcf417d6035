#include "game/audio/AudioTools.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/core/Timers.h"
#include "engine/platform/Services.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "game/economy/GameData.h"

namespace game {
namespace {

struct AudioState {
    std::set<std::string, std::less<>> ClipCache;
    engine::Handle<engine::GameObject> GlobalOneShotSource;
    bool BgLoaded = false;
    engine::Pool* SourcePool = nullptr;
    engine::Handle<engine::Component> PoolOwner;
};

AudioState& State() {
    static AudioState state;
    return state;
}

bool IsNormalSpeed(float speed) {
    float tolerance =
        std::max(1e-6f * std::max(std::fabs(speed), 1.0f), 8 * std::numeric_limits<float>::min());
    return std::fabs(speed - 1.0f) <= tolerance;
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
    return "";
}

void AudioTools::LoadBackgroundMusic() {
    State().BgLoaded = engine::Resources::Find(BgmPath, engine::Resources::Kind::Audio).has_value();
}

bool AudioTools::MusicLoaded() {
    return State().BgLoaded;
}

void AudioTools::PlayBackgroundMusic() {
    if (State().BgLoaded) engine::Audio().PlayMusic(BgmPath, true);
}

void AudioTools::StopBackgroundMusic() {
    if (State().BgLoaded) engine::Audio().StopMusic();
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
        if (!engine::Resources::Find(url, engine::Resources::Kind::Audio)) return;
        state.ClipCache.emplace(url);
    }
    EnsureOneShotSource();
    if (IsNormalSpeed(playSpeed)) {
        engine::Audio().PlayOneShot(url, 1, 1);
        return;
    }
    engine::Component* owner = state.PoolOwner.Get();
    engine::GameObject* source = owner && state.SourcePool ? state.SourcePool->Take(owner->Owner()) : nullptr;
    engine::Audio().PlayOneShot(url, 1, playSpeed);
    if (!source) return;
    double hold = engine::Audio().ClipLength(url, playSpeed) + 0.1;
    owner->GetTimers().After(
        owner, hold,
        [source = engine::Handle<engine::GameObject>(source)] {
            auto& s = State();
            if (s.SourcePool && source) s.SourcePool->Return(source.Get());
        },
        true);
}

void AudioTools::PlayClickButtonSound() {
    PlaySimpleAudioEngine(EngineType::ClickButton, 1);
}

void AudioTools::EnsureOneShotSource() {
    auto& state = State();
    if (state.GlobalOneShotSource) return;
    engine::Component* owner = state.PoolOwner.Get();
    if (!owner || !owner->OwnerScene()) return;
    engine::GameObject* global = owner->OwnerScene()->Create("GlobalAudio");
    global->SetDontDestroyOnLoad(true);
    state.GlobalOneShotSource = global;
}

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
    state.BgLoaded = false;
    state.SourcePool = nullptr;
    state.PoolOwner.Reset();
}

}  // namespace game
