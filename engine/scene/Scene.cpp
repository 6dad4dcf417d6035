/*
 * Runs the life of a scene's objects: creating one links it into the tree at once, while
 * destroying one only marks and queues it until DestroyMarked runs. The engine loop calls
 * StartPending, Update and Flush in turn, and memory is freed in the last of these, so raw
 * pointers held in the lists stay valid during the first two. Flags on each component record how
 * far it has come and keep its hooks from firing twice. Hooks may change the scene at almost any
 * point, which is why loops go by index or repeat until nothing is left.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"

namespace engine {
namespace {

// Built on the first call, so builders can be registered during static initialization. The
// transparent comparator lets a string_view be looked up without making a string.
std::map<std::string, Scene::Builder, std::less<>>& Builders() {
    static std::map<std::string, Scene::Builder, std::less<>> builders;
    return builders;
}

// Parents come before their children, and hooks run in that order. It appends, so the caller
// clears the list first.
void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (size_t i = 0; i < root->ChildCount(); ++i) CollectSubtree(root->Child(i), out);
}

}  // namespace

// What an unwired scene runs on; its routines and tweens are made where they live.
struct Scene::OwnServices {
    // Must stay above Timer, which is constructed with its address.
    Clock Time;
    Timers Timer{&Time};
};

Scene::Scene() {
    // Room up front so a steady frame that queues a change or two does not allocate.
    _destroyQueue.reserve(64);
    _componentDestroyQueue.reserve(16);
    _structureChanges.reserve(64);
    _pendingStart.reserve(64);
}

// Clearing here runs OnDisable and OnDestroy while the scene's members still exist.
Scene::~Scene() {
    Clear();
}

Scene::OwnServices& Scene::Own() const {
    if (!_own) _own = std::make_unique<OwnServices>();
    return *_own;
}

void Scene::SetServices(const SceneServices& services) {
    // Routines nobody hears about would outlive the components they belong to.
    if (services.Routine && !services.Hook)
        log::Error("SetServices: routines wired without their component hook");
    // Only pointers are copied, so the services must outlive their use here. This also replaces an
    // event system set earlier through SetEvents.
    _services = services;
}

ComponentHook* Scene::HookInUse() const {
    // An unwired scene that never ran a routine has none to touch: do not make one.
    return _services.Routine ? _services.Hook : _ownHook;
}

void Scene::StopRoutines(Component* c) {
    if (ComponentHook* h = HookInUse()) h->ComponentStopped(c);
}

GameObject* Scene::Create(std::string name, GameObject* parent) {
    if (parent && (parent->_scene != this || parent->_destroying)) {
        log::Warn("Create: parent of '" + name + "' is not usable, the object becomes a root");
        parent = nullptr;
    }
    auto owned = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* object = owned.get();
    _objects.push_back(std::move(owned));
    ++_treeChanges;
    object->_parent = parent;
    (parent ? parent->_children : _roots).push_back(object);
    object->_activeInHierarchy = !parent || parent->_activeInHierarchy;
    return object;
}

// The component is linked to its owner and listed before Awake, so the hook can already use both.
// OnEnable follows within this call if the object is active; Start waits for StartPending.
void Scene::Register(std::unique_ptr<Component> component, GameObject* owner) {
    Component* c = component.get();
    c->_owner = owner;
    owner->_components.push_back(std::move(component));
    GameObject::ComponentsChanged();
    _components.push_back(c);
    _pendingStart.push_back(c);
    ++_treeChanges;
    // A component added to an object on its way out is marked too, so StartPending and Update pass
    // it over.
    if (owner->_destroying) c->_destroying = true;
    c->_awaking = true;
    c->Awake();
    c->_awaking = false;
    RefreshComponent(c);
}

void Scene::RefreshComponent(Component* c) {
    bool want = c->_enabled && !c->_destroyed && c->_owner->_activeInHierarchy;
    if (want == c->_live) return;
    // Stored before the hook runs: if the hook leads back here with nothing changed, the
    // comparison above returns instead of firing it again.
    c->_live = want;
    if (want) {
        c->OnEnable();
        // Routines its Awake started begin now, after OnEnable as if started there.
        if (c->_live && !c->_destroying)
            if (ComponentHook* h = HookInUse()) h->ComponentBegan(c);
    } else {
        c->OnDisable();
        StopRoutines(c);
    }
}

// Descends only where the effective state changes. If a parent is hidden and its child was already
// switched off itself, the child's state stays false and its whole subtree is left alone.
void Scene::RefreshActive(GameObject* object) {
    bool want = object->_activeSelf && (!object->_parent || object->_parent->_activeInHierarchy);
    if (want == object->_activeInHierarchy) return;
    object->_activeInHierarchy = want;
    ++_treeChanges;
    // Index loops: a hook may add components or children while we go.
    for (size_t i = 0; i < object->_components.size(); ++i) RefreshComponent(object->_components[i].get());
    for (size_t i = 0; i < object->_children.size(); ++i) RefreshActive(object->_children[i]);
}

void Scene::QueueStructureChange(const StructureChange& change) {
    _structureChanges.push_back(change);
}

void Scene::ApplyStructureChanges() {
    // Index loop: an OnEnable fired by a move may queue more.
    for (size_t i = 0; i < _structureChanges.size(); ++i) {
        // Copied, because a hook may queue another change and reallocate the vector.
        StructureChange change = _structureChanges[i];
        GameObject* target = change.Target.Get();
        if (!target || target->_destroying) continue;
        if (change.What == StructureChange::Kind::SiblingIndex) {
            target->ApplySiblingIndex(change.Index);
            continue;
        }
        GameObject* parent = change.NewParent.Get();
        if (!parent && !change.ToRoot) continue;  // the new parent went away meanwhile
        // An earlier entry may have made this move a cycle: with A under B queued before B under
        // A, the first applies and the second is dropped.
        if (parent && parent->IsChildOf(target)) continue;
        target->ApplyParent(parent, change.WorldPositionStays);
    }
    _structureChanges.clear();
}

// The whole subtree is marked now, so finds and updates skip it at once, but only its top object
// is queued. A repeated call returns early.
void Scene::Destroy(GameObject* object) {
    if (!object || object->_scene != this || object->_destroying) return;
    MarkDestroying(object);
    _destroyQueue.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || !component->_owner || component->_owner->_scene != this || component->_destroying)
        return;
    component->_destroying = true;
    GameObject::ComponentsChanged();
    _componentDestroyQueue.push_back(component);
}

void Scene::MarkDestroying(GameObject* object) {
    object->_destroying = true;
    GameObject::ComponentsChanged();
    for (auto& c : object->_components) c->_destroying = true;
    for (auto* child : object->_children) MarkDestroying(child);
}

void Scene::FinalizeComponent(Component* c) {
    // A hook may queue a component and then its whole object; the object's teardown can finish the
    // component first, and its queue entry then ends here.
    if (c->_destroyed) return;
    c->_destroying = true;
    GameObject::ComponentsChanged();
    if (c->_live) {
        c->_live = false;
        c->OnDisable();
    }
    StopRoutines(c);
    c->_destroyed = true;
    c->OnDestroy();
}

// Nothing is freed until both queues are empty, so queued pointers stay valid while hooks run.
void Scene::DestroyMarked() {
    std::vector<GameObject*> subtree;
    // Hooks may destroy more: keep going until nothing is queued.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        while (!_componentDestroyQueue.empty()) {
            Component* c = _componentDestroyQueue.back();
            _componentDestroyQueue.pop_back();
            FinalizeComponent(c);
            _destroyedSome = true;
            ++_treeChanges;
        }
        while (!_destroyQueue.empty()) {
            GameObject* root = _destroyQueue.back();
            _destroyQueue.pop_back();
            _destroyedSome = true;
            ++_treeChanges;
            // An ancestor on its way out takes this one along.
            if (root->_parent && root->_parent->_destroying) continue;
            // OnDisable for all first, then OnDestroy; repeat while hooks add children.
            bool ranHooks = true;
            // Ends after a pass that fires no hook, so a tree with live components takes at least
            // two passes.
            while (ranHooks) {
                ranHooks = false;
                subtree.clear();
                CollectSubtree(root, subtree);
                for (auto* o : subtree) {
                    // Marked again because a hook may have attached objects after Destroy marked
                    // the tree.
                    MarkDestroying(o);
                    for (size_t i = 0; i < o->_components.size(); ++i) {
                        Component* c = o->_components[i].get();
                        if (c->_live) {
                            c->_live = false;
                            c->OnDisable();
                            ranHooks = true;
                        }
                        StopRoutines(c);
                    }
                }
                for (auto* o : subtree)
                    for (size_t i = 0; i < o->_components.size(); ++i) {
                        Component* c = o->_components[i].get();
                        if (!c->_destroyed) {
                            c->_destroyed = true;
                            c->OnDestroy();
                            ranHooks = true;
                        }
                    }
            }
            // Detach; the objects themselves are freed below.
            std::erase(root->_parent ? root->_parent->_children : _roots, root);
            root->_parent = nullptr;
        }
    }
    if (!_destroyedSome) return;
    _destroyedSome = false;
    GameObject::ComponentsChanged();
    // These lists do not own their components and the test reads each one, so they must be purged
    // before the owners free them below.
    std::erase_if(_components, [](Component* c) { return c->_destroyed; });
    std::erase_if(_pendingStart, [](Component* c) { return c->_destroyed; });
    for (auto& o : _objects)
        if (!o->_destroying) std::erase_if(o->_components, [](const auto& c) { return c->_destroyed; });
    std::erase_if(_objects, [](const auto& o) { return o->_destroying; });
}

void Scene::StartPending() {
    // Entries that must wait are packed to the front. With A and C live and B inactive, A and C
    // start, B moves to slot 0 and the list shrinks to one. The write position never passes the
    // read position.
    size_t keep = 0;
    // Index loop: Start may add components, which then start in this same pass.
    for (size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i];
        if (c->_destroying) {
            _pendingStart[keep++] = c;  // dropped at Flush
            continue;
        }
        if (!c->_live) {
            _pendingStart[keep++] = c;  // starts once it is active and enabled
            continue;
        }
        c->_started = true;
        c->Start();
    }
    _pendingStart.resize(keep);
}

bool Scene::HasWorkDue() const {
    if (_loadPending) return true;
    // Components that are inactive do not count, since StartPending would only keep them waiting.
    for (const Component* c : _pendingStart)
        if (c->_live && !c->_destroying) return true;
    return false;
}

void Scene::Update() {
    // Components added during the walk have not started; they wait for the next frame.
    const size_t count = _components.size();
    // Destroying only marks during the walk and entries leave the list in DestroyMarked, so these
    // indices stay good.
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c->_started && c->_live && !c->_destroying) c->Update();
    }
}

void Scene::Flush() {
    if (_walkDepth == 0) ApplyStructureChanges();
    DestroyMarked();
    if (!_loadPending) return;
    // Cleared before the old scene's hooks and the builder run, so a Load they ask for is kept for
    // the next Flush.
    _loadPending = false;
    std::string name = std::move(_pendingLoad);
    for (size_t i = 0; i < _roots.size(); ++i)
        if (!_roots[i]->_dontDestroyOnLoad) Destroy(_roots[i]);
    // The old objects must be gone before the builder runs, or its finds and counts would include
    // them.
    DestroyMarked();
    _name = name;
    auto it = Builders().find(name);
    if (it != Builders().end()) it->second(*this);
}

GameObject* Scene::FindByName(std::string_view name, bool includeInactive) const {
    // Objects are appended and erased without reordering, so the first match is the oldest.
    for (const auto& o : _objects)
        if (!o->_destroying && o->_name == name && (includeInactive || o->_activeInHierarchy)) return o.get();
    return nullptr;
}

void Scene::RegisterBuilder(std::string name, Builder builder) {
    Builders()[std::move(name)] = std::move(builder);
}

bool Scene::HasBuilder(std::string_view name) {
    return Builders().find(name) != Builders().end();
}

bool Scene::Load(std::string_view name) {
    if (!HasBuilder(name)) {
        log::Warn("Load: no scene named '" + std::string(name) + "'");
        return false;
    }
    // A second Load before the Flush overwrites the first. An unknown name leaves an earlier
    // request standing.
    _pendingLoad = std::string(name);
    _loadPending = true;
    return true;
}

void Scene::Clear() {
    _loadPending = false;
    _structureChanges.clear();
    // Hooks may create objects while we tear down; loop until the scene is empty.
    for (int round = 0; round < 16 && !_objects.empty(); ++round) {
        for (size_t i = 0; i < _roots.size(); ++i) Destroy(_roots[i]);
        DestroyMarked();
    }
    if (!_objects.empty()) log::Error("Scene::Clear: hooks keep creating objects; leaving them");
    _name.clear();
}

// Each service falls back separately: with only a clock wired, the scene's own timers still run on
// its own clock.
Clock& Scene::GetClock() const {
    return _services.Time ? *_services.Time : Own().Time;
}
Timers& Scene::GetTimers() const {
    return _services.Timer ? *_services.Timer : Own().Timer;
}

Scene& Scene::Main() {
    // Allocated and never deleted, so no hooks run during static destruction, when other globals
    // may be gone.
    static Scene* scene = new Scene;
    return *scene;
}

}  // namespace engine
