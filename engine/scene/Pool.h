#pragma once
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

// Reuses objects of one kind. Take activates and re-parents; Return deactivates, moves the
// object under the pool's home (or to the root) and queues it. Objects destroyed while out
// or queued are simply skipped.
class Pool {
public:
    using Factory = std::function<GameObject*(Scene& scene, GameObject* parent)>;

    Pool(Scene& scene, Factory factory, size_t prewarm = 0, GameObject* home = nullptr);
    // Builds its objects from a registered prefab.
    static Pool FromPrefab(Scene& scene, std::string prefab, size_t prewarm = 0, GameObject* home = nullptr);

    GameObject* Take(GameObject* parent = nullptr);
    void Return(GameObject* object);
    size_t Available() const;
    size_t Created() const { return _created; }
    // Objects it made that are out now: alive and not queued.
    size_t InUse() const;

private:
    GameObject* Make();
    static uint64_t Key(HandleId id) { return (uint64_t{id.Slot} << 32) | id.Generation; }

    Scene* _scene;
    Factory _factory;
    Handle<GameObject> _home;
    bool _hasHome;
    std::vector<Handle<GameObject>> _free;
    std::unordered_set<uint64_t> _queued;   // the ids in _free: a second return is found at once
    std::vector<Handle<GameObject>> _made;  // for the console's counts; dead ones are skipped
    size_t _prunedAt = 0;                   // _made's size after dead ones were last dropped
    size_t _created = 0;
};

}  // namespace engine
