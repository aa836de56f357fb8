// The five level starts rebuild their levels from the saved flags. Each case writes a new game's
// store, sets a few keys, starts the level and checks every effect a player would notice, and
// that nothing else in the level changed.

#include <gmock/gmock.h>

#include <set>

#include "inventory/button_main.h"
#include "level_fixture.h"
#include "platform/animation/animation.h"
#include "platform/core/scene.h"
#include "platform/render/render_settings.h"
#include "triggers/light.h"
#include "world/instruction_save_1.h"
#include "world/instruction_save_2.h"
#include "world/instruction_save_3.h"
#include "world/instruction_save_4.h"
#include "world/instruction_save_5.h"
#include "world/instruktion.h"
#include "world/save_items.h"
#include "world/world_keys.h"

namespace gloam::test {
namespace {

// Runs the level start components against a fixture level and compares the outcome with a
// description of what should differ. For levels 1 to 4, runCases builds a level per case, arranges
// and snapshots it inside the build callback, writes the store, steps one frame and then walks the
// fixture's objects. An object or property that the case's Effects leaves out is held to its
// authored state, so an unexpected side effect fails as surely as a missing one. The spawn, pose,
// door and mask helpers assemble those Effects; separate tests cover what Effects can't express,
// such as stored integers, static flags and fog.
constexpr float kFrame = 1.0f / 60.0f;
// Kept away from all the spawn points and their yaws, so the player's place after a start tells
// which of the two was used.
const Pose kSavedPose{{3, 4, 5}, Quat::euler(0, 42, 0)};

// The value has no meaning of its own: the list that holds it makes it a position, Euler degrees
// or a scale, in local or world space.
struct Placed {
    const char* object;
    Vec3 value;
};

// What a case expects; anything not listed must be as the level was authored.
struct Effects {
    // Naming a parent is enough. Entries called "Parent/..." are then expected to be gone too.
    std::vector<const char*> destroyed = {};
    // runCases switches these off before the start, so finding them active afterwards proves that
    // the start did it.
    std::vector<const char*> activated = {};   // authored inactive, active after the start
    std::vector<const char*> deactivated = {}; // authored active, inactive after the start
    std::vector<const char*> layer8 = {};
    // Compared in the parent's space, while position and rotation further down are compared in
    // world space. Listing an object in either position list lifts the check that it has not
    // moved; the rotation lists work the same way.
    std::vector<Placed> localPosition = {};
    std::vector<Placed> localRotation = {}; // Euler degrees
    std::vector<Placed> position = {};
    std::vector<Placed> rotation = {};
    std::vector<Placed> localScale = {};
    // Holds the name of the object above the flare, not of the flare itself: "Electro" stands for
    // the flare registered as "Electro/Flare".
    std::vector<const char*> flareOff = {}; // the flare among the object's children disabled
    std::vector<const char*> masked = {};   // drawn with the registry's mask material
    std::vector<std::pair<const char*, const char*>> flareMoved = {}; // the flare of first now under second
    std::vector<const char*> controllerOff = {};                      // its animation controller disabled
    std::vector<const char*> controllerOn = {}; // authored disabled, enabled after the start
    std::vector<const char*> audioOff = {};     // its audio source disabled
    std::vector<const char*> muted = {};        // its audio source muted
    std::vector<const char*> animationOn = {};  // its clip animation, authored disabled, enabled
    std::vector<const char*> colliderOff = {};  // its box collider disabled
};

// Recognised by its address, not by its contents, so the expected pointer and the one put in
// MaskOn must both be this object.
const MaterialDesc kMaskMaterial = [] {
    MaterialDesc m;
    m.name = "mask_on";
    return m;
}();

struct Case {
    const char* name;
    // Written on top of a new game's store, so a key left out keeps its new game value.
    std::vector<const char*> keys; // set true in the store; "player" writes the saved pose
    Effects expect;
};

// Compares text. Comparing two const char pointers would compare addresses, which may differ for
// equal names.
bool has(const std::vector<const char*>& list, const std::string& name) {
    for (const char* n : list)
        if (name == n) return true;
    return false;
}
bool has(const std::vector<Placed>& list, const std::string& name) {
    for (const Placed& p : list)
        if (name == p.object) return true;
    return false;
}

// Tolerates the rounding that a world position picks up on its way through parent transforms: a
// gap of 0.0005 passes and one of 0.002 fails.
bool near(Vec3 a, Vec3 b) {
    return Vec3::distance(a, b) < 1e-3f;
}
// Compares the rotations themselves, since one rotation has many Euler forms. A yaw of -308
// degrees equals 52, and a roll of -542.3 equals 177.7, yet their numbers would not match.
bool sameRotation(Quat a, Vec3 euler) {
    return Quat::angle(a, Quat::euler(euler)) < 0.01f;
}

// Writes the new game's store and the case's keys.
void prepareStore(SaveStore& store, const std::vector<const char*>& keys) {
    // The new game comes first so that the case's keys are laid over its values and not the other
    // way round.
    writeNewGame(store);
    for (const char* key : keys) {
        // The view makes this a comparison of text. This key holds a pose where the others hold a
        // bool, so it needs its own setter.
        if (std::string_view(key) == "player")
            store.setPose("player", kSavedPose);
        else
            store.setBool(key, true);
    }
}

// Authoring beyond the fixture's defaults, done before the level starts.
using Arrange = std::function<void(RestoredLevel&)>;

// Gives each case a level of its own, so that an object destroyed or moved by one case is back in
// place for the next. The case name and the object name are both traced, which lets a failure in
// this shared code be tied to its table row.
template <class Start>
void runCases(const std::vector<Case>& cases, bool onRegistry, const Arrange& arrange = {}) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestoredLevel level;
        std::map<std::string, Pose> authored;
        level.build<Start>(onRegistry, [&](Scene&) {
            // Set before the start runs, because the masked check expects renderers to end up with
            // exactly this pointer.
            level.inst->MaskOn = &kMaskMaterial;
            // Must run before the loop below: objects that it adds to level.objects are then
            // switched off and snapshotted like the rest, and anything it moves counts as
            // authored.
            if (arrange) arrange(level);
            for (auto& [name, ref] : level.objects) {
                SceneObject* o = ref.get();
                if (has(c.expect.activated, name)) o->setActive(false);
                // The component is used without a null check, so a name listed here must belong to
                // an object with an Animator. The same holds for the Animation on the next line.
                if (has(c.expect.controllerOn, name)) o->getComponent<Animator>()->setEnabled(false);
                if (has(c.expect.animationOn, name)) o->getComponent<Animation>()->setEnabled(false);
                // Taken after the arrangement and before the start, as the reference for the
                // "moved" and "turned" checks.
                authored[name] = {o->transform().localPosition(), o->transform().localRotation()};
            }
        });
        // The start does its work in the first step, not during build, so the store can still be
        // filled here. Written after the step, the keys would come too late.
        prepareStore(level.store, c.keys);
        level.engine.step(kFrame);
        const Effects& e = c.expect;

