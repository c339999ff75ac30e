/*
 * Keeps an object's place in the scene tree and its transform, ties components to it, and fills
 * references to scene objects. Only local transform values are stored; world values are worked out
 * on each read by walking the parent chain, so moving a parent moves its subtree with nothing to
 * update. Names, tags, activity and root membership also concern the World, which is told of each
 * change made here. The component helpers reach the world's services through the owner set in
 * Attach, so they need an attached component.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Vector3 RotateZ(Vector3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * kDegToRad, c = math::Cos(r), s = math::Sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
float SafeDiv(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}
}  // namespace

void GameObject::SetName(std::string_view name) {
    // Handed to the world because active objects are listed in its name and tag lookups. The flag
    // picks the text: false for the name, true for the tag.
    world_->RenameIndexed(*this, name, false);
}
void GameObject::SetTag(std::string_view tag) {
    world_->RenameIndexed(*this, tag, true);
}
void GameObject::SetLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !alive_) return;
    activeSelf_ = active;
    world_->RefreshActive(*this);
}

GameObject* GameObject::Child(int index) const {
    return index >= 0 && index < int(children_.size()) ? children_[std::size_t(index)] : nullptr;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

int GameObject::SiblingIndex() const {
    // A root has no parent list, so its index is its place among the world's roots; an object in
    // neither list gives -1.
    const auto& siblings = parent_ ? parent_->children_ : world_->Roots();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : int(it - siblings.begin());
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World values must be read before parent_ changes, since they are computed through the old
    // chain.
    Vector3 pos = Position();
    float rot = Rotation();
    Vector3 scale = LossyScale();
    if (parent_) {
        auto& s = parent_->children_;
        // Relies on a parented object being listed in its parent's children_: erase needs a found
        // position.
        s.erase(std::find(s.begin(), s.end(), this));
    } else {
        world_->RemoveRoot(*this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        world_->AddRoot(*this);
    }
    if (keepWorld) {
        SetPosition(pos);
        SetRotation(rot);
        Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
        // A world scale of 2 under a parent scale of 4 gives 0.5 locally. On an axis where the
        // parent's scale is 0 the result is 0.
        localScale_ = {SafeDiv(scale.x, ps.x), SafeDiv(scale.y, ps.y), SafeDiv(scale.z, ps.z)};
    }
    world_->RefreshActive(*this);
    // Indexed, with the size read again each turn, so a callback that adds a component does not
    // invalidate the loop.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->OnTransformParentChanged();
}

Vector3 GameObject::TransformPoint(Vector3 local) const {
    Vector3 p = local;
    for (const GameObject* o = this; o; o = o->parent_)
        p = o->localPosition_ + RotateZ(Vector3::Scale(o->localScale_, p), o->localRotation_);
    return p;
}

Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
    // The recursion undoes the outermost parent first, the reverse of TransformPoint. With
    // position (10, 0), rotation 90 and scale 2, world (10, 2) becomes (0, 2), then (2, 0), then
    // local (1, 0).
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = RotateZ(p - localPosition_, -localRotation_);
    return {SafeDiv(p.x, localScale_.x), SafeDiv(p.y, localScale_.y), SafeDiv(p.z, localScale_.z)};
}

Vector3 GameObject::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void GameObject::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

float GameObject::Rotation() const {
    float r = localRotation_;
    // The sum is not wrapped: 350 under a parent at 20 reads 370.
    for (const GameObject* o = parent_; o; o = o->parent_) r += o->localRotation_;
    return r;
}

void GameObject::SetRotation(float degrees) {
    localRotation_ = degrees - (parent_ ? parent_->Rotation() : 0.0f);
}

Vector3 GameObject::LossyScale() const {
    Vector3 s = localScale_;
    for (const GameObject* o = parent_; o; o = o->parent_) s = Vector3::Scale(s, o->localScale_);
    return s;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    // The index equals the slot about to be filled; Ref later finds the component by it, so the
    // order of components_ must not change.
    c.index_ = std::uint32_t(components_.size());
    components_.push_back(std::move(component));
    world_->Attached(*this, c);
}

// --- Component pieces that need the object ---

World& Component::GetWorld() const {
    return owner_->GetWorld();
}
bool Component::IsActiveAndEnabled() const {
    return active_;
}
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so a component not yet attached or on an inactive object keeps
    // the setting without being activated now.
    if (!owner_ || !owner_->ActiveInHierarchy()) return;
    if (enabled)
        GetWorld().ActivateComponent(*this);
    else
        GetWorld().DeactivateComponent(*this);
}
Clock& Component::Time() const {
    return GetWorld().Time();
}
InputState& Component::Input() const {
    return GetWorld().Input();
}
PreferenceStore& Component::Prefs() const {
    return GetWorld().Prefs();
}
engine::Random& Component::Random() const {
    return GetWorld().Random();
}
engine::Log& Component::Log() const {
    return GetWorld().Log();
}
SceneManager& Component::Scenes() const {
    return GetWorld().Scenes();
}
engine::Platform& Component::Platform() const {
    return GetWorld().Platform();
}
Physics2D& Component::Physics() const {
    return GetWorld().Physics();
}
GameObject* Component::Find(std::string_view name) const {
    return GetWorld().Find(name);
}
GameObject* Component::FindWithTag(std::string_view tag) const {
    return GetWorld().FindWithTag(tag);
}
GameObject& Component::Spawn(const GameObject& original, Vector3 position, float rotation) const {
    return GetWorld().Spawn(original, position, rotation);
}
void Component::Recycle(GameObject& instance) const {
    GetWorld().Recycle(instance);
}
void Component::Destroy(GameObject& object) const {
    GetWorld().Destroy(object);
}
RoutineHandle Component::StartRoutine(Routine routine) {
    return GetWorld().Routines().Start(*owner_, std::move(routine), GetWorld().Time());
}
void Component::StopAllRoutines() {
    // Routines are started under the object, not the component, so this also reaches those started
    // by its other components.
    GetWorld().Routines().CancelOwnedBy(*owner_);
}

// --- References ---

void ObjectRef::Reset(GameObject* object) {
    object_ = object && object->Alive() ? object : nullptr;
    generation_ = object_ ? object_->Generation() : 0;
}

void ObjectRef::CopyFrom(const ObjectRef& other) {
    if (const CloneMap* map = CloneMap::Active()) {
        if (GameObject* source = other.Get()) {
            if (GameObject* mapped = map->Map(source)) {
                Reset(mapped);
                return;
            }
        }
    }
    // Copied raw rather than through Reset, which would stamp the current generation and make a
    // gone reference look live. Targets outside the template also come here and stay shared.
    object_ = other.object_;
    generation_ = other.generation_;
}

Component* ComponentAt(GameObject& object, std::uint32_t index) {
    const auto& list = object.Components();
    return index < list.size() ? list[index].get() : nullptr;
}
std::uint32_t IndexOf(const Component& component) {
    return component.index_;
}
GameObject& OwnerOf(const Component& component) {
    return component.Object();
}

}  // namespace engine
