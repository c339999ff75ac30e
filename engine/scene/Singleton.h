#pragma once
// Class-wide instance fields: the `THIS` / `instance` of components that one run (or one scene)
// holds once.
//
//     class TrackingSceneController : public engine::Behaviour<TrackingSceneController> {
//     public:
//         static inline engine::Singleton<TrackingSceneController> THIS{};
//         void Awake() override { THIS.KeepFirst(*this); }
//     };
//
// Two rules, chosen by the call each component makes on creation (Awake):
//   - KeepFirst: the first copy records itself and its object survives scene loads; a later copy
//     destroys its own object (at the end of the frame) and leaves the recorded one untouched. For
//     managers that every scene carries a copy of.
//   - TakeOver: every copy records itself, replacing the one before, which lives on. With
//     Lifetime::Run its object survives scene loads (the sound players), with Lifetime::Scene it
//     goes with its scene (the ship, the boss's health bar).
//
// Only root objects survive scene loads, so a Lifetime::Run or KeepFirst instance sits on a root.
// The field is a handle: once its object is destroyed or recycled it reads empty, so the next copy
// claims it again. Like every ClassField it is empty again whenever a World is constructed.

#include "engine/core/ClassField.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

/// How long a TakeOver instance's object lives.
enum class Lifetime {
    Scene,  ///< destroyed with its scene, as any object
    Run,    ///< marked to survive scene loads
};

/// A class-wide reference to the one live instance of component T, reset when a world starts.
template <class T>
class Singleton {
public:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    /// The instance, or null when there is none (none yet, or its object is gone).
    T* Get() const { return field_.Get().Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// The handle itself (to keep in a field of one's own).
    const Ref<T>& GetRef() const { return field_.Get(); }

    /// Records `instance` directly (scenes built by hand in tests; null clears).
    Singleton& operator=(T* instance) {
        field_ = Ref<T>(instance);
        return *this;
    }
    Singleton& operator=(const Ref<T>& instance) {
        field_ = instance;
        return *this;
    }

    /// The first copy wins: when the field is empty, records `self` and marks its object to survive
    /// scene loads; when another instance is recorded, destroys `self`'s object at the end of the
    /// frame. Returns whether `self` is the instance. Call from Awake.
    bool KeepFirst(T& self) {
        T* current = Get();
        if (!current) {
            field_ = Ref<T>(&self);
            self.Object().DontDestroyOnLoad();
            return true;
        }
        if (current != &self) self.Destroy(self.Object());
        return current == &self;
    }

    /// The latest copy wins: records `self` over whatever was recorded; the earlier copy is left
    /// alone. With Lifetime::Run its object survives scene loads.
    void TakeOver(T& self, Lifetime lifetime) {
        field_ = Ref<T>(&self);
        if (lifetime == Lifetime::Run) self.Object().DontDestroyOnLoad();
    }

private:
    ClassField<Ref<T>> field_{};
};

}  // namespace engine