        for (const auto& [name, ref] : level.objects) {
            SCOPED_TRACE(name);
            // Children go with their parent; a moved flare goes with its new one.
            bool underDestroyed =
                name.find('/') != std::string::npos && has(e.destroyed, name.substr(0, name.find('/')));
            // This replaces the answer found above instead of adding to it, since a moved flare no
            // longer depends on its old parent. With "mogila" and "key" set, "GROB/Flare" now
            // hangs under KEY; KEY is destroyed, so the flare must be gone although GROB stays.
            // With "mogila" alone, KEY lives and so must the flare.
            for (auto [from, to] : e.flareMoved)
                if (name == std::string(from) + "/Flare") underDestroyed = has(e.destroyed, to);
            if (has(e.destroyed, name) || underDestroyed) {
                EXPECT_TRUE(level.gone(name));
                continue;
            }
            SceneObject* o = ref.get();
            // The reference is empty once its object is destroyed. The failure is recorded and the
            // object skipped, as the checks below would dereference null.
            if (!o) {
                ADD_FAILURE() << "destroyed, but should not be";
                continue;
            }
            // Looks at the object's own switch, which an inactive parent does not change. Objects
            // in neither list are expected to be active, the state in which the fixture authors
            // them.
            if (has(e.activated, name))
                EXPECT_TRUE(o->activeSelf());
            else if (has(e.deactivated, name))
                EXPECT_FALSE(o->activeSelf());
            else
                EXPECT_TRUE(o->activeSelf());
            EXPECT_EQ(o->layer(), has(e.layer8, name) ? 8 : 0);
            const Transform& t = o->transform();
            // Either list lifts this check, because a local and a world position describe the same
            // transform. The player's place is compared in the later pass instead.
            if (!has(e.localPosition, name) && !has(e.position, name) && name != "Player") {
                EXPECT_TRUE(near(t.localPosition(), authored[name].position)) << "moved";
            }
            if (!has(e.localRotation, name) && !has(e.rotation, name) && name != "Player") {
                // An exact comparison, unlike the one for positions: a rotation that was left
                // alone has the very same components.
                EXPECT_EQ(t.localRotation(), authored[name].rotation) << "turned";
            }
            if (!has(e.localScale, name)) {
                EXPECT_EQ(t.localScale(), Vec3::one()) << "scaled";
            }
            if (auto* r = o->getComponent<Renderer>()) {
                // Fixture renderers carry no material, so any non-null pointer on an unlisted
                // object means that the start painted the wrong one.
                EXPECT_EQ(r->material, has(e.masked, name) ? &kMaskMaterial : nullptr);
            }
            if (auto* a = o->getComponent<Animator>()) {
                // The controllerOn list is not needed here. Its controllers were disabled before
                // the start, so requiring them to be enabled now already proves the change. The
                // clip animations below rely on the same arrangement.
                EXPECT_EQ(a->enabled(), !has(e.controllerOff, name)) << "animation controller";
            }
            if (auto* a = o->getComponent<Animation>()) {
                EXPECT_TRUE(a->enabled()) << "clip animation";
            }
            if (auto* a = o->getComponent<AudioSource>()) {
                EXPECT_EQ(a->enabled(), !has(e.audioOff, name)) << "audio source";
                EXPECT_EQ(a->mute, has(e.muted, name)) << "mute";
            }
            if (auto* b = o->getComponent<BoxCollider>()) {
                EXPECT_EQ(b->enabled(), !has(e.colliderOff, name)) << "box collider";
            }
            if (auto* flare = o->getComponent<LensFlare>()) {
                // The part before the first slash, or the whole name if there is none. It comes
                // from the registered name, so a moved flare is still looked up under its old
                // holder: "GROB/Flare" gives GROB even when it hangs under KEY.
                const std::string holder = name.substr(0, name.find('/'));
                EXPECT_EQ(flare->enabled(), !has(e.flareOff, holder)) << "flare";
                const char* movedTo = nullptr;
                for (auto [from, to] : e.flareMoved)
                    if (holder == from) movedTo = to;
                // Checked for flares that stay as well, so a flare that wanders off without being
                // listed is reported.
                EXPECT_EQ(t.parent(), movedTo ? level.get(movedTo) : level.get(holder)) << "flare's parent";
            }
        }
        // A second pass, driven by the lists and not by the objects, so that a listed name which
        // is absent from the level fails. The assertion returns from this lambda alone: it ends
        // the current list, and the remaining lists are still checked.
        auto check = [&](const std::vector<Placed>& list, auto read, auto same, const char* what) {
            for (const Placed& p : list) {
                SceneObject* o = level.get(p.object);
                ASSERT_NE(o, nullptr) << p.object;
                EXPECT_TRUE(same(read(o->transform()), p.value)) << what << " of " << p.object;
            }
        };
        check(
            e.localPosition, [](const Transform& t) { return t.localPosition(); }, near, "local position");
        check(
            e.position, [](const Transform& t) { return t.position(); }, near, "position");
        check(
            e.localRotation, [](const Transform& t) { return t.localRotation(); }, sameRotation,
            "local rotation");
        check(
            e.rotation, [](const Transform& t) { return t.rotation(); }, sameRotation, "rotation");
        check(
            e.localScale, [](const Transform& t) { return t.localScale(); }, near, "local scale");
    }
}

