// The level event script's other events: sounds, switches, the cracked screen and control handed
// back after cutscenes, each driven by the events of a clip as the levels do.

#include <algorithm>
#include <ostream>
#include <variant>

#include "platform/animation/animator.h"
#include "platform/core/reflection.h"
#include "platform/render/camera.h"
#include "platform/render/camera_effects.h"
#include "platform/render/render_service.h"
#include "screen/screen_overlay.h"
#include "script_level.h"
#include "world/save_items.h"

using namespace gloam;
using namespace gloam::test;

namespace {

// Runs the level script's operations through the events of short animation clips and checks what
// each leaves behind. A test fills in the script's fields, steps one frame so the level wakes,
// plays a clip, lets game time pass the event times, and then reads object flags, component flags
// or the log of the silent audio device. The plain tests inherit their level from ScriptLevel,
// while the parameterised ones build a ScriptLevel of their own inside the test. The last test
// goes without a level and calls a bare script by operation name through reflection.
struct EventScript : testing::Test, ScriptLevel {};

TEST_F(EventScript, EachSoundEventPlaysItsClipOnceAtItsVolumeWhenTheClipReachesIt) {
    build();
    // Addresses of the script's fields, so that the loop below can fill clip and volume by number.
    // The order of both arrays must match the numbers in the event names.
    const AudioClipDesc** clipsOf[] = {&script->_audioClip1, &script->_audioClip2, &script->_audioClip3,
                                       &script->_audioClip4, &script->_audioClip5, &script->_audioClip6};
    float* volumes[] = {&script->volume_1, &script->volume_2, &script->volume_3,
                        &script->volume_4, &script->volume_5, &script->volume_6};
    std::vector<AnimationEventDesc> events;
    for (int n = 0; n < 6; ++n) {
        *clipsOf[n] = sound("sound " + std::to_string(n + 1));
        *volumes[n] = 0.1f * static_cast<float>(n + 1);
        // Backwards, so that a sound played by the wrong event shows in the order.
        events.push_back(event(0.5f * static_cast<float>(6 - n), "AudioEven_" + std::to_string(n + 1)));
    }
    // The loop adds the latest event first (3.0 s down to 0.5 s), so reversing hands the clip its
    // events in rising time.
    std::reverse(events.begin(), events.end());
    engine.step(kFrame);
    // Taken after the waking frame and just before the clip starts, so the logged times can be
    // compared with the event times inside the clip.
    const double start = engine.time().time();
    play(3.5f, events);
    runFor(3.6);

    const std::vector<AudioLogEntry> heard = oneShotsHeard();
    // Fatal on purpose, because the loop below indexes six entries. A sound played twice or left
    // out also stops here.
    ASSERT_EQ(heard.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const int n = 6 - i; // the sixth event comes first
        EXPECT_EQ(heard[i].clip, "sound " + std::to_string(n));
        EXPECT_EQ(heard[i].source, "Camera");
        EXPECT_NEAR(heard[i].volume, 0.1f * static_cast<float>(n), 1e-5f) << n;
        // Events can fire only on a frame, so a sound may be up to one 0.02 s frame late; 0.021
        // allows that frame plus rounding. For i = 0 the expected offset is 0.5 s.
        EXPECT_NEAR(heard[i].time - start, 0.5 * (i + 1), 0.021) << n;
    }
}

TEST_F(EventScript, TheSourceSwitchedOffFallsSilentAndHearsNoLaterEvent) {
    build();
    script->_audioClip1 = sound("whisper");
    // A looping clip of 10 s cannot run out within the 2.1 s of the test, so silence at the end
    // must come from the source being switched off.
    source->clip = sound("hum", 10);
    source->loop = true;
    engine.step(kFrame);
    source->play();
    // The sound event comes half a second after the switch-off, so it reaches a script whose
    // source is already disabled.
    play(2.0f, {event(0.5f, "FalseAudioSourse"), event(1.0f, "AudioEven_1")});
    runFor(2.1);
    EXPECT_FALSE(source->enabled());
    EXPECT_EQ(audio().voicesOf("Camera"), 0u);
    // The hum was started with play() and is not a one-shot, so an empty list means that
    // AudioEven_1 made no sound.
    EXPECT_TRUE(oneShotsHeard().empty());
}

// The three objects the switches reach: ObjOneActive, ObjectActive_1, ObjectActive_2.
struct Three {
    bool one, first, second;
    // Compares the three flags member by member, which lets a case check the untouched objects
    // along with the switched one.
    bool operator==(const Three&) const = default;
};

struct SwitchCase {
    const char* operation;
    // Left as {} for operations that take no number.
    EventArgument argument;
    Three before;
    Three after;
};

// Found by googletest through the argument's namespace and used to label a failing case, for
// example "ObjActive_1TrueFalse(1) from 000".
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.operation;
    // get_if gives null when the variant holds something other than an int, so operations without
    // an argument print no parentheses.
    if (const int* i = std::get_if<int>(&c.argument)) *os << "(" << *i << ")";
    *os << " from " << c.before.one << c.before.first << c.before.second;
}

