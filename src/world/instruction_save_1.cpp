/*
 * Brings level 1 to the state the save describes. The registry is found first because the
 * CheckPoint is looked up on it; loading then fills SaveItems and playerSaved(), so it has to come
 * before the tests that follow. Each flag puts its objects straight into their final state, by
 * destroying what was used up or setting a pose, without replaying the events that led there.
 */
#include "world/instruction_save_1.h"

#include "inventory/button_main.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "world/check_point.h"
#include "world/instruktion.h"
#include "world/save_items.h"

namespace gloam {

namespace {
// Spawn values go to world-space setters, the gate and barrel values to local ones, so the latter
// fit only under the objects' present parents.
constexpr Vec3 kSpawnPosition{79.52f, 0.908f, 44.19f};
constexpr Vec3 kSpawnRotation{0, -5.6f, 0};
constexpr Vec3 kGateWingOpenPosition{0.00046f, 0.00222f, 0};
constexpr Vec3 kGateFirstWingRotation{0, 0, 74.83801f};
constexpr Vec3 kGateSecondWingRotation{0, 0, -73.93201f};
constexpr Vec3 kBarrelPosition{23.555f, 0.69f, 113.2f};
constexpr Vec3 kBarrelRotation{162.319f, 180, 89.99999f};
} // namespace

void Instruction_Save_1::start() {
    ButtonMain::chastPuzzle = false;
    inst = findRegistry();
    c = inst ? inst->getComponent<CheckPoint>() : nullptr;
    loadProgress(c.get());
    recordLevel(1);
    readGraphicsSetting();
    Instruktion* registry = inst.get();
    if (!registry) {
        // The cameras belong to this component and not to the registry, so the graphics setting
        // still applies when there is nothing to restore.
        Grafics(nastroyki);
        return;
    }
    const Instruktion& r = *registry;

    if (playerSaved()) {
        placeAtSavedPose(r);
        activate(r.BlakWindows);
        activate(r.Player);
        activate(r.CanvasControl);
        activate(r.CanvasUI);
        activate(r.AUDIO_SCENE);
        destroyObject(r.GROB);
    } else {
        setPosition(r.Player, kSpawnPosition);
        setEulerAngles(r.Player, kSpawnRotation);
    }
    Grafics(nastroyki);

    if (SaveItems::FirstCheckTrigger) {
        // With no loaded pose this returns without moving anything, and the spawn position set
        // above stands.
        placeAtSavedPose(r);
        destroyObject(r.Woolf);
        destroyObject(r.triggerWolf);
    }
    if (SaveItems::map_1) {
        activate(r.UI_Button_Map);
        destroyObject(r.map);
    }
    if (SaveItems::SecondCheck) {
        setLayer8(r.Puzzle);
        // The path {1, 0} is the first child of Vorota's second child. That wing is both shifted
        // and turned, the one at {0, 0} only turned.
        setLocalPosition(child(r.Vorota, {1, 0}), kGateWingOpenPosition);
        setLocalEulerAngles(child(r.Vorota, {0, 0}), kGateFirstWingRotation);
        setLocalEulerAngles(child(r.Vorota, {1, 0}), kGateSecondWingRotation);
        destroyObject(r.PuzzlePart);
    }
    if (SaveItems::body) {
        destroyObject(r.DeadMan);
        destroyObject(r.triggerbody);
    }
    if (SaveItems::triggerVulfAudio) destroyObject(r.triggerWolfAudio);
    if (SaveItems::triggerVorona) {
        destroyObject(r.triggerVorona);
        destroyObject(r.Vorona);
    }
    if (SaveItems::triggerBochka) {
        setLocalPosition(r.bochka, kBarrelPosition);
        setLocalEulerAngles(r.bochka, kBarrelRotation);
        destroyObject(r.TriggerBochka);
    }
    if (SaveItems::key_scene1) destroyObject(r.KEY);
    if (SaveItems::Kanistra) destroyObject(r.kanistra);
    if (SaveItems::GirlRun) {
        destroyObject(r.Girl);
        destroyObject(r.triggerGirl);
    }
    if (SaveItems::TachkaRing) {
        destroyObject(r.triggerCar);
        setControllerEnabled(r.PickUp, true);
        // Muted and not disabled: the source stays enabled but silent while the animator runs.
        muteAudioSource(objectOf(r.PickUp));
    }
}

namespace {
const bool registered =
    reflect<Instruction_Save_1>("Instruction_Save_1", [](TypeBuilder<Instruction_Save_1>& t) {
        t.field("cameras", &Instruction_Save_1::cameras)
            .field("inst", &Instruction_Save_1::inst)
            .field("c", &Instruction_Save_1::c)
            .field("nastroyki", &Instruction_Save_1::nastroyki)
            .op("Grafics", &Instruction_Save_1::Grafics);
    });
} // namespace

} // namespace gloam
