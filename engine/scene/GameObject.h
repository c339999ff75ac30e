#pragma once
// A scene object: name, tag, layer, active flag, parent and ordered children, a transform and
// components.
//
// "Active" means active in the hierarchy: an object under an inactive parent is inactive. Changing
// that state calls OnEnable / OnDisable on each affected object's components, parents before
// children; the first activation also calls Awake. Lookups (by name, tag and component type) see
// active objects only.
//
// The transform is position, rotation about the view axis in degrees, and scale. World values
// compose down the parent chain: position = parent position + parent rotation (parent scale *
// local position); rotation adds; scale multiplies.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

/// An object in a world. Created and destroyed only through its World.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string_view name);
    const std::string& Tag() const { return tag_; }
    /// Tags are compared by exact text; "" is untagged.
    void SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// The physics layer 0..31 (see Physics2D's collision matrix).
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates this object (and so its subtree).
    void SetActive(bool active);

    GameObject* Parent() const { return parent_; }
    /// Re-parents; with `keepWorld` the world position, rotation and scale stay where they are.
    void SetParent(GameObject* parent, bool keepWorld = true);
    int ChildCount() const { return int(children_.size()); }
    /// Child by index in order; null when out of range.
    GameObject* Child(int index) const;
    /// Direct child by name (active or not); null when there is none.
    GameObject* FindChild(std::string_view name) const;
    const std::vector<GameObject*>& Children() const { return children_; }
    /// Index among the parent's children.
    int SiblingIndex() const;
    /// Room for `count` children, so a container that fills in play does not grow then.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 Position() const;
    void SetPosition(Vector3 p);
    /// Degrees, counter-clockwise about the view axis.
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    float Rotation() const;
    void SetRotation(float degrees);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    /// The world scale (product down the chain).
    Vector3 LossyScale() const;
    /// Moves by `delta` in world units.
    void Translate(Vector3 delta) { SetPosition(Position() + delta); }
    /// Turns by `degrees`.
    void Rotate(float degrees) { localRotation_ += degrees; }
    /// A point given in this object's local space, in world space.
    Vector3 TransformPoint(Vector3 local) const;
    /// A world point in this object's local space.
    Vector3 InverseTransformPoint(Vector3 world) const;

    /// Adds a component constructed from `args`. On an active object outside a scene build it gets
    /// Awake and OnEnable at once; during a build, when the build ends.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    /// The first component of type T (or derived from it), or null.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// The first T on this object or its descendants (active or not, depth first).
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : children_)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    /// Every T on this object, in the order they were added.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// Keeps this object (a root) when another scene is loaded.
    void DontDestroyOnLoad() { survivesSceneLoad_ = true; }
    bool SurvivesSceneLoad() const { return survivesSceneLoad_; }
    /// A template is never active; the pool spawns copies of it.
    bool IsTemplate() const { return isTemplate_; }
    /// False once destroyed.
    bool Alive() const { return alive_; }
    std::uint32_t Generation() const { return generation_; }
    World& GetWorld() const { return *world_; }

private:
    friend class World;
    friend class RootList;
    friend class RoutineScheduler;
    friend class Pool;
    friend std::uint32_t GenerationOf(const GameObject&);
    GameObject() = default;
    void Attach(std::unique_ptr<Component> component);
    bool ParentActive() const { return parent_ == nullptr ? !isTemplate_ : parent_->activeInHierarchy_; }

    World* world_ = nullptr;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool survivesSceneLoad_ = false;
    bool isTemplate_ = false;
    bool alive_ = false;
    bool pendingDestroy_ = false;
    bool pooled_ = false;  // recycled, waiting in its template's pool
    std::uint32_t generation_ = 1;
    std::uint32_t routineCount_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_{};
    float localRotation_ = 0.0f;
    Vector3 localScale_{1, 1, 1};
    // Positions in the world's lookup indexes while active (-1 otherwise).
    std::int32_t nameSlot_ = -1;
    std::int32_t tagSlot_ = -1;
    // A root's place in the walk order: handed out when it becomes a root, kept while it waits in a
    // pool, so a reused instance steps where it stepped before (0: never placed).
    std::uint64_t rootOrder_ = 0;
    bool inRoots_ = false;  // listed among the world's roots (a waiting pooled instance is not)
    // Where it stands in the world's root lists, all of them and the active ones (see RootList).
    std::int32_t rootSlot_ = -1, activeRootSlot_ = -1;
    bool rootListed_ = false, activeRootListed_ = false;
    const GameObject* poolTemplate_ = nullptr;  // the template a pooled instance was made from
    std::uint64_t buildSerial_ = 0;
};

inline std::uint32_t GenerationOf(const GameObject& object) {
    return object.generation_;
}

}  // namespace engine
