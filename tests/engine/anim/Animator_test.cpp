// The animator: trigger and bool parameters, transitions, clip sampling and end events.

#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>

#include "engine/render/Visual.h"
#include "engine/scene/World.h"

using engine::AnimationClip;
using engine::AnimationKey;
using engine::AnimationTrack;
using engine::Animator;
using engine::AnimatorTransition;
using engine::AnimTarget;
using engine::Color;
using engine::GameObject;
using engine::Handler;
using engine::Vector3;
using engine::World;
using When = engine::AnimatorTransition::When;

namespace {

struct Sprite : engine::Behaviour<Sprite, engine::Visual> {};

std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop = false) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->loop = loop;
    return c;
}

AnimationTrack Track(AnimTarget target, std::vector<AnimationKey> keys, std::string child = {}) {
    AnimationTrack t;
    t.target = target;
    t.keys = std::move(keys);
    t.child = std::move(child);
    return t;
}

// Idle <-> Hit: a trigger "hit" from any state; Hit is a short clip that goes back to Idle by itself.
struct HitFlash {
    World world;
    GameObject& o = world.CreateObject("Chicken");
    Animator& anim = o.AddComponent<Animator>();
    int ends = 0;
    HitFlash() {
        o.SetActive(false);
        int idle = anim.AddState("Idle", nullptr);
        int hit = anim.AddState("Hit", Clip("Hit", 0.1f), idle);
        anim.AddTransition(-1, hit, "hit", When::Trigger);
        anim.states[std::size_t(hit)].onEnd.push_back(Handler::Call([this] { ++ends; }));
        o.SetActive(true);
    }
};

TEST(Animator, TriggerIsConsumedByItsTransition) {
    HitFlash f;
    EXPECT_EQ(f.anim.CurrentState(), "Idle");
    f.anim.SetTrigger("hit");
    EXPECT_TRUE(f.anim.GetBool("hit"));
    f.world.Frame(0.02);
    EXPECT_EQ(f.anim.CurrentState(), "Hit");
    EXPECT_FALSE(f.anim.GetBool("hit")) << "consumed";
    for (int i = 0; i < 10; ++i) f.world.Frame(0.02);
    EXPECT_EQ(f.anim.CurrentState(), "Idle") << "the clip ended and went on to its next state, once";
    EXPECT_EQ(f.ends, 1);
    // Hit again while already hit: the trigger waits (no transition into the playing state) and fires
    // once the state has moved on.
    f.anim.SetTrigger("hit");
    f.world.Frame(0.02);
    f.anim.SetTrigger("hit");
    f.world.Frame(0.02);
    EXPECT_EQ(f.anim.CurrentState(), "Hit");
    EXPECT_TRUE(f.anim.GetBool("hit"));
    for (int i = 0; i < 10; ++i) f.world.Frame(0.02);
    EXPECT_EQ(f.ends, 3) << "the waiting trigger played the flash a second time";
    EXPECT_EQ(f.anim.CurrentState(), "Idle");
}

TEST(Animator, SetBoolFalseAndResetTriggerClearATrigger) {
    HitFlash f;
    f.anim.SetTrigger("hit");
    f.anim.SetBool("hit", false);
    f.world.Frame(0.02);
    EXPECT_EQ(f.anim.CurrentState(), "Idle");
    f.anim.SetTrigger("hit");
    f.anim.ResetTrigger("hit");
    f.world.Frame(0.02);
    EXPECT_EQ(f.anim.CurrentState(), "Idle");
    EXPECT_FALSE(f.anim.GetBool("never set"));
}

// A panel that opens while "open" is true and closes when it turns false.
TEST(Animator, BoolTransitions) {
    World world;
    GameObject& o = world.CreateObject("Panel");
    o.SetActive(false);
    auto& anim = o.AddComponent<Animator>();
    int closed = anim.AddState("Closed", nullptr);
    int open = anim.AddState("Open", nullptr);
    anim.AddTransition(closed, open, "open", When::BoolTrue);
    anim.AddTransition(open, closed, "open", When::BoolFalse);
    o.SetActive(true);
    world.Frame(0.02);
    EXPECT_EQ(anim.CurrentState(), "Closed") << "a bool never set is false";
    anim.SetBool("open", true);
    world.Frame(0.02);
    EXPECT_EQ(anim.CurrentState(), "Open");
    world.Frame(0.02);
    EXPECT_EQ(anim.CurrentState(), "Open") << "a bool is not consumed";
    EXPECT_TRUE(anim.GetBool("open"));
    anim.SetBool("open", false);
    world.Frame(0.02);
    EXPECT_EQ(anim.CurrentState(), "Closed");
}

