// The flashlight, the hands' grab and the note view's close button, as a player uses them.

#include <gtest/gtest.h>

#include "platform/app/scene_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content.h"
#include "platform/input/input.h"
#include "platform/render/light.h"
#include "platform/ui/pointer_system.h"
#include "player/button_clicks.h"
#include "player/flashlight.h"
#include "player/hand_controller.h"
#include "player_fixture.h"
#include "support/content_files.h"

namespace gloam::test {
namespace {

// Builds small scenes around the flashlight, the hands and a note's close button, then works them
// through the engine's key and pointer input as a player would. Results are read from the objects'
// transforms and active flags, the animator's parameter and the audio log. The log keeps growing
// during a test, so it has to be cleared before a count that should cover later actions alone.
struct HandTools : PlayerFixture {
    // Takes two frames, one with the key down and one with it up, so that a following press of the
    // same key counts as a new one.
    void press(Key k) {
        engine.input().setKey(k, true);
        frames(1);
        engine.input().setKey(k, false);
        frames(1);
    }
    // Plays of a source's own clip (not one-shots) since the log was cleared.
    int plays(std::string_view clipName) {
        int n = 0;
        for (const AudioLogEntry& e : audioLog().log())
            n += e.kind == AudioLogEntry::Kind::Play && !e.oneShot && e.clip == clipName;
        return n;
    }
    // Makes a turned spotlight to copy from and an "Eye" that carries the flashlight and is also
    // its own target. A null switchSound gives a silent flashlight. Tests that need a separate
    // target replace it before the first frame.
    Flashlight& flashlight(bool onAtStart, const AudioClipDesc* switchSound) {
        Engine::Construction build(engine);
        SceneObject& beam = engine.scene().createObject("Beam");
        beam.addComponent<Light>().lightType = LightType::Spot;
        beam.transform().setRotation(Quat::euler(0, 30, 0)); // the copy starts unturned all the same
        SceneObject& eye = engine.scene().createObject("Eye");
        eye.transform().setPosition({1, 2, 3});
        auto& f = eye.addComponent<Flashlight>();
        f.FlashlightTemplate = beam.ref();
        f.target = eye.ref();
        f.SwitchONAtStart = onAtStart;
        f.SwitchSound = switchSound;
        f.Volume = 0.4f;
        return f;
    }
};

TEST_F(HandTools, TheFlashlightMakesItsLightWhereItStandsAndTheKeyTogglesItBackAndForth) {
    struct Case {
        const char* what;
        bool onAtStart;
        bool withSound;
    };
    // Two cases cover both starting states as well as a flashlight with a sound and one without.
    for (const Case& c : {Case{"off, with a switch sound", false, true}, Case{"on, silent", true, false}}) {
        SCOPED_TRACE(c.what);
        Flashlight& f = flashlight(c.onAtStart, c.withSound ? sound("click", 0.1f) : nullptr);
        frames(1);
        SceneObject* light = f.FlashlightObj.get();
        ASSERT_NE(light, nullptr);
        // The light must be a separate object made from the template, not the template itself.
        ASSERT_NE(light, f.FlashlightTemplate.get());
        EXPECT_NE(light->getComponent<Light>(), nullptr);
        EXPECT_EQ(light->transform().position(), (Vec3{1, 2, 3}));
        EXPECT_EQ(light->activeSelf(), c.onAtStart);
        if (c.withSound) {
            ASSERT_NE(f.Sound.get(), nullptr);
            EXPECT_EQ(f.Sound->clip, f.SwitchSound);
            EXPECT_FLOAT_EQ(f.Sound->volume, 0.4f);
        } else {
            EXPECT_EQ(f.Sound.get(), nullptr);
            EXPECT_EQ(f.object().getComponent<AudioSource>(), nullptr);
        }
        // Drops whatever was logged during start-up, so the counts below belong to the key
        // presses.
        audioLog().clearLog();

        press(Key::F);
        // SwitchONAtStart is more than a starting value: the key flips it, and it then tells the
        // current state.
        EXPECT_EQ(f.SwitchONAtStart, !c.onAtStart);
        EXPECT_EQ(light->activeSelf(), !c.onAtStart);
        press(Key::G); // another key does nothing
        EXPECT_EQ(light->activeSelf(), !c.onAtStart);
        press(Key::F);
        EXPECT_EQ(f.SwitchONAtStart, c.onAtStart);
        EXPECT_EQ(light->activeSelf(), c.onAtStart);
        // Two presses of F give two plays; the G press between them adds none.
        EXPECT_EQ(plays("click"), c.withSound ? 2 : 0);
        EXPECT_TRUE(audioLog().log().empty() || c.withSound);
        // The light and the template are scene objects of their own, so they are destroyed along
        // with the eye. Without this the next case would share its key presses and its "Beam" with
        // the flashlight of this one.
        f.object().destroy();
        light->destroy();
        f.FlashlightTemplate->destroy();
        frames(1);
    }
}

TEST_F(HandTools, TheLitBeamStaysWithTheFlashlightAndSwingsAfterTheTargetWithDamping) {
    Flashlight& f = flashlight(true, nullptr);
    SceneObject& head = engine.scene().createObject("Head");
    // With the target on another object, the beam's two sources can be told apart: its position
    // comes from the flashlight, its rotation from the target.
    f.target = head.ref();
    f.Damping = 25; // half the way each 0.02 s frame
    frames(1);
    SceneObject* beam = f.FlashlightObj.get();
    ASSERT_NE(beam, nullptr);

    head.transform().setRotation(Quat::euler(0, 90, 0));
    f.transform().setPosition({4, 0, 0});
    frames(1);
    // The position is taken over whole in the same frame, while the turn is damped.
    EXPECT_EQ(beam->transform().position(), (Vec3{4, 0, 0}));
    EXPECT_NEAR(beam->transform().eulerAngles().y, 45, 0.01f);
    frames(1);
    // Each frame closes half of the remaining angle: 0 to 45, then 45 + 45 / 2 = 67.5.
    EXPECT_NEAR(beam->transform().eulerAngles().y, 67.5f, 0.01f);

    // Switched off, it is left where it was.
    press(Key::F);
    // Read after the key press, because the press itself takes frames in which the beam may still
    // have swung.
    const Quat held = beam->transform().rotation();
    f.transform().setPosition({9, 0, 0});
    frames(5);
    EXPECT_EQ(beam->transform().position(), (Vec3{4, 0, 0}));
    EXPECT_NEAR(Quat::angle(beam->transform().rotation(), held), 0, 0.01f);
}

TEST_F(HandTools, TheHandsGrabWhileTheGrabKeyIsHeld) {
    SceneObject& hands = engine.scene().createObject("Hands");
    animator(hands, controller("hands", "isGrabbing", ParameterType::Bool));
    auto& grab = hands.addComponent<HandController>();
    frames(1);
    // The test does not assign this reference, so a non-null value shows that the component found
    // the Animator on its own object.
    ASSERT_NE(grab.animator.get(), nullptr);
    EXPECT_FALSE(grab.animator->getBool("isGrabbing"));
    engine.input().setKey(Key::F, true);
    // Several frames with the key down show that the parameter follows the held key and does not
    // fall back after the first frame.
    frames(3);
    EXPECT_TRUE(grab.animator->getBool("isGrabbing"));
    engine.input().setKey(Key::F, false);
    frames(1);
    EXPECT_FALSE(grab.animator->getBool("isGrabbing"));
}

// A note view with its close button, wired as a level wires it.
constexpr const char* kNoteScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "AudioSource"}], "children": [
    {"name": "Paper", "children": [
      {"name": "Close", "components": [
        {"type": "UiRect", "size": [200, 200, 0]},
        {"type": "Image"},
        {"type": "ButtonControl", "Paper": "@Canvas/Paper"},
        {"type": "ButtonClicks", "clickSource": "@Canvas#AudioSource", "hoverSound": "clip:hover", "clickSound": "clip:click"},
        {"type": "Button", "onClick": [{"target": "@Canvas/Paper/Close#ButtonControl", "operation": "ClosedPaper"}]}]}]}]}
]})";

