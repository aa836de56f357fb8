/*
 * Restores level 3 from the saved flags, taking the CheckPoint and the registry from its own
 * object instead of searching by tag. Progress is loaded before a flag is read. Blocks for solved
 * puzzles open doors and reveal objects, and later blocks destroy those of the objects that were
 * already taken, so the order between the two matters.
 */
#include "world/instruction_save_3.h"

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "world/check_point.h"
#include "world/instruktion.h"
#include "world/save_items.h"

namespace gloam {

namespace {
constexpr Vec3 kSpawnPosition{50.56f, 1.83f, 137.92f};
constexpr Vec3 kSpawnRotation{0, 90, 0};
constexpr Vec3 kGateWingOpen{0, 0, 90};
constexpr Vec3 kCoffinLidAside{-0.02069f, 0, -0.00374f};
// -308 degrees faces the same way as 52. It is applied as a world angle, unlike the church wings'
// local ones.
constexpr Vec3 kRiddleDoorOpen{0, -308, 0};
constexpr Vec3 kChurchLeftWingOpen{0, 0, -46.78f};
constexpr Vec3 kChurchRightWingOpen{0, 0, 53.64f};
constexpr Vec3 kToiletDoorOpen{0, 110, 0};
constexpr Vec3 kPigDoorPosition{410.549f, 1.450326f, 387.8f};
} // namespace

void Instruction_Save_3::start() {
    loadProgress(getComponent<CheckPoint>());
    Instruktion* registry = getComponent<Instruktion>();
    readGraphicsSetting();
    Grafics(nastroyki);
    recordLevel(3);
    // Progress, graphics and level number are already dealt with here; without a registry only the
    // scene restore is lost.
    if (!registry) {
        logWarn("Instruction_Save_3 on ", object().name(),
                ": no Instruktion on this object; the level is not restored");
        return;
    }
    const Instruktion& r = *registry;

    if (SaveItems::triggerSave) { // the checkpoint volume was passed
        placeAtSavedPose(r);
        destroyObject(r.TriggerSave);
    } else {
        setPosition(r.Player, kSpawnPosition);
        setEulerAngles(r.Player, kSpawnRotation);
    }

    // These are the masks on the board; the fields ending in OBJ are separate objects handled
    // further down.
    if (SaveItems::MaskaSchastiya) placeMask(r, r.MaskaSchstiya);
    if (SaveItems::MaskaStraha) placeMask(r, r.MaskaStraha);
    if (SaveItems::MaskaZlosty) placeMask(r, r.MaskaZlosty);
    if (SaveItems::Altar) {
        disableBoxCollider(r.Altar);
        disableLensFlare(r.Altar);
        activate(r.MaskaSchstiyaOBJ);
    }
    if (SaveItems::Vorota) {
        disableBoxCollider(r.Vorota);
        setLocalEulerAngles(r.PravayaDver, kGateWingOpen);
        destroyObject(r.Zamok);
    }
    if (SaveItems::mogila) {
        setLayer8(r.GROB);
        setLocalPosition(r.CRISHKA, kCoffinLidAside);
        // The coffin's flare is reparented to the key before the key is shown. If the key flag is
        // set too, KEY is destroyed further down.
        moveLensFlare(r.GROB, r.KEY);
        activate(r.KEY);
    }
    if (SaveItems::Skazachnik) {
        setLayer8(r.DoorSkazachnikZagadki);
        disableLensFlare(r.DoorSkazachnikZagadki);
        setEulerAngles(r.DoorSkazachnikZagadki, kRiddleDoorOpen);
        activate(r.MaskaStrahaOBJ);
    }
    if (SaveItems::SkazachnikaPugalka) {
        setLayer8(r.DoorMotel);
        disableLensFlare(r.DoorMotel);
    }
    if (SaveItems::ChurchDoor) {
        disableLensFlare(r.ChurchDoors);
        // Cleared before activation, so the enemy becomes active with PlayerDetective already
        // false.
        setOn(r.Enemy_3, "Zaloopa", "PlayerDetective", false);
        activate(r.Enemy_3);
        setLayer8(r.ChurchDoors);
        setLocalEulerAngles(r.ChurchDoorsLeft, kChurchLeftWingOpen);
        setLocalEulerAngles(r.ChurchDoorsRight, kChurchRightWingOpen);
    }
    if (SaveItems::SwinToilet) {
        moveTo(r.Swin, r.PointEnemyLoad);
        setLocalEulerAngles(r.WC, kToiletDoorOpen);
        setOn(r.Swin, "Swin", "PlayerDetective", false);
        activate(r.Swin);
        destroyObject(r.Enemy);
    }
    if (SaveItems::map_3) {
        activate(r.UI_Button_Map);
        destroyObject(r.map);
    }
    // With dog alone set, the live dog is brought to PointEnemyLoad and its component enabled.
    // With dogDEAD set too, this block is skipped and the next one replaces the dog with DogDead.
    if (SaveItems::dog && !SaveItems::dogDEAD) { // the dog follows the player
        moveTo(r.Dog, r.PointEnemyLoad);
        enableOn(r.Dog, "Dog");
    }
    if (SaveItems::dogDEAD) {
        destroyObject(r.TriggerDogDEAD);
        destroyObject(r.Dog);
        activate(r.DogDead);
    }
    if (SaveItems::pila) {
        destroyObject(r.pila);
        setOn(r.Enemy_2, "ZombieAITown", "PlayerDetective", false);
        activate(r.EnemyPlochadka);
    }
    if (SaveItems::armatura) destroyObject(r.armatura);
    if (SaveItems::pigdoor) {
        setLayer8(r.pigdoor);
        disableLensFlare(r.pigdoor);
        setLocalPosition(r.pigdoor, kPigDoorPosition);
    }
    if (SaveItems::pig) destroyObject(r.pig);
    // Has to follow the blocks that reveal these objects: with Altar and maskAltar both set,
    // MaskaSchstiyaOBJ is activated above and destroyed here, so a taken mask does not come back.
    if (SaveItems::key) destroyObject(r.KEY);
    if (SaveItems::MaskChurch) destroyObject(r.MaskaZlostyOBJ);
    if (SaveItems::maskAltar) destroyObject(r.MaskaSchstiyaOBJ);
    if (SaveItems::maskSkazachnik) destroyObject(r.MaskaStrahaOBJ);
    if (SaveItems::triggerDogBlooding) destroyObject(r.triggerdogBlooding);
    if (SaveItems::trigerDog) destroyObject(r.TriggerDogActive);
    if (SaveItems::triggerkalitka) {
        destroyObject(r.triggerkalitka);
        // Zero is relative to the wicket's parent, so it need not line up with the world axes.
        setLocalEulerAngles(r.kalitka, {0, 0, 0});
    }
}

namespace {
const bool registered =
    reflect<Instruction_Save_3>("Instruction_Save_3", [](TypeBuilder<Instruction_Save_3>& t) {
        t.field("cameras", &Instruction_Save_3::cameras)
            .field("nastroyki", &Instruction_Save_3::nastroyki)
            .op("Grafics", &Instruction_Save_3::Grafics);
    });
} // namespace

} // namespace gloam
