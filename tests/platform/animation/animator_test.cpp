/*
 * Checks how an Animator moves through its controller: by conditions, triggers and exit times, and
 * what it does to behaviours, tracks and events on the way. Small helpers build the descriptions,
 * controller() stores them in the fixture, and animator() creates an object with a probe and an
 * Animator pointing at the result. A test then sets parameters and steps the engine, because
 * transitions are taken during a step, while play() tells behaviours at once.
 */
#include "animation_fixture.h"

#include "platform/animation/state_behaviour.h"

using namespace gloam;
using namespace gloam::test;

namespace {

// Switches root motion off while its state plays, as gameplay's behaviours do.
class RootMotionProbe : public StateBehaviour {
  public:
    // Static because a controller names its behaviours by type string and the test never holds the
    // instance. The counts outlive a test, so a test that reads them has to reset them first.
    static inline int enters = 0;
    static inline int exits = 0;
    void onStateEnter(Animator& a) override {
        ++enters;
        a.applyRootMotion = false;
    }
    void onStateExit(Animator& a) override {
        ++exits;
        a.applyRootMotion = true;
    }
};
const bool behaviourRegistered = registerStateBehaviour<RootMotionProbe>("RootMotionProbe");

TransitionConditionDesc when(std::string parameter, ConditionMode mode, float threshold = 0) {
    return {std::move(parameter), mode, threshold};
}

ControllerTransitionDesc transition(std::string from, std::string to,
                                    std::vector<TransitionConditionDesc> conditions, bool hasExitTime = false,
                                    float exitTime = 1) {
    ControllerTransitionDesc t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.hasExitTime = hasExitTime;
    t.exitTime = exitTime;
    return t;
}

ControllerStateDesc state(std::string name, std::string clip = "", float speed = 1) {
    ControllerStateDesc s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.speed = speed;
    return s;
}

ControllerParameterDesc parameter(std::string name, ParameterType type) {
    ControllerParameterDesc p;
    p.name = std::move(name);
    p.type = type;
    // The default has to carry the parameter's own type, hence 0 for Int and 0.0f for Float. Bool
    // and Trigger keep the default of the description.
    if (type == ParameterType::Int) p.defaultValue = 0;
    if (type == ParameterType::Float) p.defaultValue = 0.0f;
    return p;
}

struct AnimatorTest : AnimationFixture {
    ControllerDesc& controller(std::vector<ControllerParameterDesc> parameters,
                               std::vector<ControllerStateDesc> states,
                               std::vector<ControllerTransitionDesc> transitions) {
        ControllerDesc& c = controllers.emplace_back();
        c.name = "test" + std::to_string(controllers.size());
        c.parameters = std::move(parameters);
        c.states = std::move(states);
        c.transitions = std::move(transitions);
        // The first state listed is the starting one, so at least one must be given: front() on an
        // empty vector is undefined.
        c.defaultState = c.states.front().name;
        return c;
    }

    Animator& animator(const ControllerDesc& c, const char* name = "Monster") {
        // Lasts until the function returns, so the controller is already assigned when the
        // animator starts. The exit-time tests rely on this, as they count from the start state
        // being entered at 0 s.
        Engine::Construction build(engine);
        SceneObject& o = engine.scene().createObject(name);
        o.addComponent<AnimProbe>();
        auto& a = o.addComponent<Animator>();
        a.controller = &c;
        return a;
    }

