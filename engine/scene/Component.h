#pragma once
// The base of every behaviour the engine calls. The order of the calls is written down once, in
// World.h ("A frame").

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Vector.h"
#include "engine/scene/ObjectRef.h"
#include "engine/time/Routine.h"

namespace engine {

class World;
class GameObject;
class Collider2D;
class Clock;
class InputState;
class PreferenceStore;
class Random;
class Log;
class SceneManager;
class Platform;
class Physics2D;

/// A behaviour attached to a scene object. Components must be copyable: the pool makes instances by
/// copying a template's components, and copying a reference field points it into the new instance.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    /// Copies only what the scene sets (enabled); the engine's own bookkeeping stays with each object.
    Component(const Component& o) : enabled_(o.enabled_) {}
    Component& operator=(const Component& o) {
        enabled_ = o.enabled_;
        return *this;
    }

    /// The object this component is attached to.
    GameObject& Object() const { return *owner_; }
    /// The world the object lives in.
    World& GetWorld() const;

    /// A disabled component gets no frame steps or contacts; enabling and disabling call OnEnable/OnDisable.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Shortcuts to the world's services, so call sites read like the game's own rules.
    Clock& Time() const;
    InputState& Input() const;
    PreferenceStore& Prefs() const;
    engine::Random& Random() const;
    engine::Log& Log() const;
    SceneManager& Scenes() const;
    engine::Platform& Platform() const;
    Physics2D& Physics() const;

    /// The active object of that name, or null (an indexed lookup).
    GameObject* Find(std::string_view name) const;
    /// An active object with that tag, or null (an indexed lookup).
    GameObject* FindWithTag(std::string_view tag) const;
    /// The first T (or derived) on the active object of that name; null when no active object has
    /// the name or it carries no T. The component itself may be disabled, as with GetComponent.
    template <class T>
    T* FindComponent(std::string_view name) const {
        GameObject* object = Find(name);
        if (!object) return nullptr;
        for (std::uint32_t i = 0; Component* c = ComponentAt(*object, i); ++i)
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    /// An active instance of `original` at `position`, from the object pool.
    GameObject& Spawn(const GameObject& original, Vector3 position, float rotation = 0.0f) const;
    /// Takes a pooled instance out of play at once.
    void Recycle(GameObject& instance) const;
    /// Destroys an object at the end of the frame.
    void Destroy(GameObject& object) const;

    /// Starts a timed sequence owned by this component's object: it runs at once up to its first wait
    /// and ends when the object is deactivated or destroyed. The handle stops this one sequence.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops every timed sequence of this component's object.
    void StopAllRoutines();
    /// Calls `method` after `seconds` of scaled time; like a timed sequence, it dies with the object's activation.
    template <class T>
    RoutineHandle Invoke(void (T::*method)(), float seconds) {
        return StartRoutine(InvokeLater(static_cast<T*>(this), method, seconds));
    }

    // What the engine calls; see World.h for when.
    /// Once, the first time the object is active (and again when the pool hands out a fresh copy).
    virtual void Awake() {}
    /// Each time the component becomes active (object active in hierarchy and component enabled).
    virtual void OnEnable() {}
    /// Each time it stops being active.
    virtual void OnDisable() {}
    /// Once before its first frame step; again on every spawn from the pool.
    virtual void Start() {}
    /// Every frame.
    virtual void Update() {}
    /// Every physics step (0.02 scaled seconds).
    virtual void FixedUpdate() {}
    /// On the physics step in which a collider of this object starts to overlap `other`.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    /// Every frame while the primary pointer, pressed over this object's collider, is held.
    virtual void OnMouseDrag() {}
    /// When the object is destroyed.
    virtual void OnDestroy() {}
    /// Right after the object was moved under another parent (active or not).
    virtual void OnTransformParentChanged() {}

    /// A copy of this component (the pool's template copies); implemented by Behaviour<T>.
    virtual std::unique_ptr<Component> Clone() const = 0;
    /// Makes this component equal to `other` of the same type (reusing a pooled instance).
    virtual void AssignFrom(const Component& other) = 0;

private:
    template <class T>
    static Routine InvokeLater(T* self, void (T::*method)(), float seconds) {
        co_await Seconds(seconds);
        (self->*method)();
    }

    friend class GameObject;
    friend class World;
    friend std::uint32_t IndexOf(const Component&);
    GameObject* owner_ = nullptr;
    std::uint32_t index_ = 0;     // position on the owner, for references
    std::int32_t typeSlot_ = -1;  // position in the world's by-type index while active
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool active_ = false;  // OnEnable seen, OnDisable not yet
};

/// Base class of concrete components: supplies the copy operations from T's own copy semantics.
template <class T, class Base = Component>
class Behaviour : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    void AssignFrom(const Component& other) override {
        static_cast<T&>(*this) = static_cast<const T&>(other);
    }
};

}  // namespace engine
