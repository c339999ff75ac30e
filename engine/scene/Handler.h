#pragma once
// A call to bind in a scene: a button's click, an animation's end event. Bound to a component and
// one of its methods, it follows template copies like any reference, and does nothing once the
// component's object is gone.

#include <functional>
#include <utility>

#include "engine/scene/ObjectRef.h"

namespace engine {

/// A bound call to a component method or a free function.
class Handler {
public:
    Handler() = default;
    /// Calls `(component.*method)()`.
    template <class T>
    static Handler To(T& component, void (T::*method)()) {
        Handler h;
        h.target_ = Ref<Component>(static_cast<Component*>(&component));
        h.call_ = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        return h;
    }
    /// Calls a function that names its own targets (tests, services).
    static Handler Call(std::function<void()> fn) {
        Handler h;
        h.free_ = std::move(fn);
        return h;
    }
    void operator()() const {
        if (free_) {
            free_();
        } else if (call_) {
            if (Component* c = target_.Get()) call_(*c);
        }
    }

private:
    Ref<Component> target_;
    std::function<void(Component&)> call_;
    std::function<void()> free_;
};

}  // namespace engine
