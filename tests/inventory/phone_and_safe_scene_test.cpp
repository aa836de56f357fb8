// The telephone and the safe as a level's content places them: every field set by name in the
// scene file, the keypad's keys tapped on the screen, the call ended by the level's own script.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "inventory/seif.h"
#include "inventory/telephone.h"
#include "platform/animation/animator.h"
#include "platform/app/scene_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/content.h"
#include "platform/content/content_check.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/physics/colliders.h"
#include "platform/storage/save_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_system.h"
#include "support/content_files.h"
#include "world/instruktion.h"
#include "world/world_keys.h"

using namespace gloam;

namespace {

// Plays the telephone and the keypad in a level written as JSON text and loaded through the normal
// content path. assets, keypadKeys and scene produce the text, SetUp adds it to the project's
// content directory and loads it as scene 2, and the tests then move it on by taps and by steps of
// kFrame seconds. Clip names, object paths and component references must agree between the pieces
// of text, because the fields are bound by name. The last test uses the same text but runs only
// the content check, without playing the level.
constexpr float kFrame = 0.02f;
// One string serves three purposes: it ends the key object's name, it is the key's "num" value,
// and it is what type() uses to find the key. A changed spelling therefore has to change in the
// calls to type() as well.
constexpr const char* kLabels[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Enter", "Cler", "Exit"};

// Shared by the clip list and the scene's references so that the two match; the call test also
// counts plays by the "phone_voice_" prefix.
std::string voiceName(int i) {
    return "phone_voice_" + std::to_string(i);
}

std::string assets() {
    std::string clips = R"({ "name": "key_beep", "length": 0.1 }, { "name": "ring", "length": 2 })";
    // All twelve voices are declared however many the scene refers to, so a scene built with
    // eleven has a short list but no unknown clip.
    for (int i = 0; i < 12; ++i)
        clips += R"(, { "name": ")" + voiceName(i) + R"(", "length": 2 })";
    return R"({ "audioClips": [ )" + clips + R"( ],
  "controllers": [ { "name": "safe_door", "states": [ { "name": "Opening" } ] } ] })";
}

std::string keypadKeys() {
    std::string keys;
    // Raised by 45 before each use, so the first key sits at -300 + 45 = -255 and the thirteenth
    // at 285. With keys 40 wide this leaves a gap of 5, and a tap at a key's centre cannot land on
    // its neighbour.
    float x = -300;
    for (const char* label : kLabels) {
        // The comma goes in front of each key except the first, since JSON allows none after the
        // last entry.
        if (!keys.empty()) keys += ",\n";
        // In these values "@Safe" refers to an object by path, while "@Player#RayHero" refers to a
        // component on it. The keys share one password, one display and one set of targets; only
        // name, position and "num" differ.
        keys += R"({ "name": "Key)" + std::string(label) + R"(", "position": [)" + std::to_string(x += 45) +
                R"(, 0, 0], "components": [ { "type": "UiRect", "size": [40, 40, 0] }, { "type": "Image" },
           { "type": "Seif", "num": ")" +
                label + R"(", "textNum": "@CanvasSafe/PanerlSeif/Display#Text",
             "Password": "2580", "seif": "@Safe", "_inventar": "@Inventory#Inventar",
             "monsterGerl": "@MonsterGerl", "monsterTwar": "@MonsterTwar", "ray": "@Player#RayHero",
             "instruction": "@INSTRUCTION#Instruktion" } ] })";
    }
    return keys;
}