struct Switches : testing::TestWithParam<SwitchCase> {};

// Sets the three objects to the case's starting flags, fires one event at 0.5 s, and compares all
// three flags, so a switch that touches a neighbour fails too.
TEST_P(Switches, AnEventSwitchesOnlyWhatItNames) {
    const SwitchCase& c = GetParam();
    ScriptLevel level;
    SceneObject* one = nullptr;
    SceneObject* first = nullptr;
    SceneObject* second = nullptr;
    // The starting flags and the script's references are set inside the build callback, which runs
    // before anything wakes.
    level.build("Camera", [&](Scene& scene) {
        one = &scene.createObject("ObjOneActive");
        first = &scene.createObject("ObjectActive_1");
        second = &scene.createObject("ObjectActive_2");
        one->setActive(c.before.one);
        first->setActive(c.before.first);
        second->setActive(c.before.second);
        level.script->ObjOneActive = one->ref();
        level.script->ObjectActive_1 = first->ref();
        level.script->ObjectActive_2 = second->ref();
    });
    level.engine.step(kFrame);
    level.play(1.0f, {event(0.5f, c.operation, c.argument)});
    level.runFor(1.1);
    const Three now{one->activeSelf(), first->activeSelf(), second->activeSelf()};
    // Three has no printer of its own, so the message spells out the flags, for example 010 when
    // only ObjectActive_1 is on.
    EXPECT_TRUE(now == c.after) << c.operation << ": " << now.one << now.first << now.second;
}

// For the two numbered switches 1 means on and 0 means off, while other numbers (2 and -1 here)
// must leave the object as it was, tried from both states for ObjActive_1TrueFalse.
// OneObjectActive and OneDisActive are both expected to switch ObjOneActive on.
// TwoObjectsDisacrtive switches off ObjOneActive and ObjectActive_1 and leaves ObjectActive_2
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Switches,
    testing::Values(SwitchCase{"ObjActive_1TrueFalse", 1, {false, false, false}, {false, true, false}},
                    SwitchCase{"ObjActive_1TrueFalse", 0, {true, true, true}, {true, false, true}},
                    SwitchCase{"ObjActive_1TrueFalse", 2, {false, true, false}, {false, true, false}},
                    SwitchCase{"ObjActive_1TrueFalse", 2, {true, false, true}, {true, false, true}},
                    SwitchCase{"ObjActive_1TrueFalse", -1, {false, true, false}, {false, true, false}},
                    SwitchCase{"ObjActive_2TrueFalse", 1, {false, false, false}, {false, false, true}},
                    SwitchCase{"ObjActive_2TrueFalse", 0, {true, true, true}, {true, true, false}},
                    SwitchCase{"ObjActive_2TrueFalse", 2, {true, true, false}, {true, true, false}},
                    SwitchCase{"OneObjectActive", {}, {false, false, false}, {true, false, false}},
                    SwitchCase{"OneDisActive", {}, {false, false, false}, {true, false, false}},
                    SwitchCase{"OneDisActive", {}, {true, true, true}, {true, true, true}},
                    SwitchCase{"TwoObjectsDisacrtive", {}, {true, true, true}, {false, false, true}}));

// The events lie at 0.3 s and 0.6 s and the checks at 0.4 s and 0.7 s, so the first check also
// shows that the collider's event does not enable the animator.
TEST_F(EventScript, ComponentEventsSwitchOnTheColliderAndTheController) {
    BoxCollider* collider = nullptr;
    Animator* controller = nullptr;
    build("Camera", [&](Scene& scene) {
        SceneObject& door = scene.createObject("Door");
        collider = &door.addComponent<BoxCollider>();
        controller = &door.addComponent<Animator>();
        // Both components start disabled, as otherwise the events would have nothing visible to
        // change.
        collider->setEnabled(false);
        controller->setEnabled(false);
        script->ColliderEnable = collider;
        script->_animatorActive = controller;
    });
    engine.step(kFrame);
    play(1.0f, {event(0.3f, "EnableBoxCollider"), event(0.6f, "AnimatorActive")});
    runFor(0.4);
    EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(controller->enabled());
    runFor(0.3);
    EXPECT_TRUE(controller->enabled());
}

