#pragma once

namespace engine {

class Component;

// Told when a component begins running (enabled in an active object) and when it stops
// (disabled, deactivated or destroyed). The routines follow their owners through it, so the
// scene knows no scheduler.
class ComponentHook {
public:
    virtual void ComponentBegan(const Component* component) = 0;
    virtual void ComponentStopped(const Component* component) = 0;

protected:
    virtual ~ComponentHook() = default;
};

}  // namespace engine