// Twelve is the smallest number of voices that the content check accepts; the last test passes 11
// to fall one short.
std::string scene(int voiceCount = 12) {
    std::string voices;
    for (int i = 0; i < voiceCount; ++i)
        voices += (i ? ", \"clip:" : "\"clip:") + voiceName(i) + "\"";
    // The keypad panel, the call and the closing panel start inactive, and the safe's animator
    // starts disabled, so the tests can see each of them being switched on. The bell starts
    // ringing by itself and loops, which means that only the call can silence it. LevelEvents
    // carries NextLevel 3, the number the call test later finds in the save store.
    return R"({ "objects": [
    { "name": "INSTRUCTION", "tag": "INSTRUKTION", "components": [
        { "type": "Instruktion", "Player": "@Player", "Inventar": "@Inventory#Inventar",
          "PanerlSeif": "@CanvasSafe/PanerlSeif", "Telephone": "@PhoneCall", "UI_Button_Map": "@MapButton" },
        { "type": "CheckPoint", "s0": "@Inventory/Slot0#Slot", "s1": "@Inventory/Slot1#Slot",
          "s2": "@Inventory/Slot2#Slot", "s3": "@Inventory/Slot3#Slot", "_Inventar": "@Inventory#Inventar" } ] },
    { "name": "Inventory", "components": [
        { "type": "AudioSource" },
        { "type": "Inventar", "slot": ["@Inventory/Slot0", "@Inventory/Slot1", "@Inventory/Slot2", "@Inventory/Slot3"],
          "_clickSeif": "clip:key_beep", "ButtonOption": "@ButtonOption" } ],
      "children": [ { "name": "Slot0", "components": [ { "type": "Slot" } ] },
                    { "name": "Slot1", "components": [ { "type": "Slot" } ] },
                    { "name": "Slot2", "components": [ { "type": "Slot" } ] },
                    { "name": "Slot3", "components": [ { "type": "Slot" } ] } ] },
    { "name": "Player", "tag": "Player", "components": [ { "type": "RayHero" } ] },
    { "name": "ButtonOption" },
    { "name": "MapButton" },
    { "name": "LevelMusic" },
    { "name": "Subtitle", "components": [ { "type": "Text" }, { "type": "AudioSource" }, { "type": "DialogText" } ] },
    { "name": "Bell", "components": [ { "type": "AudioSource", "clip": "clip:ring", "loop": true, "playOnAwake": true } ] },
    { "name": "LevelEvents", "components": [ { "type": "AnimationEvenStrit_1", "Level": 2, "NextLevel": 3 } ] },
    { "name": "PhoneCall", "active": false, "components": [
        { "type": "AudioSource" },
        { "type": "Telephone", "dialog": "@Subtitle#DialogText", "PanelToBeContinue": "@PanelToBeContinue",
          "_inventar": "@Inventory#Inventar", "MusikScene": "@LevelMusic", "_audioZvonok": "@Bell#AudioSource",
          "_clipDialog": [ )" +
           voices + R"( ], "checkPoint": "@LevelEvents#AnimationEvenStrit_1" } ] },
    { "name": "PanelToBeContinue", "active": false },
    { "name": "Safe", "components": [ { "type": "BoxCollider" },
        { "type": "Animator", "controller": "controller:safe_door", "enabled": false } ] },
    { "name": "MonsterGerl" },
    { "name": "MonsterTwar" },
    { "name": "CanvasSafe", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "PanerlSeif", "active": false, "children": [
            { "name": "Display", "components": [ { "type": "Text" } ] },
            )" +
           keypadKeys() + R"( ] } ] }
  ] })";
}

struct PhoneAndSafeScene : testing::Test {
    Engine engine;

    void SetUp() override {
        // Static fields outlive the engine and the scene, so they are reset before the level loads
        // and again in TearDown, keeping one test's typing and flags out of the next.
        resetAllStatics();
        ContentFiles files(GLOAM_SOURCE_CONTENT_DIR);
        // The test level comes third so that it loads as index 2. The other two scenes are not
        // written here and come from the content directory.
        files.put("build.json", R"({ "scenes": ["menu", "level1", "phone_and_safe"] })");
        files.put("assets.json", assets());
        files.put("scenes/phone_and_safe.json", scene());
        ASSERT_TRUE(test::useContent(engine, std::move(files)));
        ASSERT_TRUE(engine.scenes().loadSceneNow(2));
        engine.step(kFrame);
    }
    void TearDown() override { resetAllStatics(); }

    SceneObject& find(std::string_view path) {
        SceneObject* o = engine.scene().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Looked up again on each call, so it finds the current registry even after the scene has been
    // reloaded; a stored reference would point into the old scene.
    Instruktion& registry() { return *find("INSTRUCTION").getComponent<Instruktion>(); }
    void type(std::initializer_list<const char*> labels) {
        for (const char* label : labels) {
            // Goes through the pointer at the middle of the key's screen rectangle instead of
            // calling the key directly, so layout and hit testing are covered too. The panel has
            // to be shown first.
            engine.pointer().tap(
                ui::screenRect(find(std::string("CanvasSafe/PanerlSeif/Key") + label)).center());
            // A step after each tap lets that key be handled before the next one is pressed.
            engine.step(kFrame);
        }
    }
    void runFor(double seconds) {
        // The clock is a sum of small steps and may end a hair below the target. The slack keeps
        // that from costing an extra step: 0.1 seconds takes five steps of 0.02, not six.
        const double until = engine.time().time() + seconds - 1e-6;
        while (engine.time().time() < until)
            engine.step(kFrame);
    }
};

TEST_F(PhoneAndSafeScene, TheKeypadOpensTheSafeForItsCodeOnly) {
    SceneObject& keypad = *registry().PanerlSeif.get(); // found only while shown
    // Both monsters are fetched while they are still shown, because the right code hides them and
    // a search by path would then miss them.
    SceneObject& girl = find("MonsterGerl");
    SceneObject& beast = find("MonsterTwar");
    keypad.setActive(true); // as the action button opens it
    engine.step(kFrame);
    Text& display = *find("CanvasSafe/PanerlSeif/Display").getComponent<Text>();

    type({"1", "2", "3"});
    EXPECT_EQ(display.text, "123");
    // A wrong code is wiped on Enter and the keypad stays open, so the next entry starts from
    // nothing.
    type({"Enter"});
    EXPECT_EQ(display.text, "");
    EXPECT_TRUE(keypad.activeSelf());

    type({"2", "5", "8", "0", "Enter"});
    EXPECT_FALSE(keypad.activeSelf());
    EXPECT_FALSE(find("Safe").getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(find("Safe").getComponent<Animator>()->enabled());
    EXPECT_FALSE(girl.activeSelf());
    EXPECT_FALSE(beast.activeSelf());
    int beeps = 0;
    for (const AudioLogEntry& e : engine.audio().nullDevice()->log())
        beeps += e.kind == AudioLogEntry::Kind::Play && e.clip == "key_beep";
    // Four keys in the wrong try (1, 2, 3, Enter) and five in the right one (2, 5, 8, 0, Enter)
    // make nine beeps.
    EXPECT_EQ(beeps, 9);
}

TEST_F(PhoneAndSafeScene, ALevelRestartedInTheMiddleOfTypingOpensItsSafeForTheCodeAlone) {
    registry().PanerlSeif->setActive(true);
    engine.step(kFrame);
    type({"1", "2"});
    // The typed text is static and would survive the reload. If the "12" were left in it, the code
    // typed below would read "122580" and the safe would stay shut.
    ASSERT_TRUE(engine.scenes().loadSceneNow(2)); // the pause panel's restart
    engine.step(kFrame);

    registry().PanerlSeif->setActive(true);
    engine.step(kFrame);
    type({"2", "5", "8", "0", "Enter"});
    EXPECT_FALSE(registry().PanerlSeif->activeSelf());
    EXPECT_FALSE(find("Safe").getComponent<BoxCollider>()->enabled());
}

TEST_F(PhoneAndSafeScene, TheCallEndsTheLevelAndShowsTheClosingPanel) {
    SceneObject& music = find("LevelMusic");
    SceneObject& options = find("ButtonOption");
    SceneObject& call = *registry().Telephone.get();
    call.setActive(true); // as the action button picks up
    // The closing panel is inactive, so it is reached through the telephone's own field and not by
    // path.
    SceneObject& endPanel = *call.getComponent<Telephone>()->PanelToBeContinue.get();
    // No step has run since the call was activated, so silencing the bell and hiding the music and
    // the option button must happen during activation itself.
    EXPECT_FALSE(find("Bell").getComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(music.activeSelf());
    EXPECT_FALSE(options.activeSelf());
    // The first line, in whatever words the content gives it.
    EXPECT_EQ(find("Subtitle").getComponent<Text>()->text, engine.localization().text("id_30"));

    // Pins the end of the call to a window of five steps: nothing has happened at 42.2 seconds,
    // and by 42.3 both the panel and the saved level are there. Changing the length of a voice in
    // assets() would move this moment.
    runFor(42.2);
    EXPECT_FALSE(endPanel.activeSelf());
    EXPECT_FALSE(engine.saveStore().has(kLastLevelKey));
    runFor(0.1);
    EXPECT_TRUE(endPanel.activeSelf());
    // The 3 is NextLevel from LevelEvents, which the telephone refers to as checkPoint. Comparing
    // with an optional makes an absent key fail instead of passing for some number.
    EXPECT_EQ(engine.saveStore().getInt(kLastLevelKey), std::optional<std::int32_t>(3));
    int voices = 0;
    for (const AudioLogEntry& e : engine.audio().nullDevice()->log())
        voices += e.kind == AudioLogEntry::Kind::Play && e.clip.starts_with("phone_voice_");
    EXPECT_EQ(voices, 12);
}

TEST(PhoneAndSafeContent, ACallAuthoredWithTooFewVoicesIsReportedByTheContentCheck) {
    ContentFiles files(GLOAM_SOURCE_CONTENT_DIR);
    files.put("build.json", R"({ "scenes": ["menu", "level1", "phone_and_safe"] })");
    files.put("assets.json", assets());
    files.put("scenes/phone_and_safe.json", scene(11));
    ContentErrors errors;
    checkContent(files, errors);
    // The message must give the field, the minimum and the number found, so that whoever edits the
    // scene can see what is short.
    EXPECT_NE(errors.toString().find("_clipDialog: expected at least 12 entries, got 11"), std::string::npos)
        << errors.toString();
}

} // namespace
