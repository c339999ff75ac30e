// Handles that outlive their objects: a recycled or destroyed object's handles read "gone", even
// when its memory is handed out again.

#include <gtest/gtest.h>

#include "engine/scene/Handler.h"
#include "engine/scene/World.h"

using engine::GameObject;
using engine::Handler;
using engine::ObjectRef;
using engine::Ref;
using engine::World;

namespace {

struct Health : engine::Behaviour<Health> {
    int hp = 3;
    int hits = 0;
    void Hit() { ++hits; }
};

// A slot table keeps a handle to the chicken it holds. The chicken is killed (recycled) and the pool
// hands the same memory out as another chicken: the slot must see an empty slot, not the newcomer.
TEST(ObjectRef, SlotDoesNotSeeTheReusedInstance) {
    World world;
    GameObject& templ = world.CreateTemplate("Chicken");
    GameObject& wing = world.CreateObject("Wing", &templ);
    templ.AddComponent<Health>();
    GameObject& first = world.Spawn(templ, {});
    ObjectRef slot(first);
    ObjectRef wingSlot(first.FindChild("Wing"));
    Ref<Health> health(first.GetComponent<Health>());
    Handler hit = Handler::To(*first.GetComponent<Health>(), &Health::Hit);
    ASSERT_EQ(slot.Get(), &first);
    ASSERT_TRUE(health);

    world.Recycle(first);
    EXPECT_FALSE(slot) << "recycled: gone at once";
    EXPECT_FALSE(wingSlot) << "children of a recycled instance too";
    EXPECT_FALSE(health);
    GameObject& second = world.Spawn(templ, {});
    ASSERT_EQ(&second, &first) << "the same memory, another chicken";
    EXPECT_EQ(slot.Get(), nullptr);
    EXPECT_EQ(slot.Raw(), &second);
    EXPECT_FALSE(wingSlot);
    EXPECT_FALSE(health);
    hit();
    EXPECT_EQ(second.GetComponent<Health>()->hits, 0) << "a stale bound call does nothing";
    EXPECT_FALSE(slot == ObjectRef(second));
    EXPECT_TRUE(ObjectRef(second) == ObjectRef(second));
    (void)wing;
}

TEST(ObjectRef, DestroyedObjectsReadNullWhenTheirMemoryIsReused) {
    World world;
    GameObject& a = world.CreateObject("A");
    a.AddComponent<Health>();
    ObjectRef ref(a);
    Ref<Health> health(a.GetComponent<Health>());
    world.DestroyImmediate(a);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(health);
    world.Frame(0.02);  // the memory is free for reuse after the frame
    GameObject& b = world.CreateObject("B");
    b.AddComponent<Health>();
    ASSERT_EQ(&b, ref.Raw()) << "the destroyed object's memory was reused";
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(health.Get(), nullptr);

    // Deferred destruction: live until the end of the frame, gone after.
    ObjectRef bRef(b);
    world.Destroy(b);
    EXPECT_EQ(bRef.Get(), &b);
    world.Frame(0.02);
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(ObjectRef(nullptr));
}

// Taking a handle to a dead object gives an empty handle, and deactivation alone keeps handles live.
TEST(ObjectRef, InactiveIsNotGone) {
    World world;
    GameObject& a = world.CreateObject("A");
    ObjectRef ref(a);
    a.SetActive(false);
    EXPECT_EQ(ref.Get(), &a);
    world.DestroyImmediate(a);
    EXPECT_FALSE(ObjectRef(a));
}

}  // namespace