    // Game time from now until the animator is in `stateName` (or -1 after `limit` seconds).
    double timeUntil(const Animator& a, std::string_view stateName, double limit = 5) {
        const double from = engine.time().time();
        while (!a.isInState(stateName)) {
            if (engine.time().time() - from > limit) return -1;
            engine.step(kFrame);
        }
        return engine.time().time() - from;
    }
};

// A bool, unlike a trigger, is not used up by the transition it allows. Open still holds after
// half a second because its only way out asks for the opposite value.
TEST_F(AnimatorTest, ABoolParameterMovesTheControllerToItsStateAndBack) {
    const ControllerDesc& door =
        controller({parameter("num", ParameterType::Bool)}, {state("Closed"), state("Open")},
                   {transition("Closed", "Open", {when("num", ConditionMode::If)}),
                    transition("Open", "Closed", {when("num", ConditionMode::IfNot)})});
    Animator& a = animator(door);
    engine.step(kFrame);
    EXPECT_TRUE(a.isInState("Closed"));
    a.setBool("num", true);
    EXPECT_TRUE(a.getBool("num"));
    engine.step(kFrame); // set in an update, taken in the same frame
    EXPECT_TRUE(a.isInState("Open"));
    EXPECT_EQ(a.currentStateName(), "Open");
    runFor(0.5);
    EXPECT_TRUE(a.isInState("Open"));
    a.setBool("num", false);
    engine.step(kFrame);
    EXPECT_TRUE(a.isInState("Closed"));
}

TEST_F(AnimatorTest, IntParametersPickStatesFromAnyStateWithoutRestartingTheCurrentOne) {
    clip("walk", 1.0f, true);
    const ControllerDesc& body =
        controller({parameter("num", ParameterType::Int)},
                   {state("Idle", "walk"), state("Walk", "walk"), state("Run", "walk")},
                   {transition("Any", "Idle", {when("num", ConditionMode::Equals, 0)}),
                    transition("Any", "Walk", {when("num", ConditionMode::Equals, 1)}),
                    transition("Any", "Run", {when("num", ConditionMode::Greater, 1.5f)})});
    Animator& a = animator(body);
    engine.step(kFrame);
    a.setInteger("num", 1);
    engine.step(kFrame);
    EXPECT_TRUE(a.isInState("Walk"));
    runFor(0.5);
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-3); // "Any" into itself would have restarted it
    a.setInteger("num", 2);
    engine.step(kFrame);
    EXPECT_TRUE(a.isInState("Run"));
    EXPECT_EQ(a.getInteger("num"), 2);
    a.setInteger("num", 0);
    engine.step(kFrame);
    EXPECT_TRUE(a.isInState("Idle"));
}

// Idle to Attack and Attack to Recover wait for the same trigger. If the first transition left it
// set, the next step would carry the animator on into Recover.
TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsConsumed) {
    clip("swipe", 1.0f, true);
    const ControllerDesc& c =
        controller({parameter("hit", ParameterType::Trigger), parameter("hurt", ParameterType::Trigger)},
                   {state("Idle"), state("Attack", "swipe"), state("Recover"), state("Hurt", "swipe")},
                   {transition("Idle", "Attack", {when("hit", ConditionMode::If)}),
                    transition("Attack", "Recover", {when("hit", ConditionMode::If)}),
                    transition("Any", "Hurt", {when("hurt", ConditionMode::If)})});
    Animator& a = animator(c);
    engine.step(kFrame);
    a.setTrigger("hit");
    engine.step(kFrame);
    EXPECT_TRUE(a.isInState("Attack"));
    // getBool also reads a trigger, and returns false once a transition has consumed it.
    EXPECT_FALSE(a.getBool("hit"));
    runFor(0.5);
    EXPECT_TRUE(a.isInState("Attack")); // one trigger, one transition

    // A trigger stays set until a transition uses it; a reset takes it back.
    a.setTrigger("hit");
    a.resetTrigger("hit");
    runFor(0.2);
    EXPECT_TRUE(a.isInState("Attack"));

    // "Any" into the current state is taken for a trigger, and restarts it.
    a.setTrigger("hurt");
    engine.step(kFrame);
    EXPECT_TRUE(a.isInState("Hurt"));
    runFor(0.4);
    a.setTrigger("hurt");
    engine.step(kFrame);
    EXPECT_TRUE(a.isInState("Hurt"));
    // The one-second clip stood at 0.4 before this step. Reading 0 shows that it was restarted,
    // and that the step which enters a state does not yet advance it.
    EXPECT_NEAR(a.normalizedTime(), 0.0f, 1e-4);
}

// The expected time is exitTime times clipLength divided by stateSpeed, with a state without a
// clip counting as one second long. HalfWay gives 0.5 * 2 / 1 = 1 s, and SecondPassOfALoop gives 2
// * 0.5 / 1 = 1 s. An exit time of 0 still needs one step, so that case expects kFrame.
struct ExitCase {
    const char* what;
    float clipLength; // 0: a state without a clip
    bool loop;
    float stateSpeed;
    float exitTime;
    double expectedSeconds;
};

