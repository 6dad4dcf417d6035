/*
 * Handles an object's place in the tree, its transform and its link to the scene. World values are
 * worked out through the parents on each call, so moving a parent needs no update of its children.
 * Parent and sibling changes go through the Apply methods, directly or by way of the scene's queue
 * while it is being walked. The Component methods at the end reach everything through the owner's
 * scene.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // Only the object's own flag is set here; the scene works out what it means for the hierarchy.
    _scene->RefreshActive(this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (_destroying || parent == _parent) return;
    // IsChildOf is true for the object itself, so this also refuses self-parenting. A cycle would
    // make every walk up the parents endless.
    if (parent && (parent->_scene != _scene || parent->IsChildOf(this))) {
        log::Warn("SetParent ignored: '" + _name + "' cannot go under '" + parent->_name + "'");
        return;
    }
    if (_scene->IsWalking()) {
        _scene->QueueStructureChange(
            {Scene::StructureChange::Kind::Parent, this, parent, parent == nullptr, worldPositionStays, 0});
        return;
    }
    ApplyParent(parent, worldPositionStays);
}

void GameObject::ApplyParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // World values depend on the current parent, so they are read before the links change.
    Vec3 worldPos = Position();
    float worldRot = RotationZ();
    Vec2 worldScale = LossyScale();

    auto& from = _parent ? _parent->_children : _scene->_roots;
    std::erase(from, this);
    auto& to = parent ? parent->_children : _scene->_roots;
    to.push_back(this);
    _parent = parent;
    ++_scene->_treeChanges;

    if (worldPositionStays) {
        // The setters convert through _parent, which must already be the new one.
        SetPosition(worldPos);
        SetRotationZ(worldRot);
        // World scale 6 under a parent scale of 2 becomes local 3. An axis where the parent is 0
        // keeps the world value instead of dividing by zero.
        Vec2 ps = parent ? parent->LossyScale() : Vec2{1, 1};
        _localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y};
    }
    // Moved under something on its way out: it goes along.
    if (parent && parent->_destroying) _scene->MarkDestroying(this);
    _scene->RefreshActive(this);
}

void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}
void GameObject::SetAsLastSibling() {
    // ApplySiblingIndex cuts this down to the end of the list.
    SetSiblingIndex(SIZE_MAX);
}

void GameObject::SetSiblingIndex(size_t index) {
    if (_destroying) return;
    if (_scene->IsWalking()) {
        _scene->QueueStructureChange(
            {Scene::StructureChange::Kind::SiblingIndex, this, nullptr, false, false, index});
        return;
    }
    ApplySiblingIndex(index);
}

void GameObject::ApplySiblingIndex(size_t index) {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    ++_scene->_treeChanges;
    // The index counts places after removal: in A, B, C, moving A to 1 gives B, A, C.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), this);
}

size_t GameObject::SiblingIndex() const {
    const auto& list = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<size_t>(it - list.begin());
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (o == ancestor) return true;
    return false;
}

// Takes the first match at each level and never goes back: with two children named A, "A/B" looks
// only under the first. Inactive objects are found, dying ones skipped, and an empty path gives
// null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (auto* child : node->_children)
            if (!child->_destroying && child->_name == part) {
                next = child;
                break;
            }
        node = next;
    }
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

Affine GameObject::LocalMatrix() const {
    return Affine::Trs({_localPosition.x, _localPosition.y}, _localRotationZ, _localScale);
}

Affine GameObject::LocalToWorldMatrix() const {
    // The local matrix applies first, then the parent's; swapping the factors would change the
    // result.
    return _parent ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 GameObject::Position() const {
    if (!_parent) return _localPosition;
    Vec2 p = _parent->TransformPoint({_localPosition.x, _localPosition.y});
    // Depth simply adds up, untouched by rotation and scale.
    return {p.x, p.y, _parent->Position().z + _localPosition.z};
}

void GameObject::SetPosition(Vec3 world) {
    if (!_parent) {
        _localPosition = world;
        return;
    }
    // Under a parent scaled to 0 the inverse is the identity, so x and y are stored as given.
    Vec2 p = _parent->InverseTransformPoint({world.x, world.y});
    _localPosition = {p.x, p.y, world.z - _parent->Position().z};
}

float GameObject::RotationZ() const {
    return _parent ? _parent->RotationZ() + _localRotationZ : _localRotationZ;
}

void GameObject::SetRotationZ(float degrees) {
    _localRotationZ = _parent ? degrees - _parent->RotationZ() : degrees;
}

Vec2 GameObject::LossyScale() const {
    if (!_parent) return _localScale;
    Vec2 p = _parent->LossyScale();
    // Multiplied axis by axis without regard to rotation.
    return {p.x * _localScale.x, p.y * _localScale.y};
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    _scene->Register(std::move(component), this);
}

void GameObject::Destroy() {
    _scene->Destroy(this);
}

Scene* Component::OwnerScene() const {
    return _owner ? _owner->GetScene() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Without an owner only the flag changes.
    if (_owner) _owner->GetScene()->RefreshComponent(this);
}

}  // namespace engine

namespace engine {

// This and the getters below need an attached component, as OwnerScene is null without an owner.
Clock& Component::GetClock() const {
    return OwnerScene()->GetClock();
}
Timers& Component::GetTimers() const {
    return OwnerScene()->GetTimers();
}
Routines& Component::GetRoutines() const {
    return OwnerScene()->GetRoutines();
}
Tweens& Component::GetTweens() const {
    return OwnerScene()->GetTweens();
}
ui::EventSystem* Component::GetEvents() const {
    return OwnerScene()->GetEvents();
}

}  // namespace engine
