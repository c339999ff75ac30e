#pragma once
// A class-wide event (a static event of a component class): components subscribe one of their
// methods and unsubscribe it again by naming the same method; raising calls every listener.
//
//     static inline engine::ClassEvent<> RewardUIClosed{};
//     RewardUIClosed.Subscribe(*this, &DailyRewardUI::OnRewardUIClosed);
//     RewardUIClosed.Raise();
//
// Rules:
//   - listeners run in the order they subscribed; a method subscribed twice runs twice, and one
//     Unsubscribe removes one subscription (the latest);
//   - Raise works on a snapshot of the list, so a listener may unsubscribe itself (or subscribe
//     another) while the event is being raised; the change counts from the next Raise;
//   - a listener whose object is gone (destroyed with its scene without unsubscribing) is skipped,
//     never called on freed memory;
//   - like every ClassField, the list is empty again whenever a World is constructed.

#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/ClassField.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

template <class... Args>
class ClassEvent {
public:
    ClassEvent() = default;
    ClassEvent(const ClassEvent&) = delete;
    ClassEvent& operator=(const ClassEvent&) = delete;

    /// Adds `(component.*method)` at the end of the list.
    template <class T>
    void Subscribe(T& component, void (T::*method)(Args...)) {
        Listener l;
        l.target = Ref<Component>(static_cast<Component*>(&component));
        l.owner = &component;
        l.methodType = &typeid(method);
        l.sameMethod = [method](const void* other) {
            return *static_cast<void (T::*const*)(Args...)>(other) == method;
        };
        l.call = [method](Component& c, Args... args) { (static_cast<T&>(c).*method)(args...); };
        listeners_.Get().push_back(std::move(l));
    }

    /// Adds a plain function (tests, services); it cannot be unsubscribed.
    void Subscribe(std::function<void(Args...)> fn) {
        Listener l;
        l.free = std::move(fn);
        listeners_.Get().push_back(std::move(l));
    }

    /// Removes the latest subscription of `(component.*method)`; nothing when there is none.
    template <class T>
    void Unsubscribe(T& component, void (T::*method)(Args...)) {
        auto& list = listeners_.Get();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->owner == &component && it->methodType && *it->methodType == typeid(method) &&
                it->sameMethod(&method)) {
                list.erase(std::next(it).base());
                return;
            }
        }
    }

    /// Calls every listener subscribed now.
    void Raise(Args... args) const {
        const std::vector<Listener> snapshot = listeners_.Get();
        for (const Listener& l : snapshot) {
            if (l.free) {
                l.free(args...);
            } else if (Component* c = l.target.Get()) {
                l.call(*c, args...);
            }
        }
    }

    /// Subscriptions now (dead ones included until they are removed).
    std::size_t Count() const { return listeners_.Get().size(); }

private:
    struct Listener {
        Ref<Component> target;
        const void* owner = nullptr;
        const std::type_info* methodType = nullptr;
        std::function<bool(const void*)> sameMethod;
        std::function<void(Component&, Args...)> call;
        std::function<void(Args...)> free;
    };
    ClassField<std::vector<Listener>> listeners_{};
};

}  // namespace engine