// The player's place after a start: at the saved pose, or at the level's spawn point.
Effects atPose(Effects e = {}) {
    e.position.push_back({"Player", kSavedPose.position});
    // The trip through Euler angles does no harm, since sameRotation turns them back into a
    // quaternion and compares the angle between the two.
    e.rotation.push_back({"Player", kSavedPose.rotation.eulerAngles()});
    return e;
}
// Appends the player's place to whatever the case already expects, so a case's own position and
// rotation entries survive.
Effects atSpawn(Vec3 position, Vec3 rotation, Effects e = {}) {
    e.position.push_back({"Player", position});
    e.rotation.push_back({"Player", rotation});
    return e;
}

// ---- Level 1 ----

const Vec3 kSpawn1{79.52f, 0.908f, 44.19f};
const Vec3 kSpawn1Rotation{0, -5.6f, 0};
Effects spawn1(Effects e = {}) {
    return atSpawn(kSpawn1, kSpawn1Rotation, std::move(e));
}
// Resuming from a saved pose brings effects of its own in level 1: four objects switch on and GROB
// goes. Cases without "player" use spawn1 and thereby also check that none of this happens.
Effects resumed1(Effects e = {}) {
    e = atPose(std::move(e));
    for (const char* o : {"BlakWindows", "CanvasControl", "CanvasUI", "AUDIO_SCENE"})
        e.activated.push_back(o);
    e.destroyed.push_back("GROB");
    return e;
}

