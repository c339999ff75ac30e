// World and local transforms down a parent chain, and re-parenting that keeps the world values.

#include <gtest/gtest.h>

#include "engine/scene/World.h"

using engine::GameObject;
using engine::Vector3;
using engine::World;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, ComposesDownTheChain) {
    World world;
    GameObject& parent = world.CreateObject("Parent");
    parent.SetPosition({1, 1, 0});
    parent.SetLocalRotation(90);
    parent.SetLocalScale({2, 2, 1});
    GameObject& child = world.CreateObject("Child", &parent);
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalRotation(45);
    child.SetLocalScale({0.5f, 3, 1});
    // Position = parent position + parent rotation (parent scale * local position).
    ExpectNear(child.Position(), {1, 3, 0});
    EXPECT_FLOAT_EQ(child.Rotation(), 135);
    ExpectNear(child.LossyScale(), {1, 6, 1});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {1, 0, 0});
    ExpectNear(child.TransformPoint({0, 0, 0}), child.Position());

    child.SetPosition({-1, 1, 0});
    ExpectNear(child.LocalPosition(), {0, 1, 0});
    child.Translate({0, 2, 0});
    ExpectNear(child.Position(), {-1, 3, 0});
    child.SetRotation(10);
    EXPECT_FLOAT_EQ(child.LocalRotation(), -80);
}

// Re-parenting keeps the world position, rotation and scale unless asked not to.
TEST(Transform, ReparentingKeepsTheWorldTransform) {
    World world;
    GameObject& a = world.CreateObject("A");
    a.SetPosition({2, 0, 0});
    a.SetLocalRotation(90);
    a.SetLocalScale({2, 2, 1});
    GameObject& b = world.CreateObject("B");
    b.SetPosition({-3, 4, 0});
    b.SetLocalRotation(-30);
    b.SetLocalScale({0.5f, 0.5f, 1});
    GameObject& c = world.CreateObject("C", &a);
    c.SetLocalPosition({1, 1, 0});
    c.SetLocalRotation(15);
    const Vector3 pos = c.Position();
    const float rot = c.Rotation();
    const Vector3 scale = c.LossyScale();

    c.SetParent(&b);
    ExpectNear(c.Position(), pos);
    EXPECT_NEAR(c.Rotation(), rot, 1e-4f);
    ExpectNear(c.LossyScale(), scale);
    EXPECT_EQ(a.ChildCount(), 0);
    EXPECT_EQ(b.Child(0), &c);

    c.SetParent(nullptr);
    ExpectNear(c.Position(), pos);
    EXPECT_NEAR(c.Rotation(), rot, 1e-4f);
    ExpectNear(c.LossyScale(), scale);
    EXPECT_EQ(c.SiblingIndex(), 2) << "a new root goes last";

    c.SetParent(&a, false);  // keep the local values instead
    ExpectNear(c.LocalPosition(), pos);
    c.SetParent(&c);  // refused: an object cannot be its own parent, nor its descendant's child
    GameObject& d = world.CreateObject("D", &c);
    c.SetParent(&d);
    EXPECT_EQ(c.Parent(), &a);
}

}  // namespace