struct ExitTime : AnimatorTest, testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTime, TheTransitionWaitsForTheStatesNormalisedTime) {
    const ExitCase& p = GetParam();
    // The clip has to be in the fixture before the animator starts, since the state refers to it
    // only by name.
    if (p.clipLength > 0) clip("swing", p.clipLength, p.loop);
    const ControllerDesc& c =
        controller({}, {state("A", p.clipLength > 0 ? "swing" : "", p.stateSpeed), state("B")},
                   {transition("A", "B", {}, true, p.exitTime)});
    Animator& a = animator(c); // A entered at 0 s
    EXPECT_NEAR(timeUntil(a, "B"), p.expectedSeconds, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExitTime,
                         testing::Values(ExitCase{"EndOfAClipThatDoesNotLoop", 1.0f, false, 1, 1.0f, 1.0},
                                         ExitCase{"HalfWay", 2.0f, false, 1, 0.5f, 1.0},
                                         ExitCase{"AtTheFirstStep", 1.0f, false, 1, 0.0f, kFrame},
                                         ExitCase{"SecondPassOfALoop", 0.5f, true, 1, 2.0f, 1.0},
                                         ExitCase{"TwiceAsFast", 1.0f, false, 2, 1.0f, 0.5},
                                         ExitCase{"StateWithoutAClipLastsASecond", 0.0f, false, 1, 1.0f,
                                                  1.0}),
                         [](const auto& info) { return std::string(info.param.what); });

// The condition turns true at 0.7 s, after the first crossing, so the wait is 1.5 - 0.7 = 0.8 s.
// Leaving within one frame would mean that a crossing already passed had been counted.
TEST_F(AnimatorTest, AnExitTimeBelowOneWaitsForTheNextPassWhenItsConditionComesLate) {
    clip("idle", 1.0f, true);
    const ControllerDesc& c =
        controller({parameter("go", ParameterType::Bool)}, {state("Idle", "idle"), state("Leave")},
                   {transition("Idle", "Leave", {when("go", ConditionMode::If)}, true, 0.5f)});
    Animator& a = animator(c);
    runFor(0.7);
    a.setBool("go", true);
    // Idle crossed 0.5 at 0.5 s; the next crossing is at 1.5 s.
    EXPECT_NEAR(timeUntil(a, "Leave"), 0.8, 1e-4);
}

// After 0.5 s the two-second clip is at a quarter, and the object, rising one unit a second, is at
// height 0.5. A second spent disabled must change neither.
TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsStateAndPoseButKeepsParameters) {
    AnimationClipDesc& rise = clip("rise", 2.0f);
    rise.tracks = {track("", TrackProperty::Position, {key(0, Vec3{0, 0, 0}), key(2, Vec3{0, 2, 0})})};
    const ControllerDesc& c =
        controller({parameter("num", ParameterType::Bool)}, {state("Rise", "rise"), state("Fall")},
                   {transition("Rise", "Fall", {when("num", ConditionMode::If)})});
    Animator& a = animator(c);
    SceneObject& o = a.object();
    runFor(0.5);
    a.setEnabled(false);
    const float held = a.normalizedTime();
    a.setBool("num", true);
    runFor(1.0);
    EXPECT_TRUE(a.isInState("Rise"));
    EXPECT_FLOAT_EQ(a.normalizedTime(), held);
    EXPECT_NEAR(o.transform().localPosition().y, 0.5f, 1e-3);
    // The value set while disabled was kept, so the first step after enabling takes the
    // transition.
    a.setEnabled(true);
    engine.step(kFrame);
    EXPECT_TRUE(a.isInState("Fall"));
}

