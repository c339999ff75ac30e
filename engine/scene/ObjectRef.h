#pragma once
// References to scene objects and components that know when their target was destroyed or
// recycled by the pool.
//
// An object's memory lives as long as its world; each destroy or recycle bumps the object's
// generation, so a reference taken before answers "gone" afterwards, even when the pool hands the
// same memory out again as another chicken.
//
// Copying a reference while a template is being copied into an instance (a spawn) points the copy
// at the matching object of the instance: references inside a template stay inside its instances.

#include <cstdint>
#include <type_traits>

namespace engine {

class GameObject;
class Component;

/// Copies a template's object tree into an instance's: maps template objects to instance objects.
class CloneMap {
public:
    /// The instance object that stands for `source`, or null when `source` is outside the template.
    virtual GameObject* Map(const GameObject* source) const = 0;

    /// The map in force while a template's fields are being copied (null otherwise).
    static const CloneMap* Active() { return active_; }

    /// Makes `map` the active map for the lifetime of the scope.
    class Scope {
    public:
        explicit Scope(const CloneMap& map) : previous_(active_) { active_ = &map; }
        ~Scope() { active_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const CloneMap* previous_;
    };

protected:
    ~CloneMap() = default;

private:
    static inline thread_local const CloneMap* active_ = nullptr;
};

std::uint32_t GenerationOf(const GameObject& object);

/// A handle to a scene object: null, live, or gone (destroyed or recycled since it was taken).
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(GameObject* object) { Reset(object); }
    ObjectRef(GameObject& object) { Reset(&object); }
    ObjectRef(const ObjectRef& other) { CopyFrom(other); }
    ObjectRef& operator=(const ObjectRef& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }

    /// The object, or null when it is gone or the reference is empty.
    GameObject* Get() const { return object_ && GenerationOf(*object_) == generation_ ? object_ : nullptr; }
    GameObject* operator->() const { return Get(); }
    GameObject& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True when the reference names the same incarnation of the same object.
    bool operator==(const ObjectRef& o) const { return object_ == o.object_ && generation_ == o.generation_; }
    bool operator==(const GameObject* o) const { return Get() == o; }

    /// The memory this reference names, live or not (for identity tests only).
    GameObject* Raw() const { return object_; }
    std::uint32_t Generation() const { return generation_; }

private:
    void Reset(GameObject* object);
    void CopyFrom(const ObjectRef& other);

    GameObject* object_ = nullptr;
    std::uint32_t generation_ = 0;
};

/// Finds the component at `index` on `object` (the implementation needs GameObject's definition).
Component* ComponentAt(GameObject& object, std::uint32_t index);
std::uint32_t IndexOf(const Component& component);
GameObject& OwnerOf(const Component& component);

/// A handle to a component of type T on a scene object; gone when its object is.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* component) {
        if (component) {
            object_ = ObjectRef(OwnerOf(*component));
            index_ = IndexOf(*component);
        }
    }
    Ref(T& component) : Ref(&component) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    /// The component, or null when its object is gone or the reference is empty.
    T* Get() const {
        GameObject* o = object_.Get();
        return o ? static_cast<T*>(ComponentAt(*o, index_)) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return object_ == o.object_ && index_ == o.index_; }
    /// The object that carries the component.
    const ObjectRef& Object() const { return object_; }

private:
    ObjectRef object_;  // remapped on template copies, which is all a component reference needs
    std::uint32_t index_ = 0;
};

}  // namespace engine
