/*
 * Runs clip animations on small scene objects frame by frame and checks what comes out: events
 * called on a probe component, values written into transforms and fields, and the clock of a
 * playing clip. A fixture builds one object that holds the probe and an Animation, which then
 * plays by itself or is started by hand. The clip descriptors are filled in before the object that
 * plays them is built, and the expected numbers follow from straight blends between two keys.
 */
#include <cmath>

#include "animation_fixture.h"

using namespace gloam;
using namespace gloam::test;

namespace {

struct ClipAnimation : AnimationFixture {
    // An object with a probe and a clip animation of the given clips (the first is the default).
    SceneObject& animated(std::vector<const AnimationClipDesc*> list, bool playAutomatically = true) {
        // Held until the function returns, so the clip, the list and the flag are all set before
        // the construction scope closes.
        Engine::Construction build(engine);
        SceneObject& o = engine.scene().createObject("Door");
        o.addComponent<AnimProbe>();
        auto& a = o.addComponent<Animation>();
        // Must come before the move below, which takes the contents of the list. An empty list
        // gives a null default clip.
        a.clip = list.empty() ? nullptr : list.front();
        a.clips = std::move(list);
        a.playAutomatically = playAutomatically;
        return o;
    }
};

TEST_F(ClipAnimation, AnEventInALoopingClipFiresOncePerPass) {
    AnimationClipDesc& loop = clip("creak", 1.0f, true);
    loop.events = {event(0.5f, "Hit")};
    SceneObject& o = animated({&loop});
    auto* probe = o.getComponent<AnimProbe>(); // playing since the load, at 0 s
    // Events fall due at 0.5, 1.5 and 2.5 s; the next would be at 3.5 s, so a run of 3.1 s sees
    // exactly three.
    runFor(3.1);
    ASSERT_EQ(probe->times.size(), 3u);
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_NEAR(probe->times[pass], 0.5 + pass, 1e-4) << pass;
}

TEST_F(ClipAnimation, AnEventAtZeroFiresAtTheStartAndAtEveryWrapWithItsArgument) {
    AnimationClipDesc& loop = clip("tick", 0.5f, true);
    loop.events = {event(0.0f, "Say", std::string("tock")), event(0.5f, "Hit")};
    SceneObject& o = animated({&loop});
    auto* probe = o.getComponent<AnimProbe>();
    engine.step(kFrame);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Say tock"});
    // Brings the total to 1.0 s, which is two ends of a 0.5 s pass. Each end adds a "Hit" and then
    // the "Say tock" of the pass that follows, including the one starting at 1.0 s.
    runFor(0.98);
    // The end of each pass comes before the start of the next.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Say tock", "Hit", "Say tock", "Hit", "Say tock"}));
}

// One way for an event handler to harm its object: the suffix of the test name, the event to
// raise, and whether the object still exists afterwards.
struct SelfHarm {
    const char* what;
    const char* operation;
    bool objectSurvives;
};

struct AHandlerThatHarmsItsOwnObject : ClipAnimation, testing::WithParamInterface<SelfHarm> {};

TEST_P(AHandlerThatHarmsItsOwnObject, StopsTheLaterEventsOfTheClip) {
    AnimationClipDesc& c = clip("collapse", 1.0f);
    // Two events at the same moment and one later: none after the harmful one may run.
    c.events = {event(0.2f, GetParam().operation), event(0.2f, "Hit"), event(0.6f, "Hit")};
    SceneObject& o = animated({&c});
    // Taken before the run because the plain reference dangles once the object is destroyed; the
    // ref can still be asked whether its object exists.
    const ObjectRef ref(o);
    // The journal belongs to the test, not to the probe, so it can be read even when the probe has
    // gone with its object.
    std::vector<std::string> journal;
    o.getComponent<AnimProbe>()->journal = &journal;
    runFor(1.5);
    // A single entry rules out both later events: the "Hit" that shares the 0.2 s moment and the
    // one at 0.6 s. The run of 1.5 s goes past the end of the clip, so neither is merely still to
    // come.
    EXPECT_EQ(journal, std::vector<std::string>{GetParam().operation});
    EXPECT_EQ(static_cast<bool>(ref), GetParam().objectSurvives);
}

INSTANTIATE_TEST_SUITE_P(Cases, AHandlerThatHarmsItsOwnObject,
                         testing::Values(SelfHarm{"Destroy", "Vanish", false},
                                         SelfHarm{"Deactivate", "Hide", true},
                                         SelfHarm{"DisableAnimation", "Freeze", true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ClipAnimation, AClipThatSwitchesItsObjectOffAtItsEndPlaysAgainWhenTheObjectIsSwitchedOn) {
    // A black screen that fades and hides itself must fade again every time it is shown.
    AnimationClipDesc& fade = clip("fade", 1.0f);
    // Placed exactly on the clip's length, so the handler switches the object off in the same
    // moment as the clip ends.
    fade.events = {event(1.0f, "Hide")};
    SceneObject& o = animated({&fade});
    runFor(1.5);
    ASSERT_FALSE(o.activeSelf());
    // Nobody calls play here: automatic playing has to start the clip again from the beginning for
    // a second "Hide" to arrive within 1.5 s.
    o.setActive(true);
    runFor(1.5);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(o.getComponent<AnimProbe>()->calls, (std::vector<std::string>{"Hide", "Hide"}));
}

TEST_F(ClipAnimation, TracksDriveAChildsTransformAndComponentFieldsOnTheObjectAndChildren) {
    AnimationClipDesc& c = clip("swing", 1.0f);
    // Paths are relative to the animated object: an empty one means the object itself, and a slash
    // leads to a child's child.
    c.tracks = {
        track("Hinge", TrackProperty::Position, {key(0, Vec3{0, 0, 0}), key(1, Vec3{2, 0, 0})}),
        track("Hinge", TrackProperty::Rotation, {key(0, Vec3{0, 0, 0}), key(1, Vec3{0, 90, 0})}),
        track("Hinge/Lamp", TrackProperty::Active, {key(0, true), key(0.5f, false)}),
        fieldTrack("", "AnimProbe", "level", {key(0, 0.0f), key(1, 10.0f)}),
        fieldTrack("", "AnimProbe", "lit", {key(0, false), key(0.3f, true)}),
        fieldTrack("Hinge", "AnimProbe", "tint", {key(0, Color(0, 0, 0, 1)), key(1, Color(1, 0, 0, 1))}),
    };
    // Automatic playing is off because the hinge and the lamp that the tracks name are created
    // afterwards; play is called once they exist.
    SceneObject& o = animated({&c}, false);
    SceneObject& hinge = engine.scene().createObject("Hinge", &o);
    auto& hingeProbe = hinge.addComponent<AnimProbe>();
    SceneObject& lamp = engine.scene().createObject("Lamp", &hinge);
    auto* probe = o.getComponent<AnimProbe>();

    o.getComponent<Animation>()->play("swing");
    runFor(0.4);
    // At 0.4 of a one-second clip the blends stand at 0.4 of their range: 2 becomes 0.8, 90
    // degrees become 36 and level 10 becomes 4. The lamp's key at 0.5 s is still ahead, while the
    // one for "lit" at 0.3 s has passed.
    EXPECT_NEAR(hinge.transform().localPosition().x, 0.8f, 1e-3);
    EXPECT_NEAR(hinge.transform().localEulerAngles().y, 36.0f, 1e-2);
    EXPECT_TRUE(lamp.activeSelf());
    EXPECT_NEAR(probe->level, 4.0f, 1e-3);
    EXPECT_TRUE(probe->lit);
    EXPECT_NEAR(hingeProbe.tint.r, 0.4f, 1e-3);
    runFor(0.2);
    EXPECT_FALSE(lamp.activeSelf()); // steps, not blends
    runFor(1.0);
    // A clip that does not loop ends on its last pose.
    EXPECT_FALSE(o.getComponent<Animation>()->isPlaying());
    EXPECT_NEAR(hinge.transform().localPosition().x, 2.0f, 1e-4);
    EXPECT_NEAR(probe->level, 10.0f, 1e-4);
}

TEST_F(ClipAnimation, CrossFadeSwitchesClipsButNeverRestartsThePlayingOne) {
    AnimationClipDesc& idle = clip("Idle", 2.0f, true);
    // The name carries a folder, yet the calls below find the clip by its last part, "Walk".
    AnimationClipDesc& walk = clip("camera/Walk", 2.0f, true);
    idle.tracks = {track("", TrackProperty::Position, {key(0, Vec3{0, 0, 0}), key(2, Vec3{0, 2, 0})})};
    walk.tracks = {track("", TrackProperty::Position, {key(0, Vec3{5, 0, 0}), key(2, Vec3{7, 0, 0})})};
    SceneObject& o = animated({&idle, &walk});
    auto* a = o.getComponent<Animation>();
    runFor(0.5);
    EXPECT_TRUE(a->isPlaying("Idle"));

    // Asked every frame, as a player controller does.
    for (int i = 0; i < 25; ++i) {
        // If a repeated call restarted the clip, its time would stay near one frame instead of
        // reaching 25 frames of 0.02 s, or 0.5 s.
        a->crossFade("Walk", 0.2f);
        engine.step(kFrame);
    }
    EXPECT_TRUE(a->isPlaying("Walk"));
    EXPECT_FALSE(a->isPlaying("Idle"));
    EXPECT_NEAR(a->time("Walk"), 0.5f, 1e-3);
    // Walk covers x from 5 to 7 in 2 s, so 0.5 s gives 5.5. Idle keeps x at 0, so any remaining
    // share of it would pull the value down.
    EXPECT_NEAR(o.transform().localPosition().x, 5.5f, 1e-3);
    a->play("Walk"); // playing it again does not rewind it either
    engine.step(kFrame);
    EXPECT_NEAR(a->time("Walk"), 0.52f, 1e-3);
}

TEST_F(ClipAnimation, SeekingSpeedAndStopAreHonoured) {
    AnimationClipDesc& c = clip("lift", 4.0f);
    c.tracks = {track("", TrackProperty::Position, {key(0, Vec3{0, 0, 0}), key(4, Vec3{0, 4, 0})})};
    c.events = {event(1.0f, "Hit"), event(3.5f, "Say", std::string("top"))};
    SceneObject& o = animated({&c});
    auto* a = o.getComponent<Animation>();
    auto* probe = o.getComponent<AnimProbe>();
    EXPECT_FLOAT_EQ(a->length("lift"), 4.0f);
    engine.step(kFrame);
    a->setTime("lift", 3.0f); // jumps over the event at 1 s
    EXPECT_FLOAT_EQ(a->time("lift"), 3.0f);
    a->setSpeed("lift", 2.0f);
    // From 3.0 s at double speed this ends at 3.6 s, passing the event at 3.5 s. The skipped event
    // at 1 s must not be made up for, which is why "Say top" stands alone in the calls.
    runFor(0.3); // 0.6 s of clip time
    EXPECT_NEAR(a->time("lift"), 3.6f, 1e-3);
    EXPECT_NEAR(o.transform().localPosition().y, 3.6f, 1e-3);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Say top"});
    a->stop();
    runFor(0.2);
    EXPECT_FALSE(a->isPlaying());
    // Stopping leaves the object in the pose it had reached; it does not return to the first key.
    EXPECT_NEAR(o.transform().localPosition().y, 3.6f, 1e-3);
}

TEST_F(ClipAnimation, ADisabledAnimationHoldsAndUnknownClipsAreRefused) {
    AnimationClipDesc& c = clip("spin", 1.0f, true);
    c.tracks = {track("", TrackProperty::Rotation, {key(0, Vec3{0, 0, 0}), key(1, Vec3{0, 0, 180})})};
    SceneObject& o = animated({&c});
    auto* a = o.getComponent<Animation>();
    engine.step(kFrame);
    runFor(0.2);
    a->setEnabled(false);
    const float held = a->time("spin");
    // Had the clock run on while disabled, the clip would stand near 0.72 s, still short of its
    // one-second wrap, so looping cannot hide the difference.
    runFor(0.5);
    EXPECT_FLOAT_EQ(a->time("spin"), held);
    EXPECT_FALSE(a->play("nothing"));
    // The refused fade must also leave the current clip alone, which the last check shows by
    // finding "spin" continuing from the held time.
    a->crossFade("nothing", 0.1f);
    a->setEnabled(true);
    runFor(0.1);
    EXPECT_NEAR(a->time("spin"), held + 0.1f, 1e-3);
}

} // namespace
