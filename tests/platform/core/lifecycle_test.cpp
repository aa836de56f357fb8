/*
 * Steps an Engine by hand and checks which component hooks ran, in which order. In the Lifecycle
 * tests, Recorder components write names such as "A.start" to one shared CallLog, which a test
 * clears before the part it wants to judge. The FixedSteps and Hierarchy tests build their own
 * engine and check step counts, clock values, poses and lookups instead.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "support/recorder.h"

using namespace gloam;
using gloam::test::CallLog;
using gloam::test::Recorder;

namespace {

constexpr float kFrame = 1.0f / 50.0f; // one fixed step per frame

struct Lifecycle : testing::Test {
    CallLog log; // outlives the engine, whose teardown still reports
    Engine engine;

    // The log pointer is set only once addComponent has returned, so a hook that runs inside that
    // call isn't recorded. object() avoids this by building under a Construction.
    Recorder& addRecorder(SceneObject& o) {
        auto& r = o.addComponent<Recorder>();
        r.log = &log;
        return r;
    }
    SceneObject& object(const char* name, SceneObject* parent = nullptr, bool active = true) {
        // Holds back awake until this scope ends. By then the active flag and the log pointer are
        // set, so an object made inactive is never awoken and an active one logs its awake.
        Engine::Construction build(engine);
        SceneObject& o = engine.scene().createObject(name, parent);
        o.setActive(active);
        addRecorder(o);
        return o;
    }
};

TEST_F(Lifecycle, AnObjectThatStartsInactiveIsNotAwokenUntilActivated) {
    SceneObject& o = object("Door", nullptr, false);
    engine.step(kFrame);
    EXPECT_TRUE(log.calls.empty());
    o.setActive(true);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Door.awake", "Door.onEnable"}));
    engine.step(kFrame);
    EXPECT_TRUE(log.has("Door.start"));
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdateAndFrameOrderHolds) {
    object("A");
    engine.step(kFrame);
    engine.step(kFrame);
    // No hook of a component runs before its start, not even a fixed step.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"A.awake", "A.onEnable", "A.start", "A.update",
                                                   "A.lateUpdate", "A.fixedUpdate", "A.update", "A.lateUpdate"}));
}

// Awake and onEnable have already run when object() returns. Clearing the log after the disabling
// drops them, so the single onEnable counted at the end comes from the second setEnabled.
TEST_F(Lifecycle, ADisabledComponentGetsNoHooksAndStartWaitsForItsEnabling) {
    SceneObject& o = object("A");
    auto* r = o.getComponent<Recorder>();
    r->setEnabled(false);
    log.calls.clear();
    engine.step(kFrame);
    EXPECT_TRUE(log.calls.empty());
    r->setEnabled(true);
    engine.step(kFrame);
    EXPECT_EQ(log.count("A.start"), 1);
    EXPECT_EQ(log.count("A.onEnable"), 1);
}

// Each object keeps its own active flag beneath its parent's. Off was switched off itself, so it
// gets no hook either way and stays inactive when Parent comes back.
TEST_F(Lifecycle, DeactivatingAParentDisablesItsChildrenAndReactivationEnablesThem) {
    SceneObject& parent = object("Parent");
    object("Child", &parent);
    SceneObject& off = object("Off", &parent, false);
    engine.step(kFrame);
    log.calls.clear();
    parent.setActive(false);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Parent.onDisable", "Child.onDisable"}));
    EXPECT_FALSE(off.activeInHierarchy());
    log.calls.clear();
    parent.setActive(true);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Parent.onEnable", "Child.onEnable"}));
    EXPECT_FALSE(off.activeInHierarchy());
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndTwiceIsHarmless) {
    SceneObject& o = object("Box");
    object("Lid", &o);
    engine.step(kFrame);
    ObjectRef ref = o.ref();
    Ref<Recorder> rec = o.getComponent<Recorder>();
    o.destroy();
    o.destroy();
    // Destruction is only queued so far: handles stay valid until the next step finishes, and then
    // the whole subtree goes, Lid included.
    EXPECT_TRUE(ref);
    EXPECT_FALSE(log.has("Box.onDestroy"));
    engine.step(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rec);
    EXPECT_EQ(log.count("Box.onDestroy"), 1);
    EXPECT_EQ(log.count("Lid.onDestroy"), 1);
    EXPECT_EQ(engine.scene().find("Lid"), nullptr);
    // A null handle is simply null: the step that needs it is skipped.
    if (Recorder* r = rec.get()) r->setEnabled(false);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForItsTime) {
    SceneObject& o = object("Spark");
    ObjectRef ref = o.ref();
    // The first run stops at 0.4 s, short of the 0.5 s delay, and the second carries on to 0.6 s.
    o.destroy(0.5f);
    engine.run(0.4f, kFrame);
    EXPECT_TRUE(ref);
    engine.run(0.2f, kFrame);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ComponentsAddedAtRunTimeGetTheirLifecycle) {
    SceneObject& o = object("A");
    engine.step(kFrame);
    log.calls.clear();
    auto& late = o.addComponent<Recorder>();
    late.log = &log;
    // The log pointer is set after awake here, so count what follows.
    engine.step(kFrame);
    EXPECT_EQ(log.count("A.start"), 1);
}

// With a fixed step of 0.02 s, leftover time carries over between frames: ten frames of 0.01 s
// make 0.1 s and 5 steps, and sixty of 1/60 s make 50. A single 1 s frame gives 16 steps rather
// than 50, because the catch-up within one frame is bounded.
TEST(FixedSteps, StepsPerFrameFollowTheAccumulator) {
    struct Case {
        float frame;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {0.02f, 10, 10}, {0.01f, 10, 5}, {0.05f, 4, 10}, {1.0f, 1, 16}, {1.0f / 60.0f, 60, 50},
    };
    for (const Case& c : cases) {
        Engine engine;
        struct Counter : Component {
            int* steps = nullptr;
            void fixedUpdate() override { ++*steps; }
        };
        int steps = 0;
        auto& counter = engine.scene().createObject("C").addComponent<Counter>();
        // Must be set before the first step, since fixedUpdate writes through the pointer
        // unchecked.
        counter.steps = &steps;
        // A component gets no fixed step before its start. Without this empty frame the first
        // measured frame would go uncounted, and ten frames of 0.02 s would give 9.
        engine.step(0); // start
        for (int i = 0; i < c.frames; ++i) engine.step(c.frame);
        EXPECT_EQ(steps, c.expectedSteps) << "frame " << c.frame;
    }
}

TEST(FixedSteps, TimeScaleZeroStopsFixedStepsAndTime) {
    Engine engine;
    engine.time().setTimeScale(0);
    engine.step(0.1f);
    EXPECT_EQ(engine.time().time(), 0.0);
    EXPECT_FLOAT_EQ(static_cast<float>(engine.time().unscaledTime()), 0.1f);
    // The new scale applies to later frames only: 0 from the first step plus 0.1 * 2 from the
    // second gives 0.2.
    engine.time().setTimeScale(2);
    engine.step(0.1f);
    EXPECT_NEAR(engine.time().time(), 0.2, 1e-6);
}

TEST(Hierarchy, WorldPoseFollowsParentsAndReparentingKeepsIt) {
    Engine engine;
    Scene& s = engine.scene();
    SceneObject& parent = s.createObject("Parent");
    SceneObject& child = s.createObject("Child", &parent);
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    child.transform().setLocalPosition({0, 0, 1});
    // The parent's yaw of 90 turns the child's local +z into world +x, so 10 + 1 gives x = 11.
    // Detaching rewrites the local pose to keep this world pose.
    const Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 11, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    child.transform().setParent(nullptr);
    EXPECT_NEAR(child.transform().position().x, 11, 1e-4);
    EXPECT_NEAR(child.transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(s.roots().size(), 2u);
}

TEST(Hierarchy, FindSeesActiveObjectsOnlyAndChildFindSeesAll) {
    Engine engine;
    Scene& s = engine.scene();
    SceneObject& canvas = s.createObject("Canvas");
    SceneObject& panel = s.createObject("Panel", &canvas);
    panel.setTag("Interact");
    panel.setActive(false);
    // Scene lookups by name, path or tag skip inactive objects, while a transform's own find still
    // reaches them. Code that must switch a hidden panel on needs the latter.
    EXPECT_EQ(s.find("Panel"), nullptr);
    EXPECT_EQ(s.findWithTag("Interact"), nullptr);
    EXPECT_EQ(canvas.transform().find("Panel"), &panel);
    panel.setActive(true);
    EXPECT_EQ(s.find("Canvas/Panel"), &panel);
    EXPECT_EQ(s.findWithTag("Interact"), &panel);
}

} // namespace

namespace {

// The parent is already inactive when destroyed, so the step must run onDestroy without enabling
// anything on the way. Children go before their parent.
TEST_F(Lifecycle, ChildrenDestroyedWithTheirParentNeverWakeAgain) {
    SceneObject& parent = object("Parent");
    object("Child", &parent);
    engine.step(kFrame);
    parent.setActive(false);
    parent.destroy();
    log.calls.clear();
    engine.step(kFrame);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Child.onDestroy", "Parent.onDestroy"}));
}

} // namespace
