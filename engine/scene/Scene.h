#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ComponentHook.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Clock;
class Timers;
class Routines;
class Tweens;
namespace ui {
class EventSystem;
}

// What the components of a scene run on. The composition root (or a test fixture) wires
// them; a component reaches them through its scene, never through a global.
struct SceneServices {
    Clock* Time = nullptr;
    Timers* Timer = nullptr;
    Routines* Routine = nullptr;
    Tweens* Tween = nullptr;
    ui::EventSystem* Events = nullptr;  // null where no input is delivered (tools, plain tests)
    ComponentHook* Hook = nullptr;      // the routines above, as the scene sees them
};

// Owns the objects of the loaded scene and runs their lifecycle. Structural changes are
// applied between phases: destroys (and scene loads) at Flush, hierarchy changes asked for
// during a walk when the walk ends.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject* Create(std::string name, GameObject* parent = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    std::span<GameObject* const> Roots() const { return _roots; }
    size_t ObjectCount() const { return _objects.size(); }
    // The earliest created object with this name anywhere in the scene (not a tree walk).
    GameObject* FindByName(std::string_view name, bool includeInactive = false) const;

    // A component of type T anywhere in the scene; skips objects being destroyed.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : _components) {
            if (c->_destroying || (!includeInactive && !c->Owner()->ActiveInHierarchy())) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }

    // Frame phases, called by the engine loop in this order.
    void StartPending();  // Start for components that are active and not started yet
    void Update();        // Update for every started, active and enabled component
    void Flush();         // deferred destroys, then a pending scene load
    // A component waits to Start or a scene load waits: the next frame has work to do.
    bool HasWorkDue() const;

    // The tree changed (an object made, moved, shown, hidden or removed, a component added)
    // since the canvases were last laid out: positions read now may be stale.
    bool LayoutStale() const { return _treeChanges != _laidOutAt; }
    void NoteLaidOut() { _laidOutAt = _treeChanges; }

    // While a walk is open (event dispatch, drawing), re-parenting and sibling moves queue
    // up and apply when the outermost walk closes.
    class WalkScope {
    public:
        explicit WalkScope(Scene& scene) : _scene(scene) { ++_scene._walkDepth; }
        ~WalkScope() {
            if (--_scene._walkDepth == 0) _scene.ApplyStructureChanges();
        }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        Scene& _scene;
    };
    bool IsWalking() const { return _walkDepth > 0; }

    // Scene loading by name. Load is deferred to the next Flush: every root not marked
    // DontDestroyOnLoad is destroyed, then the builder registered under that name runs.
    using Builder = std::function<void(Scene&)>;
    static void RegisterBuilder(std::string name, Builder builder);
    static bool HasBuilder(std::string_view name);
    bool Load(std::string_view name);  // false (and a warning) for an unknown name
    const std::string& Name() const { return _name; }

    // Services of this scene. A scene nobody wired runs on a clock, timers, routines and
    // tweens of its own (made on first use), so two test scenes never share state.
    void SetServices(const SceneServices& services);
    // The event system registers itself here when it is made for this scene.
    void SetEvents(ui::EventSystem* events) { _services.Events = events; }
    Clock& GetClock() const;
    Timers& GetTimers() const;
    Routines& GetRoutines() const;
    Tweens& GetTweens() const;
    ui::EventSystem* GetEvents() const { return _services.Events; }

    // Destroys everything now, survivors included, and forgets a pending load (tests, shutdown).
    void Clear();

    // The scene the running game uses; singletons and finds search it.
    static Scene& Main();

private:
    struct OwnServices;
    friend class GameObject;
    friend class Component;

    struct StructureChange {
        enum class Kind { Parent, SiblingIndex };
        Kind What;
        Handle<GameObject> Target;
        Handle<GameObject> NewParent;  // null with ToRoot set means "make it a root"
        bool ToRoot = false;
        bool WorldPositionStays = false;
        size_t Index = 0;  // SIZE_MAX means last
    };

    void Register(std::unique_ptr<Component> component, GameObject* owner);
    void RefreshActive(GameObject* object);
    void RefreshComponent(Component* component);
    void QueueStructureChange(const StructureChange& change);
    void ApplyStructureChanges();
    void MarkDestroying(GameObject* object);
    void DestroyMarked();
    void FinalizeComponent(Component* component);
    void StopRoutines(Component* component);
    ComponentHook* HookInUse() const;
    OwnServices& Own() const;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    std::vector<Component*> _components;  // every component, in the order added
    std::vector<Component*> _pendingStart;
    std::vector<GameObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    std::vector<StructureChange> _structureChanges;
    int _walkDepth = 0;
    uint64_t _treeChanges = 0;
    uint64_t _laidOutAt = 0;
    bool _destroyedSome = false;
    std::string _name;
    std::string _pendingLoad;
    SceneServices _services;
    mutable std::unique_ptr<OwnServices> _own;
    // An unwired scene's routines and tweens, made on first use by their own folders (after
    // the clock above, so they go before it).
    mutable std::shared_ptr<void> _ownRoutines;
    mutable std::shared_ptr<void> _ownTweens;
    mutable ComponentHook* _ownHook = nullptr;
    bool _loadPending = false;
};

}  // namespace engine
