// Lookups by name, tag and component type: active objects only, kept right through renames,
// re-tags, activation changes, pooling and destruction.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::World;
using ::testing::UnorderedElementsAreArray;

namespace {

struct Marker : engine::Behaviour<Marker> {};
struct DerivedMarker : engine::Behaviour<DerivedMarker, Marker> {};

TEST(Lookup, SeesActiveObjectsOnly) {
    World world;
    GameObject& parent = world.CreateObject("Parent");
    GameObject& kid = world.CreateObject("Kid", &parent);
    kid.SetTag("Enemy");
    kid.AddComponent<Marker>();
    const GameObject& templ = world.CreateTemplate("Kid");
    (void)templ;
    EXPECT_EQ(world.Find("Kid"), &kid);
    EXPECT_EQ(world.FindWithTag("Enemy"), &kid);
    EXPECT_NE(world.FindObjectOfType<Marker>(), nullptr);

    parent.SetActive(false);
    EXPECT_EQ(world.Find("Kid"), nullptr) << "a template is never found, nor a child of an inactive parent";
    EXPECT_EQ(world.FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(world.CountWithTag("Enemy"), 0);
    EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(world.ActiveObjectCount(), 0u);

    parent.SetActive(true);
    EXPECT_EQ(world.Find("Kid"), &kid);
    EXPECT_EQ(world.CountWithTag("Enemy"), 1);
    EXPECT_EQ(world.ActiveObjectCount(), 2u);

    world.DestroyImmediate(kid);
    EXPECT_EQ(world.Find("Kid"), nullptr);
    EXPECT_EQ(world.FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
}

TEST(Lookup, RenamesAndRetagsKeepTheIndexRight) {
    World world;
    GameObject& a = world.CreateObject("Old");
    a.SetTag("Red");
    a.SetName("New");
    a.SetTag("Blue");
    EXPECT_EQ(world.Find("Old"), nullptr);
    EXPECT_EQ(world.Find("New"), &a);
    EXPECT_EQ(world.FindWithTag("Red"), nullptr);
    EXPECT_EQ(world.FindWithTag("Blue"), &a);

    // Renamed while inactive: found under the new name once active, never under the old one.
    a.SetActive(false);
    a.SetName("Newer");
    a.SetTag("Green");
    EXPECT_EQ(world.Find("Newer"), nullptr);
    a.SetActive(true);
    EXPECT_EQ(world.Find("New"), nullptr);
    EXPECT_EQ(world.Find("Newer"), &a);
    EXPECT_EQ(world.FindWithTag("Blue"), nullptr);
    EXPECT_EQ(world.FindWithTag("Green"), &a);

    a.SetTag("");  // untagged: in no tag bucket
    EXPECT_EQ(world.FindWithTag("Green"), nullptr);
    EXPECT_EQ(world.CountWithTag(""), 0);
    EXPECT_EQ(world.Find("Newer"), &a);
}

// Many objects share a name and a tag (a formation of chickens): whichever are active are found, and
// the counts follow every change, in whatever order the objects leave.
TEST(Lookup, ManyObjectsOfOneNameAndTag) {
    World world;
    std::vector<GameObject*> chickens;
    for (int i = 0; i < 200; ++i) {
        GameObject& c = world.CreateObject("Chicken");
        c.SetTag("Enemy");
        chickens.push_back(&c);
    }
    world.CreateObject("Player").SetTag("Player");
    // Leave in a scrambled order: every other one, then from the back, then the rest.
    std::vector<GameObject*> order;
    for (std::size_t i = 0; i < chickens.size(); i += 2) order.push_back(chickens[i]);
    for (std::size_t i = chickens.size(); i-- > 0;)
        if (i % 2) order.push_back(chickens[i]);
    std::vector<GameObject*> remaining = chickens;
    for (std::size_t n = 0; n < order.size(); ++n) {
        order[n]->SetActive(n % 3 != 0 ? false : true);
        if (n % 3 == 0) world.DestroyImmediate(*order[n]);
        std::erase(remaining, order[n]);
        ASSERT_EQ(world.CountWithTag("Enemy"), int(remaining.size()));
        ASSERT_THAT(world.FindAllWithTag("Enemy"), UnorderedElementsAreArray(remaining));
        GameObject* found = world.Find("Chicken");
        if (remaining.empty()) {
            ASSERT_EQ(found, nullptr);
        } else {
            ASSERT_NE(std::find(remaining.begin(), remaining.end(), found), remaining.end());
            ASSERT_TRUE(found->ActiveInHierarchy());
        }
    }
    EXPECT_EQ(world.FindWithTag("Player")->Name(), "Player");
    // Back again: every inactive one reappears.
    for (GameObject* c : chickens)
        if (c->Alive()) c->SetActive(true);
    EXPECT_EQ(world.CountWithTag("Enemy"), 133);
}

// Lookups ignore everything inactive however much of it there is: ten thousand parked objects with
// the same name do not hide, or get mistaken for, the one active object.
TEST(Lookup, InactiveCrowdIsInvisible) {
    World world;
    GameObject& parked = world.CreateObject("Parked");
    for (int i = 0; i < 10000; ++i) world.CreateObject("Target", &parked).SetTag("T");
    parked.SetActive(false);
    EXPECT_EQ(world.Find("Target"), nullptr);
    GameObject& live = world.CreateObject("Target");
    live.SetTag("T");
    EXPECT_EQ(world.Find("Target"), &live);
    EXPECT_EQ(world.CountWithTag("T"), 1);
    EXPECT_EQ(world.ActiveObjectCount(), 1u);
}

TEST(Lookup, ByExactComponentTypeAndEnabledOnly) {
    World world;
    GameObject& o = world.CreateObject("O");
    auto& derived = o.AddComponent<DerivedMarker>();
    EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr) << "exactly the type, not a base";
    EXPECT_EQ(world.FindObjectOfType<DerivedMarker>(), &derived);
    derived.SetEnabled(false);
    EXPECT_EQ(world.FindObjectOfType<DerivedMarker>(), nullptr);
    auto& plain = world.CreateObject("P").AddComponent<Marker>();
    EXPECT_EQ(world.FindObjectOfType<Marker>(), &plain);
    derived.SetEnabled(true);
    EXPECT_EQ(world.FindObjectOfType<DerivedMarker>(), &derived);
}

}  // namespace