// Apart from the first checkpoint, each flag is set without "player", which keeps its effects
// separate from those of resuming.
TEST(LevelStart1, RestoresEachFlagsEffectsAndPlacesThePlayer) {
    runCases<Instruction_Save_1>(
        {
            {"a new game", {}, spawn1()},
            {"a saved pose", {"player"}, resumed1()},
            {"the first checkpoint",
             {"player", "FirstCheckTrigger"},
             resumed1({.destroyed = {"Woolf", "triggerWolf"}})},
            {"the map", {"map_1"}, spawn1({.destroyed = {"map"}, .activated = {"UI_Button_Map"}})},
            {"the ring puzzle",
             {"SecondCheck"},
             spawn1({.destroyed = {"PuzzlePart"},
                     .layer8 = {"Puzzle"},
                     .localPosition = {{"Vorota/Wing1/Leaf", {0.00046f, 0.00222f, 0}}},
                     .localRotation = {{"Vorota/Wing0/Leaf", {0, 0, 74.83801f}},
                                       {"Vorota/Wing1/Leaf", {0, 0, -73.93201f}}}})},
            {"the body", {"body"}, spawn1({.destroyed = {"DeadMan", "triggerbody"}})},
            {"the wolf's howl", {"triggerVulfAudio"}, spawn1({.destroyed = {"triggerWolfAudio"}})},
            {"the raven", {"triggerVorona"}, spawn1({.destroyed = {"triggerVorona", "Vorona"}})},
            {"the barrel",
             {"triggerBochka"},
             spawn1({.destroyed = {"TriggerBochka"},
                     .localPosition = {{"bochka", {23.555f, 0.69f, 113.2f}}},
                     .localRotation = {{"bochka", {162.319f, 180, 89.99999f}}}})},
            {"the key", {"key_scene"}, spawn1({.destroyed = {"KEY"}})},
            {"the canister", {"Kanistra"}, spawn1({.destroyed = {"kanistra"}})},
            {"the girl ran", {"GirlRun"}, spawn1({.destroyed = {"Girl", "triggerGirl"}})},
            {"the car alarm",
             {"TachkaRing"},
             spawn1({.destroyed = {"triggerCar"}, .controllerOn = {"PickUp"}, .muted = {"PickUp"}})},
        },
        false);
}

TEST(LevelStart1, RecordsTheLevelReadsTheSettingAndForgetsThePuzzlePart) {
    RestoredLevel level;
    auto& start = level.build<Instruction_Save_1>(false);
    // Differs from the stored 3, so the value checked below can only have come from the store.
    start.nastroyki = 1;
    prepareStore(level.store, {});
    level.store.setInt("Nastoiky", 3);
    // Static, so it outlives a level. It is raised here to make sure that the start is what clears
    // it.
    ButtonMain::chastPuzzle = true;
    level.engine.step(kFrame);
    EXPECT_EQ(level.store.getInt("LastLevel"), 1);
    EXPECT_EQ(start.nastroyki, 3);
    EXPECT_FALSE(ButtonMain::chastPuzzle);
    EXPECT_EQ(start.inst.get(), level.inst);
    EXPECT_EQ(start.c.get(), level.checkpoint);
}

// A pose left in memory by an earlier level of the same process is not this level's: without
// "player" in the store, levels 1 and 4 start at their spawn points and the pose stays as it was.
template <class Start>
void poseInMemoryIsNotUsed(bool onRegistry, Vec3 spawn, std::vector<const char*> keys) {
    RestoredLevel level;
    level.build<Start>(onRegistry);
    prepareStore(level.store, keys);
    // Matches neither spawn point, so using it by mistake would show in the player's position. The
    // later equality check also catches a start that overwrites it.
    const Pose earlier{{-7, 0, 9}, Quat::euler(0, 10, 0)};
    SaveItems::Player = earlier;
    level.engine.step(kFrame);
    EXPECT_TRUE(near(level.player->transform().position(), spawn));
    EXPECT_EQ(SaveItems::Player, earlier);
    // Level 1 destroys GROB when it resumes from a saved pose, so finding it here shows that this
    // path was not taken, even with the first checkpoint passed.
    EXPECT_FALSE(level.gone("GROB"));
}

