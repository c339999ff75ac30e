// The lifecycle of components and the order of one frame, read back from a shared callback log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "support/Recorder.h"

using engine::CircleCollider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::World;
using support::CallLog;
using support::Recorder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

class LoggingRenderer : public engine::Renderer {
public:
    explicit LoggingRenderer(CallLog& log) : log_(log) {}
    void Render(World&) override { log_.push_back("draw"); }

private:
    CallLog& log_;
};

// Every step of World.h's frame in one frame: drag (input), FixedUpdate and a contact (physics), a
// sequence waiting for the physics step, Start of an object made last frame, Update walked parents
// before children, a due sequence, drawing, an end-of-frame sequence, the deferred destruction, and
// the scene load last of all.
TEST(FrameOrder, EveryStepInTheDocumentedOrder) {
    World world;
    CallLog log;
    LoggingRenderer renderer(log);
    world.SetRenderer(&renderer);
    world.Scenes().Register("Next", [&](World&) { log.push_back("build Next"); });

    GameObject& a = world.CreateObject("A");
    auto& ra = a.AddComponent<Recorder>(&log);
    a.AddComponent<CircleCollider2D>().radius = 0.5f;

    GameObject& b = world.CreateObject("B");
    b.SetPosition({2.5f, 0, 0});
    b.AddComponent<Recorder>(&log);
    b.AddComponent<CircleCollider2D>().radius = 0.5f;
    auto& body = b.AddComponent<Rigidbody2D>();
    body.gravityScale = 0;
    body.velocity = {-50, 0};  // 1 unit per step: no overlap after frame 1's step, overlap in frame 2's

    GameObject& c = world.CreateObject("C", &a);  // made after B, walked before it: parents before children
    c.AddComponent<Recorder>(&log);

    int frame = 0;
    ra.onUpdate = [&](Recorder& self) {
        ++frame;
        if (frame == 1) {
            world.CreateObject("D").AddComponent<Recorder>(&log);
            self.StartRoutine(self.WaitThenWrite(engine::NextPhysicsStep(), "seq physics step"));
            self.StartRoutine(self.WaitThenWrite(engine::NextFrame(), "seq next frame"));
            self.StartRoutine(self.WaitThenWrite(engine::Seconds(0.01f), "seq seconds"));
            self.StartRoutine(self.NextFrameThenWrite(engine::EndOfFrame(), "seq end of frame"));
        } else if (frame == 2) {
            world.Destroy(c);
            world.Scenes().LoadScene("Next");
            log.push_back("(asked)");
        }
    };

    EXPECT_THAT(log, ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"));
    log.clear();
    world.Frame(0.02);
    // Nothing has started before the first frame's physics step, so it has no FixedUpdate yet.
    EXPECT_THAT(log, ElementsAre("A.Start", "B.Start", "C.Start", "A.Update", "D.Awake", "D.OnEnable",
                                 "C.Update", "B.Update", "draw"));
    log.clear();

    world.Input().PushPointerDown(world.Camera().WorldToScreenPoint({0, 0, 0}));
    world.Frame(0.02);
    EXPECT_THAT(log, ElementsAreArray<std::string>({
                         "A.OnMouseDrag",  // 1. input
                         "A.FixedUpdate",
                         "C.FixedUpdate",
                         "B.FixedUpdate",  // 2. physics step
                         "A.Trigger(B)",
                         "B.Trigger(A)",        //    its contacts
                         "A.seq physics step",  //    its sequences
                         "D.Start",             // 3. scene starts
                         "A.Update",
                         "(asked)",
                         "C.Update",
                         "B.Update",
                         "D.Update",  // 4. frame steps
                         "A.seq next frame",
                         "A.seq seconds",       // 5. due sequences
                         "draw",                // 6. drawing
                         "A.seq end of frame",  // 7. end of frame
                         "C.OnDisable",
                         "C.OnDestroy",  // 8. deferred destruction
                         "D.OnDisable",
                         "D.OnDestroy",
                         "B.OnDisable",
                         "B.OnDestroy",
                         "A.OnDisable",
                         "A.OnDestroy",
                         "build Next",  // 9. the scene load, newest roots first
                     }));
    world.SetRenderer(nullptr);
}

// Several frames of a plain object: Awake and OnEnable at creation, Start once before the first
// Update, FixedUpdate once per 0.02 s from the frame after Start, OnDisable and OnDestroy at the end.
TEST(Lifecycle, CallbacksOverSeveralFrames) {
    World world;
    CallLog log;
    GameObject& o = world.CreateObject("O");
    o.AddComponent<Recorder>(&log);
    support::RunFrames(world, 3, 0.02);
    world.DestroyImmediate(o);
    EXPECT_THAT(log, ElementsAre("O.Awake", "O.OnEnable", "O.Start", "O.Update", "O.FixedUpdate", "O.Update",
                                 "O.FixedUpdate", "O.Update", "O.OnDisable", "O.OnDestroy"));
}

TEST(Lifecycle, ComponentsRunInTheOrderAdded) {
    World world;
    CallLog log;
    GameObject& o = world.CreateObject("O");
    o.AddComponent<Recorder>(&log, "first");
    o.AddComponent<Recorder>(&log, "then");
    o.AddComponent<Recorder>(&log, "last");
    world.Frame(0.02);
    world.Frame(0.02);
    EXPECT_THAT(log, ElementsAre("first.Awake", "first.OnEnable", "then.Awake", "then.OnEnable", "last.Awake",
                                 "last.OnEnable", "first.Start", "then.Start", "last.Start", "first.Update",
                                 "then.Update", "last.Update", "first.FixedUpdate", "then.FixedUpdate",
                                 "last.FixedUpdate", "first.Update", "then.Update", "last.Update"));
}

// Deactivating a parent takes its whole subtree out of play (callbacks, updates and lookups);
// reactivating brings back only what is active itself; Awake never runs twice.
TEST(Lifecycle, ActivationCascadesThroughChildren) {
    World world;
    CallLog log;
    GameObject& root = world.CreateObject("Root");
    GameObject& child = world.CreateObject("Child", &root);
    GameObject& grandchild = world.CreateObject("Grandchild", &child);
    GameObject& off = world.CreateObject("Off", &root);
    off.SetActive(false);  // before its component: it has never been active
    for (GameObject* o : {&root, &child, &grandchild, &off})
        o->AddComponent<Recorder>(&log).quietSteps = true;
    world.Frame(0.02);
    log.clear();

    root.SetActive(false);
    EXPECT_THAT(log, ElementsAre("Root.OnDisable", "Child.OnDisable", "Grandchild.OnDisable"));
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    EXPECT_TRUE(grandchild.ActiveSelf());
    EXPECT_EQ(world.Find("Child"), nullptr);
    EXPECT_EQ(world.Find("Grandchild"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);

    log.clear();
    for (GameObject* o : {&root, &child, &grandchild}) o->GetComponent<Recorder>()->quietSteps = false;
    world.Frame(0.02);
    EXPECT_THAT(log, IsEmpty()) << "an inactive subtree gets no steps";

    root.SetActive(true);
    EXPECT_THAT(log, ElementsAre("Root.OnEnable", "Child.OnEnable", "Grandchild.OnEnable"));
    EXPECT_EQ(world.Find("Grandchild"), &grandchild);
    EXPECT_EQ(world.Find("Off"), nullptr);

    // The object that was off all along wakes (its first Awake) when it is finally switched on.
    log.clear();
    off.SetActive(true);
    EXPECT_THAT(log, ElementsAre("Off.Awake", "Off.OnEnable"));

    // Re-parenting under an inactive object is a deactivation too.
    log.clear();
    GameObject& parked = world.CreateObject("Parked");
    parked.SetActive(false);
    child.SetParent(&parked);
    EXPECT_THAT(log, ElementsAre("Child.OnDisable", "Grandchild.OnDisable"));
    EXPECT_EQ(world.Find("Grandchild"), nullptr);
}

// Callbacks that switch other objects on or off while a cascade is being called out: the cascade
// follows the latest state, and changes nested many levels deep are safe.
TEST(Lifecycle, CallbacksThatChangeActivationDuringACascade) {
    World world;
    CallLog log;
    GameObject& root = world.CreateObject("Root");
    GameObject& first = world.CreateObject("First", &root);
    GameObject& second = world.CreateObject("Second", &root);
    for (GameObject* o : {&root, &first, &second}) o->AddComponent<Recorder>(&log).quietSteps = true;
    // A chain of switched-off objects, each of whose OnEnable switches on the next.
    std::vector<GameObject*> chain;
    for (int i = 0; i < 12; ++i) {
        GameObject& n = world.CreateObject("Chain" + std::to_string(i));
        n.SetActive(false);
        chain.push_back(&n);
    }
    for (int i = 0; i < 12; ++i) {
        auto& r = chain[std::size_t(i)]->AddComponent<Recorder>(&log);
        r.quietSteps = true;
        if (i + 1 < 12) r.onEnable = [next = chain[std::size_t(i + 1)]](Recorder&) { next->SetActive(true); };
    }
    root.SetActive(false);
    log.clear();

    // Root's OnEnable switches Second off before the cascade reaches it: Second must get no OnEnable.
    root.GetComponent<Recorder>()->onEnable = [&](Recorder&) {
        second.SetActive(false);
        chain.front()->SetActive(true);
    };
    root.SetActive(true);
    EXPECT_THAT(support::Only(log, "Second."), IsEmpty());
    EXPECT_THAT(support::Only(log, "First."), ElementsAre("First.OnEnable"));
    EXPECT_THAT(support::Only(log, "Chain11."), ElementsAre("Chain11.Awake", "Chain11.OnEnable"));
    EXPECT_FALSE(second.ActiveInHierarchy());
    EXPECT_EQ(world.Find("Second"), nullptr);
    EXPECT_EQ(world.Find("First"), &first);
}

// A build holds Awake and OnEnable back until it closes, so a builder can set fields first.
TEST(Lifecycle, BuildDefersAwakeUntilItCloses) {
    struct Configured : engine::Behaviour<Configured> {
        int speed = 0;
        int seenInAwake = -1;
        int seenInEnable = -1;
        void Awake() override { seenInAwake = speed; }
        void OnEnable() override { seenInEnable = speed; }
    };
    World world;
    CallLog log;
    world.BeginBuild();
    GameObject& parent = world.CreateObject("Parent");
    parent.AddComponent<Recorder>(&log);
    GameObject& child = world.CreateObject("Child", &parent);
    auto& configured = child.AddComponent<Configured>();
    GameObject& hidden = world.CreateObject("Hidden");
    hidden.AddComponent<Recorder>(&log);
    world.BeginBuild();  // builds nest: only the outermost close wakes
    configured.speed = 7;
    hidden.SetActive(false);
    world.EndBuild();
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(configured.seenInAwake, -1);
    EXPECT_EQ(world.Find("Child"), &child) << "lookups see built objects at once";
    world.EndBuild();
    EXPECT_THAT(log, ElementsAre("Parent.Awake", "Parent.OnEnable"));
    EXPECT_EQ(configured.seenInAwake, 7);
    EXPECT_EQ(configured.seenInEnable, 7);
    log.clear();
    hidden.SetActive(true);
    EXPECT_THAT(log, ElementsAre("Hidden.Awake", "Hidden.OnEnable"));

    // Outside a build, a component wakes as soon as it is added.
    log.clear();
    world.CreateObject("Later").AddComponent<Recorder>(&log);
    EXPECT_THAT(log, ElementsAre("Later.Awake", "Later.OnEnable"));
}

// Disabling a component stops its steps and takes it out of type lookups; the object stays.
TEST(Lifecycle, DisabledComponentGetsNoSteps) {
    World world;
    CallLog log;
    GameObject& o = world.CreateObject("O");
    auto& r = o.AddComponent<Recorder>(&log);
    world.Frame(0.02);
    log.clear();
    r.SetEnabled(false);
    EXPECT_THAT(log, ElementsAre("O.OnDisable"));
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(world.Find("O"), &o);
    world.Frame(0.02);
    EXPECT_THAT(log, ElementsAre("O.OnDisable"));
    r.SetEnabled(true);
    world.Frame(0.02);
    EXPECT_THAT(log, ElementsAre("O.OnDisable", "O.OnEnable", "O.FixedUpdate", "O.Update"));
}

// Start runs once; an object that was switched off and on again does not start over.
TEST(Lifecycle, StartRunsOnceAcrossReactivation) {
    World world;
    CallLog log;
    GameObject& o = world.CreateObject("O");
    o.AddComponent<Recorder>(&log).quietSteps = true;
    world.Frame(0.02);
    o.SetActive(false);
    o.SetActive(true);
    world.Frame(0.02);
    EXPECT_THAT(log, ElementsAre("O.Awake", "O.OnEnable", "O.Start", "O.OnDisable", "O.OnEnable"));
}

// Deferred Destroy leaves the object in play for the rest of the frame; DestroyImmediate ends it at
// once. Both call OnDisable then OnDestroy, parents before children, and make handles stale.
TEST(Destruction, DeferredAndImmediate) {
    World world;
    CallLog log;
    GameObject& parent = world.CreateObject("Parent");
    parent.AddComponent<Recorder>(&log).quietSteps = true;
    world.CreateObject("Kid", &parent).AddComponent<Recorder>(&log).quietSteps = true;
    GameObject& other = world.CreateObject("Other");
    other.AddComponent<Recorder>(&log).quietSteps = true;
    world.Frame(0.02);
    log.clear();
    engine::ObjectRef parentRef(parent), otherRef(other);

    bool seenDuringFrame = false;
    auto& watcher = world.CreateObject("Watcher").AddComponent<Recorder>();
    watcher.onUpdate = [&](Recorder&) {
        if (!watcher.GetWorld().Find("Parent")) return;
        world.Destroy(parent);
        world.Destroy(parent);  // twice is once
        seenDuringFrame = world.Find("Parent") != nullptr && parentRef.Get() == &parent;
    };
    world.Frame(0.02);
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_THAT(log, ElementsAre("Parent.OnDisable", "Kid.OnDisable", "Parent.OnDestroy", "Kid.OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(world.Find("Kid"), nullptr);

    log.clear();
    world.DestroyImmediate(other);
    EXPECT_THAT(log, ElementsAre("Other.OnDisable", "Other.OnDestroy"));
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(world.Find("Other"), nullptr);
    EXPECT_FALSE(other.Alive());
}

}  // namespace
