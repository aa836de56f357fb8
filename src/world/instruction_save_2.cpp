/*
 * Loads the progress, then rebuilds level 2 from the flags. Reshotka stands for the level's
 * checkpoint, and its block restores everything that reaching it implies; the blocks after it each
 * restore one further step on their own. The door flags are those DoorsSave sets, and openDoor
 * turns each opened door to its fixed angles.
 */
#include "world/instruction_save_2.h"

#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "world/check_point.h"
#include "world/instruktion.h"
#include "world/save_items.h"

namespace gloam {

namespace {
constexpr Vec3 kSpawnPosition{-5.913f, 1.04f, -3.626f};
constexpr Vec3 kSpawnRotation{0, 220.19f, 0};
constexpr Vec3 kGrateOpenPosition{-0.061f, 0.02635803f, 0};
constexpr Vec3 kMechanismRotation{-89.99999f, 208.9f, 59.17999f};
constexpr Vec3 kWicketPosition{-6.67f, 0.259588f, 30.98f};
constexpr Vec3 kWicketRotation{0, -152.85f, -90};
constexpr Vec3 kToiletDoorOpen{0, 149.14f, 0};
constexpr Vec3 kMonsterWaitPosition{-71.04f, 22.307f, 22.59f};
constexpr Vec3 kDrainPosition{-104.491f, 22.33f, -27.243f};
// -542.3 degrees is the same orientation as 177.7, two full turns apart.
constexpr Vec3 kDrainRotation{0, 0, -542.3f};
} // namespace

void Instruction_Save_2::start() {
    inst = findRegistry();
    c = inst ? inst->getComponent<CheckPoint>() : nullptr;
    loadProgress(c.get());
    recordLevel(2);
    readGraphicsSetting();
    // Before the registry test, so the setting applies even when the restore is skipped.
    Grafics(nastroyki);
    Instruktion* registry = inst.get();
    if (!registry) return;
    const Instruktion& r = *registry;

    // The flag, not playerSaved(), chooses the branch. If it is set but no pose was loaded,
    // placeAtSavedPose does nothing and the player keeps the position the scene gave it.
    if (SaveItems::Reshotka) { // the level's checkpoint, at the grate, was reached
        placeAtSavedPose(r);
        activate(r.Player);
        destroyObject(r.CameraPuzzleComplite);
        // The registry refers to the animator, while layer and position belong to the object
        // carrying it.
        const ObjectRef grate = objectOf(r._animatorDoorRashotka);
        setLayer8(grate);
        setLocalPosition(grate, kGrateOpenPosition);
        const ObjectRef mechanism = objectOf(r._animatorFrozent);
        setLayer8(mechanism);
        disableLensFlare(mechanism);
        setLocalEulerAngles(mechanism, kMechanismRotation);
        destroyObject(r.KEY);
        destroyObject(r.triggerCar);
        setLocalPosition(r.kalitka, kWicketPosition);
        setLocalEulerAngles(r.kalitka, kWicketRotation);
        // Disabled before the wicket is activated, so its sound source is already off when the
        // object becomes active.
        disableAudioSource(r.kalitka);
        activate(r.kalitka);
        destroyObject(r.triggerVorona);
        destroyObject(r.triggerWolf);
        openDoor(r.WC, kToiletDoorOpen);
        destroyObject(r.pila);
        activate(r.UI_Option);
        activate(r.UI_Button_Sprint);
        activate(r.BarHP);
        activate(r.CanvasControl);
        activate(r.UI_Inventar);
        // Type and operation are passed as strings, so renaming either will not fail the build
        // here.
        callOn(r.Enemy, "GerlAI", "EvenEndIdle");
    } else {
        setPosition(r.Player, kSpawnPosition);
        setEulerAngles(r.Player, kSpawnRotation);
    }

    if (SaveItems::map_2) {
        activate(r.UI_Button_Map);
        destroyObject(r.map);
    }
    if (SaveItems::radio) {
        setOn(r.MusikStritt, "Items", "OpenDoor", false);
        disableAudioSource(r.MusikStritt);
    }
    if (SaveItems::GayachniyKluck) destroyObject(r.PaperPuzzleForDestroy);
    if (SaveItems::ventel) destroyObject(r.GROB);
    if (SaveItems::TriggerMonster) {
        destroyObject(r.triggerDeadman);
        // EvenEndIdle is called last, so it runs with the monster already moved and
        // PlayerDetective already false.
        setPosition(r.Enemy_2, kMonsterWaitPosition);
        setOn(r.Enemy_2, "MonstrAI", "PlayerDetective", false);
        callOn(r.Enemy_2, "MonstrAI", "EvenEndIdle");
    }
    // Doors opened by the player, each at its open angles.
    if (SaveItems::DoorMorgRight) openDoor(r.DoorMorg, {-180, -79.25f, 0});
    if (SaveItems::doorToilet) openDoor(r.DoorToilet, {0, 110.87f, 0});
    if (SaveItems::kabinkaToilet1) openDoor(r.Kabinka1, kToiletDoorOpen);
    if (SaveItems::kabinkaToilet2) openDoor(r.Kabinka2, kToiletDoorOpen);
    // The two pairs swing in opposite senses: WhiteLeft opens at -90 and WhiteLeft1 at 90, so an
    // angle cannot be chosen by side alone.
    if (SaveItems::DublleDoorLeft) openDoor(r.WhiteLeft, {0, -90, 0});
    if (SaveItems::DublleDoorRight) openDoor(r.WhiteRight, {0, 90, 0});
    if (SaveItems::DoorVentelRight) openDoor(r.WhiteRight2, {0, -90, 0});
    if (SaveItems::DoorVentelLeft) openDoor(r.WhiteLeft1, {0, 90, 0});
    if (SaveItems::SkafVentel) openDoor(r.Skaf, {0, -80.41f, 0});
    if (SaveItems::WhiteDoor) openDoor(r.DoorWhite, {0, 105.23f, 0});
    if (SaveItems::DoorMonster) openDoor(r.MonsterDoor, {0, 180, 0});
    if (SaveItems::NextDoorToMonster) openDoor(r.NextMonsterDoor, {0, 180, 0});
    if (SaveItems::bolti) {
        const ObjectRef drain = objectOf(r._animSliv);
        setLocalPosition(drain, kDrainPosition);
        setLocalEulerAngles(drain, kDrainRotation);
        activate(r.PartiklSliv);
        // bolti means the drain is open, so the shared static has to agree with the pose just set.
        Instruktion::ventilOpen = true;
    }
}

namespace {
const bool registered =
    reflect<Instruction_Save_2>("Instruction_Save_2", [](TypeBuilder<Instruction_Save_2>& t) {
        t.field("inst", &Instruction_Save_2::inst)
            .field("c", &Instruction_Save_2::c)
            .field("cameras", &Instruction_Save_2::cameras)
            .field("nastroyki", &Instruction_Save_2::nastroyki)
            .op("Grafics", &Instruction_Save_2::Grafics);
    });
} // namespace

} // namespace gloam