TEST_F(AnimatorTest, StateBehavioursAreToldWhenTheirStateIsEnteredAndLeft) {
    ControllerStateDesc crawl = state("Crawl");
    crawl.behaviours.emplace_back().type = "RootMotionProbe";
    // The unregistered type stands beside a valid one to show that leaving it out does not keep
    // the other from working.
    crawl.behaviours.emplace_back().type = "NoSuchBehaviour"; // reported, then left out
    const ControllerDesc& c = controller({parameter("down", ParameterType::Bool)}, {state("Walk"), crawl},
                                         {transition("Walk", "Crawl", {when("down", ConditionMode::If)}),
                                          transition("Crawl", "Walk", {when("down", ConditionMode::IfNot)})});
    RootMotionProbe::enters = RootMotionProbe::exits = 0;
    Animator& a = animator(c);
    a.applyRootMotion = true;
    engine.step(kFrame);
    a.setBool("down", true);
    engine.step(kFrame);
    EXPECT_FALSE(a.applyRootMotion);
    EXPECT_EQ(RootMotionProbe::enters, 1);
    a.setBool("down", false);
    engine.step(kFrame);
    EXPECT_TRUE(a.applyRootMotion);
    EXPECT_EQ(RootMotionProbe::exits, 1);
    // No step is run before the checks. The parameter is still false, so a step could take the
    // transition from Crawl straight back to Walk.
    a.play("Crawl"); // told at once
    EXPECT_FALSE(a.applyRootMotion);
    EXPECT_EQ(RootMotionProbe::enters, 2);
}

TEST_F(AnimatorTest, AStatesClipDrivesTracksAndEventsAndAHandlerMayDestroyTheObject) {
    AnimationClipDesc& stab = clip("stab", 1.0f);
    stab.tracks = {track("Arm", TrackProperty::Position, {key(0, Vec3{0, 0, 0}), key(1, Vec3{0, 0, 1})})};
    // Two events share 0.5 s, and Vanish comes first. The Hit beside it must not reach the
    // destroyed object, and neither must the one at 0.9 s, so the journal ends with Vanish.
    stab.events = {event(0.0f, "Hit"), event(0.5f, "Vanish"), event(0.5f, "Hit"), event(0.9f, "Hit")};
    const ControllerDesc& c = controller({}, {state("Idle"), state("Stab", "stab")}, {});
    Animator& a = animator(c);
    SceneObject& arm = engine.scene().createObject("Arm", &a.object());
    // Turns false once the object is destroyed. After the last runFor, the references a and arm
    // must no longer be used, so the test checks only this and its own journal.
    const ObjectRef ref(a.object());
    std::vector<std::string> journal;
    a.getComponent<AnimProbe>()->journal = &journal;
    engine.step(kFrame);
    a.play("Stab");
    // This step fires the event at time 0 and also advances the clip by 0.02 s. With the 0.28 s
    // that follow, the clip stands at 0.3 s, which puts the arm at z = 0.3.
    engine.step(kFrame);
    EXPECT_EQ(journal, std::vector<std::string>{"Hit"});
    runFor(0.28);
    EXPECT_NEAR(arm.transform().localPosition().z, 0.3f, 1e-3);
    runFor(1.0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (std::vector<std::string>{"Hit", "Vanish"}));
}

// Setting or playing an unknown name changes nothing, and neither does setting a parameter through
// the call for another type: num is a Bool, so 3 and 1.0f leave it false. Reading an unknown Int
// gives 0.
TEST_F(AnimatorTest, UnknownNamesAndMissingControllersAreHarmless) {
    const ControllerDesc& c = controller({parameter("num", ParameterType::Bool)}, {state("Idle")}, {});
    Animator& a = animator(c);
    engine.step(kFrame);
    a.setBool("nothing", true);
    a.setInteger("num", 3); // a bool, not an int
    a.setFloat("num", 1.0f);
    a.setTrigger("nothing");
    a.play("Nowhere");
    EXPECT_FALSE(a.getBool("num"));
    EXPECT_EQ(a.getInteger("nothing"), 0);
    EXPECT_TRUE(a.isInState("Idle"));

    Animator& bare = animator(c, "Bare");
    // The controller is taken away after the animator was created with it. From then on it must
    // report no state at all, not the one it had before.
    bare.controller = nullptr;
    bare.setBool("num", true);
    bare.play("Idle");
    engine.step(kFrame);
    EXPECT_EQ(bare.currentStateName(), "");
    EXPECT_FALSE(bare.isInState("Idle"));
    EXPECT_FLOAT_EQ(bare.normalizedTime(), 0.0f);
}

} // namespace