TEST(LevelStart, WithoutASavedPoseLevelsOneAndFourStartAtTheirSpawnPoints) {
    poseInMemoryIsNotUsed<Instruction_Save_1>(false, {79.52f, 0.908f, 44.19f}, {"FirstCheckTrigger"});
    poseInMemoryIsNotUsed<Instruction_Save_4>(true, {58.45908f, 1.382998f, 157.7399f}, {});
}

// ---- Level 2 ----

const Vec3 kSpawn2{-5.913f, 1.04f, -3.626f};
const Vec3 kSpawn2Rotation{0, 220.19f, 0};
Effects spawn2(Effects e = {}) {
    return atSpawn(kSpawn2, kSpawn2Rotation, std::move(e));
}
// An opened door has three marks: layer 8, its open angle and a disabled controller. As each door
// case sets one key, the default checks also prove that the other doors stayed shut.
Effects door(const char* name, Vec3 euler) {
    return spawn2({.layer8 = {name}, .localRotation = {{name, euler}}, .controllerOff = {name}});
}

TEST(LevelStart2, RestoresEachFlagsEffectsAndResumesOnlyPastTheGrate) {
    // In level 2 the saved pose counts only together with "Reshotka". With "player" alone the
    // table expects the spawn point and none of these effects.
    Effects grate = atPose({
        .destroyed = {"CameraPuzzleComplite", "KEY", "triggerCar", "triggerVorona", "triggerWolf", "pila"},
        .activated = {"kalitka", "UI_Option", "UI_Button_Sprint", "BarHP", "CanvasControl", "UI_Inventar"},
        .layer8 = {"_animatorDoorRashotka", "_animatorFrozent", "WC"},
        .localPosition = {{"_animatorDoorRashotka", {-0.061f, 0.02635803f, 0}},
                          {"kalitka", {-6.67f, 0.259588f, 30.98f}}},
        .localRotation = {{"_animatorFrozent", {-89.99999f, 208.9f, 59.17999f}},
                          {"kalitka", {0, -152.85f, -90}},
                          {"WC", {0, 149.14f, 0}}},
        .flareOff = {"_animatorFrozent"},
        .controllerOff = {"WC"},
        .audioOff = {"kalitka"},
    });
    runCases<Instruction_Save_2>(
        {
            {"a new game", {}, spawn2()},
            {"a saved pose before the grate", {"player"}, spawn2()},
            {"the grate opened", {"player", "Reshotka"}, grate},
            {"the map", {"map_2"}, spawn2({.destroyed = {"map"}, .activated = {"UI_Button_Map"}})},
            {"the radio off", {"radio"}, spawn2({.audioOff = {"MusikStritt"}})},
            {"the spanner", {"GayachniyKluck"}, spawn2({.destroyed = {"PaperPuzzleForDestroy"}})},
            {"the valve wheel", {"ventel"}, spawn2({.destroyed = {"GROB"}})},
            {"the hospital monster",
             {"TriggerMonster"},
             spawn2(
                 {.destroyed = {"triggerDeadman"}, .position = {{"Enemy_2", {-71.04f, 22.307f, 22.59f}}}})},
            {"door 1", {"DoorMorgRight"}, door("DoorMorg", {-180, -79.25f, 0})},
            {"door 2", {"doorToilet"}, door("DoorToilet", {0, 110.87f, 0})},
            {"door 11", {"kabinkaToilet1"}, door("Kabinka1", {0, 149.14f, 0})},
            {"door 12", {"kabinkaToilet2"}, door("Kabinka2", {0, 149.14f, 0})},
            {"door 4", {"DublleDoorLeft"}, door("WhiteLeft", {0, -90, 0})},
            {"door 3", {"DublleDoorRight"}, door("WhiteRight", {0, 90, 0})},
            {"door 6", {"DoorVentelRight"}, door("WhiteRight2", {0, -90, 0})},
            {"door 5", {"DoorVentelLeft"}, door("WhiteLeft1", {0, 90, 0})},
            {"door 7", {"SkafVentel"}, door("Skaf", {0, -80.41f, 0})},
            {"door 8", {"WhiteDoor"}, door("DoorWhite", {0, 105.23f, 0})},
            {"door 9", {"DoorMonster"}, door("MonsterDoor", {0, 180, 0})},
            {"door 10", {"NextDoorToMonster"}, door("NextMonsterDoor", {0, 180, 0})},
            {"the drain",
             {"bolti"},
             spawn2({.activated = {"PartiklSliv"},
                     .localPosition = {{"_animSliv", {-104.491f, 22.33f, -27.243f}}},
                     .localRotation = {{"_animSliv", {0, 0, -542.3f}}}})},
        },
        false);
}

