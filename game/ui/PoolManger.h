#pragma once
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Pool.h"

namespace game {

// The game's object pools: flying money coins, floating tips and audio sources. Taking an object
// activates it and moves it under the given parent; returning hides it and queues it again.
// The instance is set when the component is created and cleared when it goes.
class PoolManger : public engine::Component {
public:
    static constexpr size_t MoneyCount = 10;
    static constexpr size_t TipsCount = 2;
    static constexpr size_t AudioSourceCount = 2;

    static PoolManger* Instance() { return _instance.Get(); }

    engine::Pool& MoneyPrefabPool() { return *_money; }
    engine::Pool& TipsPrefabPool() { return *_tips; }
    engine::Pool& AudioSourcePool() { return *_audio; }

    // The templates of the pooled objects.
    static engine::GameObject* BuildMoneyIcon(engine::Scene& scene, engine::GameObject* parent);
    static engine::GameObject* BuildTip(engine::Scene& scene, engine::GameObject* parent);
    static engine::GameObject* BuildAudioSource(engine::Scene& scene, engine::GameObject* parent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::optional<engine::Pool> _money;
    std::optional<engine::Pool> _tips;
    std::optional<engine::Pool> _audio;
    static inline engine::Handle<PoolManger> _instance;
};

}  // namespace game
