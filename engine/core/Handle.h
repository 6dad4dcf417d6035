#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

// Slot plus generation: a handle to something freed resolves to null instead of dangling.
struct HandleId {
    uint32_t Slot = 0;
    uint32_t Generation = 0;  // 0 is never issued, so a default id is null
    constexpr bool operator==(const HandleId&) const = default;
    constexpr bool IsNull() const { return Generation == 0; }
};

// Base of everything a handle can point at (objects, components). Registers itself on
// construction and releases its slot on destruction.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HandleId Id() const { return _id; }
    // On its way out (a scene object or component waiting for the end of the frame).
    virtual bool IsDestroying() const { return false; }

    // The live object behind an id, or null once it was freed.
    static Object* Resolve(HandleId id);
    // Live objects, for leak checks in tests.
    static size_t LiveCount();

private:
    HandleId _id;
};

// A weak reference. Get() is null once the object is gone, so callbacks, tweens and
// routines that outlive their target do nothing instead of crashing.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : _id(p ? static_cast<const Object*>(p)->Id() : HandleId{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(_id)); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() { _id = {}; }
    HandleId Id() const { return _id; }
    bool operator==(const Handle& o) const { return _id == o._id; }

private:
    HandleId _id;
};

// What a delayed call or a tween belongs to: an object or a component. It dies when its
// owner is destroyed (or is on its way out), not when the owner is merely deactivated.
class Lifetime {
public:
    Lifetime(const Object* owner) : _id(owner ? owner->Id() : HandleId{}), _missing(owner == nullptr) {}
    // For callers that cancel by id themselves and outlive every scene (the SDK's host).
    static Lifetime Unowned() { return Lifetime(); }

    bool IsGone() const {
        if (_id.IsNull()) return false;
        Object* o = Object::Resolve(_id);
        return !o || o->IsDestroying();
    }
    // Null where an owner was meant.
    bool Missing() const { return _missing; }
    HandleId Id() const { return _id; }

private:
    Lifetime() = default;
    HandleId _id;
    bool _missing = false;
};

}  // namespace engine
