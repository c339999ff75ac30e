#pragma once
// A call to bind in a scene: a button's click, an animation's end event. Bound to a component and
// one of its methods, it follows template copies like any reference, and does nothing once the
// component's object is gone.

#include <array>
#include <cstddef>
#include <cstring>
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
        h.Key(method);
        return h;
    }
    /// Calls `(component.*method)(argument)`: one method for a row of buttons (a level's number).
    template <class T>
    static Handler To(T& component, void (T::*method)(int), int argument) {
        Handler h;
        h.target_ = Ref<Component>(static_cast<Component*>(&component));
        h.call_ = [method, argument](Component& c) { (static_cast<T&>(c).*method)(argument); };
        h.Key(method, argument);
        return h;
    }
    /// Calls a function that names its own targets (tests, services).
    static Handler Call(std::function<void()> fn) {
        Handler h;
        h.free_ = std::move(fn);
        return h;
    }
    /// True when both call the same method of the same live component with the same argument:
    /// bound twice to one event, that call would run twice. Calls to functions are never the same.
    bool SameCall(const Handler& other) const {
        return keyed_ && other.keyed_ && key_ == other.key_ && target_.Get() &&
               target_.Get() == other.target_.Get();
    }
    void operator()() const {
        if (free_) {
            free_();
        } else if (call_) {
            if (Component* c = target_.Get()) call_(*c);
        }
    }

private:
    // The method pointer's bytes and the argument: equal for the same call. Kept in place, since
    // handlers are copied on every click and animation event and must not allocate.
    template <class P>
    void Key(const P& method, int argument = 0) {
        static_assert(sizeof method + sizeof argument <= kKeyBytes);
        std::memcpy(key_.data(), &method, sizeof method);
        std::memcpy(key_.data() + sizeof method, &argument, sizeof argument);
        keyed_ = true;
    }

    static constexpr std::size_t kKeyBytes = 24;
    Ref<Component> target_;
    std::array<unsigned char, kKeyBytes> key_{};
    bool keyed_ = false;  // false for a call to a function
    std::function<void(Component&)> call_;
    std::function<void()> free_;
};

}  // namespace engine
