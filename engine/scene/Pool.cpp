#include "engine/scene/Pool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Prefabs.h"

namespace engine {

Pool::Pool(Scene& scene, Factory factory, size_t prewarm, GameObject* home)
    : _scene(&scene), _factory(std::move(factory)), _home(home), _hasHome(home != nullptr) {
    _free.reserve(prewarm);
    for (size_t i = 0; i < prewarm; ++i)
        if (GameObject* o = Make()) Return(o);
}

Pool Pool::FromPrefab(Scene& scene, std::string prefab, size_t prewarm, GameObject* home) {
    return Pool(
        scene, [prefab](Scene& s, GameObject* parent) { return Prefabs::Instantiate(prefab, s, parent); },
        prewarm, home);
}

GameObject* Pool::Make() {
    GameObject* o = _factory ? _factory(*_scene, _home.Get()) : nullptr;
    if (!o) {
        log::Warn("Pool: the factory made nothing");
        return nullptr;
    }
    ++_created;
    // Dead ones dropped once the list doubled since the last time: many taken at once stay linear.
    if (_made.size() >= 2 * _prunedAt + 16) {
        std::erase_if(_made, [](const Handle<GameObject>& h) { return !h.IsAlive(); });
        _prunedAt = _made.size();
    }
    _made.push_back(o);
    return o;
}

GameObject* Pool::Take(GameObject* parent) {
    GameObject* o = nullptr;
    while (!o && !_free.empty()) {
        o = _free.back().Get();
        _queued.erase(Key(_free.back().Id()));
        _free.pop_back();
        if (o && o->IsDestroying()) o = nullptr;
    }
    if (!o) o = Make();
    if (!o) return nullptr;
    // Parent first, so OnEnable sees where it now lives.
    o->SetParent(parent);
    o->SetActive(true);
    return o;
}

void Pool::Return(GameObject* o) {
    if (!o || o->IsDestroying() || o->GetScene() != _scene) return;
    Handle<GameObject> h = o;
    if (_queued.count(Key(h.Id()))) {
        log::Warn("Pool: '" + o->Name() + "' returned twice");
        return;
    }
    o->SetActive(false);
    GameObject* home = _home.Get();
    if (_hasHome && !home) home = nullptr;  // the home went away: keep them at the root
    o->SetParent(home);
    _free.push_back(h);
    _queued.insert(Key(h.Id()));
}

size_t Pool::Available() const {
    return static_cast<size_t>(std::count_if(_free.begin(), _free.end(), [](const Handle<GameObject>& h) {
        GameObject* o = h.Get();
        return o && !o->IsDestroying();
    }));
}

size_t Pool::InUse() const {
    // Objects it did not make may be returned to it too: count only its own that are out.
    return static_cast<size_t>(std::count_if(_made.begin(), _made.end(), [this](const Handle<GameObject>& h) {
        GameObject* o = h.Get();
        return o && !o->IsDestroying() && !_queued.count(Key(h.Id()));
    }));
}

}  // namespace engine