TEST(LevelStart2, TheDrainOpenedMeansTheValveIsOpenInMemory) {
    RestoredLevel level;
    level.build<Instruction_Save_2>(false);
    prepareStore(level.store, {"bolti"});
    level.engine.step(kFrame);
    // The table covers what this key does to the scene. This is a static flag, which Effects has
    // no way to describe.
    EXPECT_TRUE(Instruktion::ventilOpen);
    EXPECT_EQ(level.store.getInt("LastLevel"), 2);
}

// ---- Level 3 ----

const Vec3 kSpawn3{50.56f, 1.83f, 137.92f};
const Vec3 kSpawn3Rotation{0, 90, 0};
Effects spawn3(Effects e = {}) {
    return atSpawn(kSpawn3, kSpawn3Rotation, std::move(e));
}
// A placed mask changes in four ways at once: layer, scale, flare and material. The material is
// the registry's MaskOn, compared by pointer.
Effects mask(const char* name) {
    return spawn3(
        {.layer8 = {name}, .localScale = {{name, {0.1f, 0.5f, 5}}}, .flareOff = {name}, .masked = {name}});
}
const Vec3 kMeetingPoint{-12, 0.5f, 77};

TEST(LevelStart3, RestoresEachFlagsEffectsAndResumesOnlyPastTheCheckpointVolume) {
    // Expects the spawn point although its case stores "player": in level 3 it is "triggerSave"
    // that lets the saved pose be used, while the door's own effects are restored regardless.
    Effects church =
        spawn3({.activated = {"Enemy_3"},
                .layer8 = {"ChurchDoors"},
                .localRotation = {{"ChurchDoorsLeft", {0, 0, -46.78f}}, {"ChurchDoorsRight", {0, 0, 53.64f}}},
                .flareOff = {"ChurchDoors"}});
    // The paired keys show a later flag overriding an earlier one. "Altar" switches
    // MaskaSchstiyaOBJ on, but with "maskAltar" too it must be destroyed. "dog" brings Dog to the
    // meeting point, but with "dogDEAD" too Dog is gone and DogDead is active.
    auto cases = std::vector<Case>{
        {"a new game", {}, spawn3()},
        {"the checkpoint volume passed", {"player", "triggerSave"}, atPose({.destroyed = {"TriggerSave"}})},
        {"saved at the church door, before the volume", {"player", "ChurchDoor"}, church},
        {"the mask of happiness", {"MaskaSchastiya"}, mask("MaskaSchstiya")},
        {"the mask of fear", {"MaskaStraha"}, mask("MaskaStraha")},
        {"the mask of anger", {"MaskaZlosty"}, mask("MaskaZlosty")},
        {"the altar",
         {"Altar"},
         spawn3({.activated = {"MaskaSchstiyaOBJ"}, .flareOff = {"Altar"}, .colliderOff = {"Altar"}})},
        {"the altar and its mask taken",
         {"Altar", "maskAltar"},
         spawn3({.destroyed = {"MaskaSchstiyaOBJ"}, .flareOff = {"Altar"}, .colliderOff = {"Altar"}})},
        {"the graveyard gate",
         {"Vorota"},
         spawn3({.destroyed = {"Zamok"},
                 .localRotation = {{"PravayaDver", {0, 0, 90}}},
                 .colliderOff = {"Vorota"}})},
        {"the grave dug",
         {"mogila"},
         spawn3({.activated = {"KEY"},
                 .layer8 = {"GROB"},
                 .localPosition = {{"CRISHKA", {-0.02069f, 0, -0.00374f}}},
                 .flareMoved = {{"GROB", "KEY"}}})},
        {"the grave dug and its key taken",
         {"mogila", "key"},
         spawn3({.destroyed = {"KEY"},
                 .layer8 = {"GROB"},
                 .localPosition = {{"CRISHKA", {-0.02069f, 0, -0.00374f}}},
                 .flareMoved = {{"GROB", "KEY"}}})},
        {"the storyteller",
         {"Skazachnik"},
         spawn3({.activated = {"MaskaStrahaOBJ"},
                 .layer8 = {"DoorSkazachnikZagadki"},
                 .rotation = {{"DoorSkazachnikZagadki", {0, -308, 0}}},
                 .flareOff = {"DoorSkazachnikZagadki"}})},
        {"the storyteller's scare",
         {"SkazachnikaPugalka"},
         spawn3({.layer8 = {"DoorMotel"}, .flareOff = {"DoorMotel"}})},
        {"the butcher",
         {"SwinToilet"},
         spawn3({.destroyed = {"Enemy"},
                 .activated = {"Swin"},
                 .localRotation = {{"WC", {0, 110, 0}}},
                 .position = {{"Swin", kMeetingPoint}}})},
        {"the map", {"map_3"}, spawn3({.destroyed = {"map"}, .activated = {"UI_Button_Map"}})},
        {"the dog follows", {"dog"}, spawn3({.position = {{"Dog", kMeetingPoint}}})},
        {"the dog died",
         {"dog", "dogDEAD"},
         spawn3({.destroyed = {"TriggerDogDEAD", "Dog"}, .activated = {"DogDead"}})},
        {"the saw", {"pila"}, spawn3({.destroyed = {"pila"}, .activated = {"EnemyPlochadka"}})},
        {"the iron bar", {"armatura"}, spawn3({.destroyed = {"armatura"}})},
        {"the pig-sty door",
         {"pigdoor"},
         spawn3({.layer8 = {"pigdoor"},
                 .localPosition = {{"pigdoor", {410.549f, 1.450326f, 387.8f}}},
                 .flareOff = {"pigdoor"}})},
        {"the pig", {"pig"}, spawn3({.destroyed = {"pig"}})},
        {"the church key", {"key"}, spawn3({.destroyed = {"KEY"}})},
        {"the mask of anger taken", {"MaskChurch"}, spawn3({.destroyed = {"MaskaZlostyOBJ"}})},
        {"the mask of happiness taken", {"maskAltar"}, spawn3({.destroyed = {"MaskaSchstiyaOBJ"}})},
        {"the mask of fear taken", {"maskSkazachnik"}, spawn3({.destroyed = {"MaskaStrahaOBJ"}})},
        {"the bleeding dog", {"triggerDogBlooding"}, spawn3({.destroyed = {"triggerdogBlooding"}})},
        {"the dog woken", {"trigerDog"}, spawn3({.destroyed = {"TriggerDogActive"}})},
        {"the wicket gate",
         {"triggerkalitka"},
         spawn3({.destroyed = {"triggerkalitka"}, .localRotation = {{"kalitka", {0, 0, 0}}}})},
    };
    // Restored creatures go to the meeting point, authored away from where they stand.
    runCases<Instruction_Save_3>(cases, true, [](RestoredLevel& level) {
        // Swin and Dog are expected at this spot in world space, which proves that they follow the
        // point object. The move happens before the snapshot, so the point itself is not reported
        // as moved.
        level.at("PointEnemyLoad").transform().setPosition(kMeetingPoint);
    });
}