// Tracks sample linearly between keys and clamp outside them; position keys are offsets from where
// the object stood when the state began; children are found by name.
TEST(Animator, ClipSampling) {
    World world;
    GameObject& o = world.CreateObject("Coin");
    o.SetActive(false);
    o.SetLocalPosition({10, 20, 0});
    auto& sprite = o.AddComponent<Sprite>();
    GameObject& shine = world.CreateObject("Shine", &o);
    shine.AddComponent<Sprite>();
    auto clip = Clip("Pop", 1.0f);
    clip->tracks.push_back(Track(AnimTarget::LocalPosition, {{0, {0, 0, 0}, {}}, {1, {0, 2, 0}, {}}}));
    clip->tracks.push_back(Track(AnimTarget::LocalScale, {{0.5f, {1, 1, 1}, {}}, {1, {3, 3, 1}, {}}}));
    clip->tracks.push_back(Track(AnimTarget::Rotation, {{0, {0, 0, 0}, {}}, {1, {90, 0, 0}, {}}}));
    clip->tracks.push_back(Track(AnimTarget::Tint, {{0, {}, Color{1, 0, 0, 1}}, {1, {}, Color{0, 0, 1, 0}}}));
    clip->tracks.push_back(Track(
        AnimTarget::Visible, {{0, {1, 0, 0}, {}}, {0.5f, {1, 0, 0}, {}}, {0.6f, {0, 0, 0}, {}}}, "Shine"));
    auto& anim = o.AddComponent<Animator>();
    anim.AddState("Pop", clip);
    o.SetActive(true);
    EXPECT_EQ(o.LocalPosition(), Vector3(10, 20, 0)) << "sampled at 0 on entry";

    world.Frame(0.25);
    EXPECT_NEAR(o.LocalPosition().y, 20.5f, 1e-5f);
    EXPECT_EQ(o.LocalScale(), Vector3(1, 1, 1)) << "before the first key: the first key";
    EXPECT_NEAR(o.LocalRotation(), 22.5f, 1e-4f);
    EXPECT_NEAR(sprite.color.r, 0.75f, 1e-5f);
    EXPECT_NEAR(sprite.color.b, 0.25f, 1e-5f);
    EXPECT_TRUE(shine.GetComponent<Sprite>()->visible);

    world.Frame(0.5);  // t = 0.75
    EXPECT_NEAR(o.LocalScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(o.LocalPosition().y, 21.5f, 1e-5f);
    EXPECT_FALSE(shine.GetComponent<Sprite>()->visible);

    world.Frame(1.0);  // past the end: the last key
    EXPECT_EQ(o.LocalPosition(), Vector3(10, 22, 0));
    EXPECT_EQ(o.LocalScale(), Vector3(3, 3, 1));
    EXPECT_EQ(sprite.color, (Color{0, 0, 1, 0}));
    EXPECT_EQ(anim.CurrentState(), "Pop") << "no next state: it stays";

    // Switching the animator off puts the object back where the state began.
    o.SetActive(false);
    EXPECT_EQ(o.LocalPosition(), Vector3(10, 20, 0));
}

// A looping clip ends once per loop; a non-looping one once; the time scale applies.
TEST(Animator, LoopingClipEndsEveryLoop) {
    World world;
    GameObject& o = world.CreateObject("Formation");
    o.SetActive(false);
    auto& anim = o.AddComponent<Animator>();
    int sway = anim.AddState("Sway", Clip("Sway", 0.5f, true));
    int loops = 0;
    anim.states[std::size_t(sway)].onEnd.push_back(Handler::Call([&] { ++loops; }));
    o.SetActive(true);
    for (int i = 0; i < 110; ++i) world.Frame(0.02);  // 2.2 s
    EXPECT_EQ(loops, 4);
    EXPECT_NEAR(anim.StateTime(), 0.2f, 1e-3f);
    world.Time().SetTimeScale(0);
    for (int i = 0; i < 100; ++i) world.Frame(0.02);
    EXPECT_EQ(loops, 4) << "paused: the clip stands still";

    // Any frame time in constant time: a frame far longer than the clip (where subtracting a lap
    // at a time would never end) wraps at once and raises the end once; an infinite one restarts.
    world.Time().SetTimeScale(1);
    for (const double dt : {1e8, 3.3e38, 1e300}) {
        const int before = loops;
        world.Frame(dt);
        EXPECT_EQ(loops, before + 1) << dt;
        EXPECT_GE(anim.StateTime(), 0.0f) << dt;
        EXPECT_LT(anim.StateTime(), 0.5f) << dt;
    }
}

// An end handler that switches its own animator off (a chicken recycled when its death clip ends)
// does not make the world skip the next animator in that frame.
TEST(Animator, AnimatorLeavingDuringTheAdvanceDoesNotSkipAnother) {
    World world;
    std::vector<Animator*> anims;
    for (const char* name : {"Dying", "Next", "Last"}) {
        GameObject& o = world.CreateObject(name);
        o.SetActive(false);
        auto& a = o.AddComponent<Animator>();
        a.AddState("Play", Clip("Play", 0.05f, true));
        anims.push_back(&a);
        o.SetActive(true);
    }
    GameObject& dying = anims[0]->Object();
    anims[0]->states[0].onEnd.push_back(Handler::Call([&] { dying.SetActive(false); }));
    for (int i = 0; i < 3; ++i) world.Frame(0.02);
    EXPECT_FALSE(dying.ActiveInHierarchy());
    EXPECT_NEAR(anims[1]->StateTime(), 0.01f, 1e-5f);
    EXPECT_NEAR(anims[2]->StateTime(), 0.01f, 1e-5f);
}

// Reactivation starts over from the default state, and Play jumps to a state from its start.
TEST(Animator, ReactivationAndPlayRestart) {
    HitFlash f;
    f.anim.Play("Hit");
    EXPECT_EQ(f.anim.CurrentState(), "Hit");
    f.world.Frame(0.05);
    EXPECT_NEAR(f.anim.StateTime(), 0.05f, 1e-6f);
    f.o.SetActive(false);
    f.o.SetActive(true);
    EXPECT_EQ(f.anim.CurrentState(), "Idle");
    EXPECT_EQ(f.anim.StateTime(), 0.0f);
    EXPECT_EQ(f.ends, 0);
}

}  // namespace
