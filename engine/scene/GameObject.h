#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Affine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

class Scene;

// A node of the scene: name, active flag, place in the hierarchy, layer, transform and
// components. Owned by its Scene; hold a Handle<GameObject> when it may go away.
class GameObject : public Object {
public:
    ~GameObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Scene* GetScene() const { return _scene; }

    // Active flags: self, and in hierarchy (self and every ancestor active).
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    // Hierarchy. Changes asked for while the scene is walked apply when the walk ends.
    GameObject* Parent() const { return _parent; }
    std::span<GameObject* const> Children() const { return _children; }
    size_t ChildCount() const { return _children.size(); }
    GameObject* Child(size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
    // null parent makes it a root. worldPositionStays keeps its world position, rotation and scale.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetSiblingIndex(size_t index);
    size_t SiblingIndex() const;
    bool IsChildOf(const GameObject* ancestor) const;  // true for itself too
    // Child by name, or by a path of names ("Panel/Button"); null when absent.
    GameObject* Find(std::string_view path) const;

    // Transform: local position (x, y, z), rotation about z in degrees, scale (x, y).
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) { _localPosition = p; }
    float LocalRotationZ() const { return _localRotationZ; }
    void SetLocalRotationZ(float degrees) { _localRotationZ = degrees; }
    Vec2 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec2 s) { _localScale = s; }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float RotationZ() const;
    void SetRotationZ(float degrees);
    Vec2 LossyScale() const;

    Affine LocalMatrix() const;
    Affine LocalToWorldMatrix() const;
    Affine WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocalMatrix().Apply(world); }
    Vec2 TransformVector(Vec2 local) const { return LocalToWorldMatrix().ApplyVector(local); }
    Vec2 InverseTransformVector(Vec2 world) const { return WorldToLocalMatrix().ApplyVector(world); }

    // Components. AddComponent calls Awake at once and OnEnable when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        // Layout, drawing and hit tests ask every object for the same few kinds each frame, and
        // a failed dynamic_cast is slow: answers are kept until any component anywhere is added
        // or removed.
        const void* tag = &LookupTag<T>::id;
        if (_lookup.epoch != ComponentEpoch()) _lookup = {ComponentEpoch()};
        for (size_t i = 0; i < kLookups; ++i)
            if (_lookup.tags[i] == tag) return static_cast<T*>(_lookup.found[i]);
        T* found = nullptr;
        for (const auto& c : _components) {
            if (c->_destroying) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                break;
            }
        }
        const size_t slot = _lookup.next++ % kLookups;
        _lookup.tags[slot] = tag;
        _lookup.found[slot] = found;
        return found;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (!c->_destroying)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // Depth first, this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto* child : _children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    std::span<const std::unique_ptr<Component>> Components() const { return _components; }

    // Deferred to the end of the frame; takes the children along.
    void Destroy();
    bool IsDestroying() const override { return _destroying; }

    // Kept when another scene is loaded (only meaningful on roots).
    void SetDontDestroyOnLoad(bool keep) { _dontDestroyOnLoad = keep; }
    bool DontDestroyOnLoad() const { return _dontDestroyOnLoad; }

private:
    friend class Scene;
    GameObject(Scene* scene, std::string name) : _scene(scene), _name(std::move(name)) {}
    template <class T>
    struct LookupTag {
        static constexpr char id = 0;
    };
    static constexpr size_t kLookups = 4;
    struct Lookups {
        uint64_t epoch = 0;
        const void* tags[kLookups] = {};
        void* found[kLookups] = {};
        size_t next = 0;
    };
    // Moves on whenever a component is added, starts going or goes, in any scene.
    static uint64_t& ComponentEpochRef() {
        static uint64_t epoch = 1;
        return epoch;
    }
    static uint64_t ComponentEpoch() { return ComponentEpochRef(); }
    static void ComponentsChanged() { ++ComponentEpochRef(); }
    mutable Lookups _lookup;
    void Attach(std::unique_ptr<Component> component);
    void ApplyParent(GameObject* parent, bool worldPositionStays);
    void ApplySiblingIndex(size_t index);

    Scene* _scene;
    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;  // set when placed in the scene
    bool _destroying = false;
    bool _dontDestroyOnLoad = false;
    int _layer = 0;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Vec3 _localPosition;
    float _localRotationZ = 0;
    Vec2 _localScale{1, 1};
};

template <class T>
T* Component::GetComponent() const {
    return _owner ? _owner->GetComponent<T>() : nullptr;
}

}  // namespace engine