TEST_F(HandTools, TheNoteViewsCloseButtonSoundsUnderThePointerAndClosesTheNote) {
    // The level is supplied in memory: the asset list, the strings, the build list and the scene
    // are put in place before useContent takes the files over, and the scene is loaded after that.
    ContentFiles files;
    files.put("assets.json", R"({"audioClips": [{"name": "hover", "length": 0.1}, {"name": "click", "length": 0.1}]})");
    files.put("localization/strings.json", R"({"languages": ["en"], "terms": {}})");
    files.put("build.json", R"({"scenes": []})");
    files.put("scenes/note.json", kNoteScene);
    ASSERT_TRUE(useContent(engine, std::move(files)));
    ASSERT_TRUE(engine.scenes().loadSceneNow("note"));
    frames(1);
    SceneObject* paper = engine.scene().find("Canvas/Paper");
    ASSERT_NE(paper, nullptr);
    // The button is 200 by 200 with no offset given, so a point in the middle of the screen falls
    // on it. The check below confirms that nothing else takes the pointer there.
    const Vec2 middle{640, 360};
    ASSERT_EQ(engine.pointer().interfaceObjectAt(middle), engine.scene().find("Canvas/Paper/Close"));

    engine.pointer().moveTo(middle);
    frames(1);
    // Moving onto the button is enough for the hover sound, and it must neither click nor close
    // anything.
    EXPECT_EQ(oneShots("hover"), 1);
    EXPECT_EQ(oneShots("click"), 0);
    EXPECT_TRUE(paper->activeSelf());

    // One tap drives two components: ButtonClicks plays the sound, and Button's onClick runs
    // ClosedPaper on ButtonControl. The button sits inside the paper it hides, while the click's
    // audio source sits on the Canvas, outside the hidden part.
    engine.pointer().tap(middle);
    frames(1);
    EXPECT_EQ(oneShots("click"), 1);
    EXPECT_FALSE(paper->activeSelf());
}

} // namespace
} // namespace gloam::test