// The glass sits on a different object from the script, and the script reaches it through
// ObjOneActive. Drawing the camera effects before and after the event shows the change in the
// triangle count.
TEST_F(EventScript, TheBrokenGlassEventCracksTheScreenOfTheCameraThatCarriesIt) {
    engine.render().setScreenSize(640, 480);
    BrokenGlass* glass = nullptr;
    build("Camera", [&](Scene& scene) {
        SceneObject& view = scene.createObject("PlayerCamera");
        view.setTag("MainCamera");
        view.addComponent<Camera>();
        glass = &view.addComponent<BrokenGlass>();
        glass->setEnabled(false);
        script->ObjOneActive = view.ref();
    });
    engine.step(kFrame);
    app::UiBatch screen;
    app::addCameraEffects(engine, screen, 0);
    EXPECT_EQ(screen.triangleCount(), 0u);

    play(1.0f, {event(0.5f, "Broken_Glass_Effect")});
    runFor(1.1);
    // Empties the batch so that the count below belongs to the second drawing alone.
    screen.clear();
    app::addCameraEffects(engine, screen, 0);
    EXPECT_GT(screen.triangleCount(), 0u) << "cracks are drawn";
}

// Two events share the time 0.4 s: the first switches off the object that carries the clip, so the
// second must be dropped within the same frame. The one at 0.8 s checks that the clip does not go
// on afterwards.
TEST_F(EventScript, AClipThatSwitchesItsOwnObjectOffPlaysNothingAfterward) {
    build();
    script->_audioClip2 = sound("thud");
    engine.step(kFrame);
    play(1.0f, {event(0.4f, "ThisObjectFalse"), event(0.4f, "AudioEven_2"), event(0.8f, "AudioEven_2")});
    runFor(1.1);
    EXPECT_FALSE(host->activeSelf());
    EXPECT_TRUE(oneShotsHeard().empty());
}

// After the solved-puzzle camera: which flag, set or not, and whether the map button shows.
struct HandBackCase {
    // The operation fired at the clip's end. It decides which of the two flags below governs the
    // map button.
    const char* operation;
    bool map_1;
    bool map4;
    bool mapButton;
};

void PrintTo(const HandBackCase& c, std::ostream* os) {
    *os << c.operation << " with map_1 " << c.map_1 << ", map4 " << c.map4;
}

struct PuzzleCameraHandBack : testing::TestWithParam<HandBackCase> {};

// Naming the host CameraPuzzleComplite makes build() put the script on the registry's own camera
// object. The hand-back therefore switches off the very object whose clip is calling it.
TEST_P(PuzzleCameraHandBack, ThePlayerAndControlsComeBackAndTheCameraGoes) {
    const HandBackCase& c = GetParam();
    ScriptLevel level;
    level.build("CameraPuzzleComplite", [&](Scene&) {
        // Everything the hand-back could switch on starts off, and ImageCEL is among them so that
        // its staying off can be checked at the end.
        for (const ObjectRef* o : {&level.inst->BlakWindows, &level.inst->UI_Inventar, &level.inst->UI_Option,
                                   &level.inst->CanvasControl, &level.inst->UI_Button_Sprint,
                                   &level.inst->BarHP, &level.inst->UI_Button_Map, &level.inst->ImageCEL})
            o->get()->setActive(false);
        level.player->setActive(false);
        level.inst->PuzzleBoxCollider->setEnabled(false);
    });
    level.script->_audioClip1 = level.sound("camera click");
    // The flags are static, not part of the level, and must be in place before the event reads
    // them. Each case sets both, so no value carries over from the case before.
    SaveItems::map_1 = c.map_1;
    SaveItems::map4 = c.map4;
    level.engine.step(kFrame);
    // The camera's own clip ends in the hand-back; nothing of the clip comes after it.
    level.play(3.0f, {event(3.0f, c.operation), event(3.0f, "AudioEven_1")});
    // Stops at 2.9 s, short of the event at 3.0 s; the next run ends at 3.1 s, just past it.
    level.runFor(2.9);
    EXPECT_FALSE(level.player->activeSelf()) << "not before the clip's end";
    level.runFor(0.2);

    Instruktion& r = *level.inst;
    EXPECT_FALSE(r.CameraPuzzleComplite->activeSelf());
    for (const ObjectRef* o : {&r.BlakWindows, &r.Player, &r.UI_Inventar, &r.UI_Option, &r.CanvasControl,
                               &r.UI_Button_Sprint, &r.BarHP})
        EXPECT_TRUE(o->get()->activeSelf()) << c.operation << ": " << o->get()->name();
    EXPECT_TRUE(r.PuzzleBoxCollider->enabled());
    EXPECT_EQ(r.UI_Button_Map->activeSelf(), c.mapButton)
        << c.operation << " map_1 " << c.map_1 << " map4 " << c.map4;
    EXPECT_FALSE(r.ImageCEL->activeSelf()) << "not part of this hand-back";
    // The sound event shares the time of the hand-back but follows it in the list, so it meets a
    // host that is already off.
    EXPECT_TRUE(level.oneShotsHeard().empty());
}

