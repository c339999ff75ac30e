// Class-wide events: listeners by component method, removed by naming the same method, a raise that
// survives a listener removing itself, dead listeners skipped, a fresh list for every world.

#include "engine/scene/ClassEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

// Shared by both tests and never reset by itself, so each test clears it before raising anything.
std::vector<std::string> calls;

struct Listener : engine::Behaviour<Listener> {
    // Static, so one subscriber list serves every Listener and outlives any single world.
    static inline engine::ClassEvent<int> Changed{};
    std::string name;
    void OnChanged(int v) { calls.push_back(name + ":" + std::to_string(v)); }
    void Other(int v) { calls.push_back(name + " other:" + std::to_string(v)); }
    void Once(int v) {
        calls.push_back(name + " once:" + std::to_string(v));
        // Removes its own entry while Raise is still going through the list; the listener after it
        // must still be called in that same raise.
        Changed.Unsubscribe(*this, &Listener::Once);
    }
};

// Calls follow the order of subscription, not the order of objects: a, b, b, a. In the first raise
// b:1 still follows b once:1, although Once has just removed itself; in the second only Once is
// absent.
TEST(ClassEvent, ListenersRunInOrderAndUnsubscribeByTheirMethod) {
    calls.clear();
    engine::World world;
    auto& a = world.CreateObject("a").AddComponent<Listener>();
    auto& b = world.CreateObject("b").AddComponent<Listener>();
    a.name = "a";
    b.name = "b";
    Listener::Changed.Subscribe(a, &Listener::OnChanged);
    Listener::Changed.Subscribe(b, &Listener::Once);
    Listener::Changed.Subscribe(b, &Listener::OnChanged);
    Listener::Changed.Subscribe(a, &Listener::Other);
    Listener::Changed.Raise(1);
    Listener::Changed.Raise(2);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a:1", "b once:1", "b:1", "a other:1", "a:2", "b:2", "a other:2"}));

    calls.clear();
    Listener::Changed.Unsubscribe(a, &Listener::OnChanged);  // a's other method stays
    Listener::Changed.Unsubscribe(b, &Listener::Other);      // never subscribed: nothing
    Listener::Changed.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:3", "a other:3"}));
}

TEST(ClassEvent, AGoneListenerIsSkippedAndANewWorldStartsEmpty) {
    calls.clear();
    {
        engine::World world;
        auto& a = world.CreateObject("a").AddComponent<Listener>();
        a.name = "a";
        Listener::Changed.Subscribe(a, &Listener::OnChanged);
        // Destroyed without unsubscribing, so its entry is left for Raise to pass over.
        world.DestroyImmediate(a.Object());
        Listener::Changed.Raise(1);
        EXPECT_TRUE(calls.empty());
    }
    // Creating the next world is enough to empty the list, so subscriptions left behind by an
    // earlier world do not carry over.
    engine::World next;
    EXPECT_EQ(Listener::Changed.Count(), 0u);
}

}  // namespace