TEST(LevelStart3, RecordsTheLevelAndReadsTheSetting) {
    RestoredLevel level;
    auto& start = level.build<Instruction_Save_3>(true);
    prepareStore(level.store, {});
    level.store.setInt("Nastoiky", 2);
    level.engine.step(kFrame);
    EXPECT_EQ(level.store.getInt("LastLevel"), 3);
    EXPECT_EQ(start.nastroyki, 2);
}

// ---- Level 4 ----

const Vec3 kSpawn4{58.45908f, 1.382998f, 157.7399f};
const Vec3 kSpawn4Rotation{0, 180, 0};
Effects spawn4(Effects e = {}) {
    return atSpawn(kSpawn4, kSpawn4Rotation, std::move(e));
}

// Here "player" alone is enough to resume, and resuming changes nothing but the player's place.
TEST(LevelStart4, RestoresEachFlagsEffectsAndPlacesThePlayer) {
    runCases<Instruction_Save_4>(
        {
            {"a new game", {}, spawn4()},
            {"a saved pose", {"player"}, atPose()},
            {"the power back",
             {"electrisity"},
             spawn4({.destroyed = {"Zamok", "Man", "showel", "triggerDeadman"},
                     .activated = {"SoundKarusel", "Enemy", "DeadMan", "AudioSorse2"},
                     .layer8 = {"Dverca1"},
                     .rotation = {{"Dverca", {0, -90, 0}}},
                     .flareOff = {"Electro"},
                     .controllerOn = {"KaruselPoni"},
                     .animationOn = {"Karusel/0", "Karusel/1"}})},
            {"the map", {"map4"}, spawn4({.destroyed = {"map"}, .activated = {"UI_Button_Map"}})},
            {"inside the house",
             {"GetInside"},
             spawn4({.activated = {"AudioSorse3"},
                     .deactivated = {"Telephone", "AudioSorse1", "AudioSorse2"},
                     .layer8 = {"buttonCall"},
                     .localPosition = {{"buttonCall/Knob", {-0.0003f, 0.0036f, 0.001352658f}}},
                     .flareOff = {"buttonCall"}})},
            {"the girl found",
             {"GetGirl"},
             spawn4({.activated = {"Girl", "AudioSorse1", "AudioSorse2"}, .deactivated = {"AudioSorse3"}})},
            // The girl's sounds win over the house's: her step comes last.
            {"inside with the girl",
             {"GetInside", "GetGirl"},
             spawn4({.activated = {"Girl", "AudioSorse1", "AudioSorse2"},
                     .deactivated = {"Telephone", "AudioSorse3"},
                     .layer8 = {"buttonCall"},
                     .localPosition = {{"buttonCall/Knob", {-0.0003f, 0.0036f, 0.001352658f}}},
                     .flareOff = {"buttonCall"}})},
        },
        true, [](RestoredLevel& level) {
            // The level's three sound objects, on the start component.
            auto& start = static_cast<Instruction_Save_4&>(*level.levelStart);
            // Registering these by name puts them under the table's checks. Because this runs
            // before the snapshot loop, a case that lists one as activated also gets it switched
            // off first.
            for (const char* name : {"AudioSorse1", "AudioSorse2", "AudioSorse3"}) {
                SceneObject& o = level.engine.scene().createObject(name);
                level.objects.emplace(name, o.ref());
            }
            start.AudioSorse1 = level.get("AudioSorse1");
            start.AudioSorse2 = level.get("AudioSorse2");
            start.AudioSorse3 = level.get("AudioSorse3");
        });
}

