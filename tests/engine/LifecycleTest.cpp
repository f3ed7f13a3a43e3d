/*
 * Checks when the engine calls component hooks and how often. A recording component appends its id
 * and the hook name to one shared list, and the tests compare that list with an exact sequence
 * after creating, enabling, ticking or destroying objects. Since the list outlives a test, it is
 * emptied in set-up and again before each stretch a test wants to look at alone. Frames are driven
 * by hand with chosen lengths, so a test decides whether a physics step falls into a frame.
 * Another test counts physics steps against scaled game time.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
// Shared by the recorders and the local classes in the tests, so that calls from different
// components land in one list and their relative order can be compared.
std::vector<std::string> calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    void Awake() override { calls.push_back(id_ + ".Awake"); }
    void OnEnable() override { calls.push_back(id_ + ".OnEnable"); }
    void Start() override { calls.push_back(id_ + ".Start"); }
    void Update() override {
        if (logFrames) calls.push_back(id_ + ".Update");
    }
    void FixedUpdate() override {
        if (logFrames) calls.push_back(id_ + ".FixedUpdate");
    }
    void LateUpdate() override {
        if (logFrames) calls.push_back(id_ + ".LateUpdate");
    }
    void OnDisable() override { calls.push_back(id_ + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id_ + ".OnDestroy"); }
    // Gates the per-frame hooks alone; lifetime hooks are recorded regardless. Off by default, so
    // a test about creation or destruction can tick without frame entries in its expected list.
    bool logFrames = false;

private:
    std::string id_;
};

class LifecycleTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        calls.clear();
    }
};
}  // namespace

TEST_F(LifecycleTest, HooksRunInTheDefinedOrder) {
    GameObject* go = GameObject::Create("a");
    auto* a = go->AddComponent<Recorder>("a");
    auto* b = go->AddComponent<Recorder>("b");
    // Awake and OnEnable run inside AddComponent, one component completely before the next. Start
    // is missing here because it waits for the first tick.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    calls.clear();
    a->logFrames = b->logFrames = true;
    // 0.02 s frame: exactly one physics step, before Update, after Start.
    World::Current().Tick(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate",
                                               "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    calls.clear();
    // Recording of frames stops first, so the tick that carries out the destroy leaves only the
    // teardown calls in the list.
    a->logFrames = b->logFrames = false;
    GameObject::Destroy(go);
    EXPECT_TRUE(calls.empty()) << "destroy is deferred to the end of the phase";
    World::Current().Tick(0.001);
    // Teardown goes component by component, not hook by hook: a is disabled and destroyed before b
    // is disabled.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentsAddedOrRemovedBetweenPassesAreSeenByTheNextPass) {
    // The world keeps its copy of the call list while the list does not change: every change must
    // still reach the next pass, whether made inside a hook or between frames.
    class Spawner : public Component {
    public:
        void Update() override {
            // Adds the recorder only on the first Update; later frames find the pointer set, so
            // there is never a second "s".
            if (!spawned) spawned = gameObject().AddComponent<Recorder>("s");
            spawned->logFrames = true;
        }
        Recorder* spawned = nullptr;
    };
    GameObject* keep = GameObject::Create("keep");
    auto* spawner = keep->AddComponent<Spawner>();
    GameObject* doomed = GameObject::Create("doomed");
    doomed->AddComponent<Recorder>("d")->logFrames = true;
    calls.clear();
    // One millisecond is well short of the 0.02 s physics step, so no FixedUpdate shows up in this
    // test's lists.
    World::Current().Tick(0.001);
    // The spawner's object was made first, so "s" wakes before d.Update. Although "s" already logs
    // frames, it has no LateUpdate here, because its Start has not run.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"d.Start", "s.Awake", "s.OnEnable", "d.Update", "d.LateUpdate"}))
        << "a component added during Update starts next frame";
    calls.clear();
    World::Current().DestroyImmediate(doomed);
    // Drops the OnDisable and OnDestroy that the immediate destroy has just recorded; the next
    // list must show only that "d" gets no further calls.
    calls.clear();
    World::Current().Tick(0.001);
    EXPECT_EQ(calls, (std::vector<std::string>{"s.Start", "s.Update", "s.LateUpdate"}));
    calls.clear();
    keep->AddComponent<Recorder>("t")->logFrames = true;
    calls.clear();
    World::Current().Tick(0.001);
    // Start of the newcomer comes before any Update; after that "s" precedes "t" in each pass, the
    // order in which they were added.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"t.Start", "s.Update", "t.Update", "s.LateUpdate", "t.LateUpdate"}));
    EXPECT_NE(spawner->spawned, nullptr);
}

TEST_F(LifecycleTest, OnlyTheHooksAClassOverridesAreCalledFrameAfterFrame) {
    // The world stops calling a hook once it has run the empty default for a component; the hooks
    // a class (or its base) does override go on being called, through disabling and enabling.
    class LateOnly : public Component {
        void LateUpdate() override { calls.push_back("late"); }
    };
    class UpdateToo : public LateOnly {
        void Update() override { calls.push_back("update"); }
    };
    GameObject* go = GameObject::Create("a");
    go->AddComponent<LateOnly>();
    auto* both = go->AddComponent<UpdateToo>();
    // One frame would not do: a hook wrongly dropped after its first run would only be missed from
    // the second frame on.
    for (int frame = 0; frame < 3; ++frame) {
        calls.clear();
        World::Current().Tick(0.02);
        EXPECT_EQ(calls, (std::vector<std::string>{"update", "late", "late"})) << frame;
    }
    both->SetEnabled(false);
    calls.clear();
    World::Current().Tick(0.02);
    // Disabling the derived component silences its inherited LateUpdate as well as its Update; the
    // one "late" left comes from the separate LateOnly component.
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
    both->SetEnabled(true);
    calls.clear();
    World::Current().Tick(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "late", "late"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationAndChildrenFollowParents) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform().SetParent(&parent->transform());
    // Must come before AddComponent: on an active branch the recorder would wake at once.
    parent->SetActive(false);
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(calls.empty()) << "nothing is awake on an inactive branch";
    World::Current().Tick(0.02);
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    // Activation wakes the child within SetActive itself, without a tick.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
    calls.clear();
    GameObject::Destroy(parent);
    World::Current().Tick(0.01);
    // Destroying the parent takes the child along. OnDestroy still runs because the component was
    // awake once, even though it never reached Start.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDestroy"}))
        << "disabled components are not disabled twice";
    EXPECT_EQ(World::Current().objectCount(), 0u);
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyWhenEnabled) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("r");
    r->SetEnabled(false);
    // Discards Awake, OnEnable and OnDisable, which have all run by now, so what follows shows
    // only the delayed Start.
    calls.clear();
    World::Current().Tick(0.02);
    EXPECT_TRUE(calls.empty());
    r->SetEnabled(true);
    World::Current().Tick(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnEnable", "r.Start"}));
}

TEST_F(LifecycleTest, PersistentObjectsSurviveResetOfSceneObjects) {
    GameObject* keep = GameObject::Create("keep");
    GameObject::DontDestroyOnLoad(keep);
    GameObject::Create("drop");
    World::Current().DestroyNonPersistent();
    // Looked up without a tick in between: the reset takes effect at once, unlike
    // GameObject::Destroy.
    EXPECT_EQ(GameObject::Find("keep"), keep);
    EXPECT_EQ(GameObject::Find("drop"), nullptr);
}

TEST_F(LifecycleTest, PhysicsStepsFollowGameTimeAtTheFixedRate) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    HeadlessRunner::RunFrames(60);  // one second of real time
    EXPECT_EQ(c->steps, 50);
    Time::SetTimeScale(0.8f);
    HeadlessRunner::RunFrames(60);
    // At scale 0.8 one real second is 0.8 s of game time, which is 40 steps of 0.02 s on top of
    // the first 50.
    EXPECT_EQ(c->steps, 90);
    Time::SetTimeScale(0.0f);
    HeadlessRunner::RunFrames(60);
    EXPECT_EQ(c->steps, 90) << "a paused game takes no physics steps";
    // A long hitch is capped at a third of a second.
    Time::SetTimeScale(1.0f);
    World::Current().Tick(5.0);
    // A third of a second holds 16 whole steps of 0.02 s (0.32 s); without the cap, five seconds
    // would bring 250.
    EXPECT_EQ(c->steps, 90 + 16);
}