// PuzzleComplite follows map_1 and PuzzleCompliteScene4 follows map4. In the second case of each
// three only the other operation's flag is set, so reading the wrong flag would show the button
// and fail.
INSTANTIATE_TEST_SUITE_P(Cases, PuzzleCameraHandBack,
                         testing::Values(HandBackCase{"PuzzleComplite", true, false, true},
                                         HandBackCase{"PuzzleComplite", false, true, false},
                                         HandBackCase{"PuzzleComplite", false, false, false},
                                         HandBackCase{"PuzzleCompliteScene4", false, true, true},
                                         HandBackCase{"PuzzleCompliteScene4", true, false, false},
                                         HandBackCase{"PuzzleCompliteScene4", false, false, false}));

// Differs from the puzzle hand-back in two ways: ImageCEL comes on here, and BlakWindows stays
// off. The map button stays off as well.
TEST_F(EventScript, WakingInTheMorgueGivesBackThePlayerTheControlsAndTheAim) {
    build("MorgueCamera", [&](Scene&) {
        for (const ObjectRef* o :
             {&inst->BlakWindows, &inst->UI_Inventar, &inst->UI_Option, &inst->CanvasControl,
              &inst->UI_Button_Sprint, &inst->BarHP, &inst->UI_Button_Map, &inst->ImageCEL})
            o->get()->setActive(false);
        player->setActive(false);
    });
    engine.step(kFrame);
    play(2.0f, {event(2.0f, "MorgueProbujdenie")});
    runFor(2.1);
    for (const ObjectRef* o : {&inst->Player, &inst->UI_Inventar, &inst->UI_Option, &inst->CanvasControl,
                               &inst->UI_Button_Sprint, &inst->BarHP, &inst->ImageCEL})
        EXPECT_TRUE(o->get()->activeSelf()) << o->get()->name();
    EXPECT_FALSE(inst->BlakWindows->activeSelf());
    EXPECT_FALSE(inst->UI_Button_Map->activeSelf());
}

// The operations the levels' animations name, as their events call them: on a script with
// nothing authored, no sound source and no registry, each is found and harmless.
TEST(EventScriptWithNothingAuthored, AnswersEveryEventTheLevelsNameWithoutEffect) {
    // ThisObjectFalse stands last because it switches the script's object off, so the operations
    // before it meet an active one.
    const char* operations[] = {"FalseAudioSourse",  "AudioEven_1",          "AudioEven_2",
                                "AudioEven_3",       "AudioEven_4",          "AudioEven_5",
                                "AudioEven_6",       "CheckPoint",           "OneObjectActive",
                                "OneDisActive",      "TwoObjectsDisacrtive", "EnableBoxCollider",
                                "AnimatorActive",    "PuzzleComplite",       "PuzzleCompliteScene4",
                                "MorgueProbujdenie", "Broken_Glass_Effect",  "ThisObjectFalse"};
    Engine engine;
    // Statics outlive the engine, so they are cleared before the test and again at its end to keep
    // it independent of its neighbours.
    resetAllStatics();
    Warnings warnings;
    SceneObject* bare = nullptr;
    AnimationEvenStrit_1* script = nullptr;
    {
        Engine::Construction build(engine);
        bare = &engine.scene().createObject("Bare");
        script = &bare->addComponent<AnimationEvenStrit_1>();
    }
    engine.step(kFrame);
    // The call goes straight to the script by name, with no clip in between. A true result means
    // that the operation was found, so a renamed method fails here.
    for (const char* op : operations)
        EXPECT_TRUE(reflection::call(*script, op)) << op;
    // These two take a number and are called with on, off and a value that means neither. The
    // object is already inactive by now, which must not keep the calls from being found.
    for (const char* op : {"ObjActive_1TrueFalse", "ObjActive_2TrueFalse"})
        for (std::int32_t i : {0, 1, 2})
            EXPECT_TRUE(reflection::call(*script, op, Value(i))) << op << " " << i;
    engine.step(kFrame);
    EXPECT_FALSE(bare->activeSelf());
    // Only the steps that need the registry say that it is missing.
    EXPECT_EQ(warnings.count("no Instruktion"), 3);
    EXPECT_EQ(warnings.count("no CheckPoint"), 1);
    resetAllStatics();
}

} // namespace