TEST(LevelStart4, ThePlayersLightFollowsTheHouseAndTheGirl) {
    const std::pair<std::vector<const char*>, FogMode> cases[] = {
        {{"GetInside"}, FogMode::Linear},
        {{"GetGirl"}, FogMode::ExponentialSquared},
        {{"GetInside", "GetGirl"}, FogMode::ExponentialSquared}, // found her inside: back to the night
    };
    for (const auto& [keys, fog] : cases) {
        RestoredLevel level;
        // The light has to be on the player before the start runs, as the fog changes checked
        // below are made through it.
        level.build<Instruction_Save_4>(true, [&](Scene&) { level.player->addComponent<LIGHT>(); });
        // A mode that no case expects, so a start that leaves the fog alone fails in all three.
        level.engine.renderSettings().fogMode = FogMode::Exponential;
        prepareStore(level.store, keys);
        level.engine.step(kFrame);
        EXPECT_EQ(level.engine.renderSettings().fogMode, fog) << keys.size();
    }
}

TEST(LevelStart4, RecordsTheLevelAndReadsTheSetting) {
    RestoredLevel level;
    auto& start = level.build<Instruction_Save_4>(true);
    prepareStore(level.store, {});
    level.store.setInt("Nastoiky", 1);
    level.engine.step(kFrame);
    EXPECT_EQ(level.store.getInt("LastLevel"), 4);
    EXPECT_EQ(start.nastroyki, 1);
}

// ---- Level 5 ----

TEST(LevelStart5, RecordsTheLevelAndIgnoresTheStoredSetting) {
    RestoredLevel level;
    auto& start = level.build<Instruction_Save_5>(false);
    // Memory and store disagree on purpose, 2 against 3 here and false against true for GetInside
    // below, so reading either one from the store would show.
    start.nastroyki = 2;
    prepareStore(level.store, {"GetInside"});
    level.store.setInt("Nastoiky", 3);
    SaveItems::GetInside = false;
    level.engine.step(kFrame);
    EXPECT_EQ(level.store.getInt("LastLevel"), 5);
    EXPECT_EQ(start.nastroyki, 2);
    EXPECT_FALSE(SaveItems::GetInside); // nothing loaded
}

} // namespace
} // namespace gloam::test
