/*
 * Decides once per frame, after the countdown in update(), whether the road needs another segment,
 * the closing segment or the ending. The flags `finish`, `finishtotal` and `ended_` are only ever
 * raised here, so the drive passes through its phases in one direction. Both ways of laying a
 * segment share layNextSegment(), which leaves the result in NewRoad and the length in blockLength
 * for its callers to use. The road's own movement happens in RoadMooving, whose `mooving` flag
 * gates all of this.
 */
#include "driving/instance.h"

#include "cutscenes/camera_nikita.h"
#include "driving/acceleration_controle.h"
#include "driving/drive_switches.h"
#include "driving/road_mooving.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"

namespace gloam {

namespace {
constexpr int kObstacleLeftmost = -15; // whole metres across the road
constexpr int kObstacleRightmost = 2;
constexpr float kObstacleHeight = 1.09f;
constexpr float kBeforeFinalObject = 4;
} // namespace

void Instance::update() {
    // The flag rises on the update after the timer runs out, not on the one that takes it to zero
    // or below.
    if (Timer > 0)
        Timer -= engine().time().deltaTime();
    else
        finish = true;
}

void Instance::lateUpdate() {
    // After a crash the road is finished with: no segment is laid and no last line is said over
    // the death panel.
    if (!RoadMooving::mooving) return;
    SceneObject* front = currectRoad.get();
    const bool reached = front && front->transform().position().z <= 0;
    if (!finish) {
        if (reached) {
            creat = true;
            SpawnRoads();
            SpawnBlocks();
        }
        return;
    }
    // The closing segment does not wait for the front one to arrive. If laying it fails,
    // finishtotal stays false and the attempt is repeated next frame.
    if (!finishtotal) {
        FinishBlock();
        return;
    }
    // `reached` stays true as the segment moves on past the car, so ended_ is what keeps the
    // ending from starting again every frame.
    if (reached && !ended_) endDrive();
}

void Instance::KeyOption() {
    drive::setActive(PanelOption, true);
    drive::setActive(Zvuki, false);
    drive::setActive(ButtonOption, false);
    engine().time().setTimeScale(0);
}

void Instance::KeyContinue() {
    drive::setActive(PanelOption, false);
    drive::setActive(Zvuki, true);
    drive::setActive(ButtonOption, true);
    engine().time().setTimeScale(1);
}

// Rotates the ring: with C in front and [A, B] waiting, A becomes NewRoad and the list becomes [B,
// C]. The caller must then make NewRoad the current segment, or C would be both in front and in
// the list.
bool Instance::layNextSegment() {
    SceneObject* front = currectRoad.get();
    if (!front) return false;
    const MeshCollider* shape = front->getComponent<MeshCollider>();
    const char* missing = !shape ? "a MeshCollider on the front segment"
                          : CurrentBlocks.empty() || !CurrentBlocks.front().get()
                              ? "a segment in CurrentBlocks to move"
                              : nullptr;
    if (missing) {
        // The road cannot go on; said once, not every frame.
        if (!warned_)
            logWarn(typeName(), " on ", object().name(), ": the road needs ", missing, " ('", front->name(),
                    "')");
        warned_ = true;
        return false;
    }
    blockLength = shape->bounds().size().z;
    NewRoad = CurrentBlocks.front();
    CurrentBlocks.erase(CurrentBlocks.begin());
    CurrentBlocks.push_back(currectRoad);
    // Measured from the front segment's actual z rather than from zero, so overshoot opens no gap:
    // a front at -0.4 with length 100 puts the new one at 99.6.
    NewRoad.get()->transform().setPosition({0, 0, front->transform().position().z + blockLength});
    return true;
}

void Instance::SpawnRoads() {
    if (!layNextSegment()) return;
    creat = false;
    currectRoad = NewRoad;
}

// Relies on SpawnRoads() having run first, so that the current segment is the one just laid and
// its obstacles land on its own stretch.
void Instance::SpawnBlocks() {
    SceneObject* front = currectRoad.get();
    const RoadMooving* segment = front ? front->getComponent<RoadMooving>() : nullptr;
    const SceneObject* laid = NewRoad.get();
    if (!segment || !laid) return;
    const float from = laid->transform().position().z;
    Random& random = engine().random();
    for (const ObjectRef& block : segment->Blocks) {
        SceneObject* obstacle = block.get();
        if (!obstacle) continue;
        if (!obstacle->activeInHierarchy()) obstacle->setActive(true);
        // The integer range leaves out its upper bound, hence the + 1: x can be any whole number
        // from -15 to 2.
        const float x = static_cast<float>(random.range(kObstacleLeftmost, kObstacleRightmost + 1));
        const float z = random.range(from, from + blockLength);
        obstacle->transform().setPositionAndRotation({x, kObstacleHeight, z}, Quat::identity());
    }
}

void Instance::FinishBlock() {
    if (!layNextSegment()) return;
    if (SceneObject* laid = NewRoad.get())
        if (const RoadMooving* segment = laid->getComponent<RoadMooving>())
            for (const ObjectRef& block : segment->Blocks)
                drive::setActive(block, false);
    finishtotal = true;
    // The end is now judged by this segment: laid at z = 160 and moving 0.8 per physics step, it
    // arrives after 200 steps.
    currectRoad = NewRoad;
    // Started on the car's component, so the sequence belongs to the car and not to this manager.
    if (SceneObject* car = engine().scene().findWithTag("Player"))
        if (Acceleration_Controle* controle = car->getComponent<Acceleration_Controle>())
            controle->startSequence(controle->VoiceFinal());
}

void Instance::endDrive() {
    ended_ = true;
    Acceleration_Controle::upravlenie = false;
    CameraNikita::crash = true;
    drive::setActive(ButtonOption, false);
    for (const Ref<Animator>& sound : Allsound)
        drive::setEnabled(sound, true);
    startSequence(Final());
}

Sequence Instance::Final() {
    drive::setActive(ToBeContiue, true);
    co_await wait(kBeforeFinalObject);
    drive::setActive(finalobj, true);
}

namespace {
const bool registered = reflect<Instance>("Instance", [](TypeBuilder<Instance>& t) {
    t.field("currectRoad", &Instance::currectRoad)
        .field("ToBeContiue", &Instance::ToBeContiue)
        .field("ButtonOption", &Instance::ButtonOption)
        .field("PanelOption", &Instance::PanelOption)
        .field("Timer", &Instance::Timer)
        .field("Allsound", &Instance::Allsound)
        .field("Zvuki", &Instance::Zvuki)
        .field("finalobj", &Instance::finalobj)
        .field("CurrentBlocks", &Instance::CurrentBlocks)
        .field("Car", &Instance::Car)
        .op("KeyOption", &Instance::KeyOption)
        .op("KeyContinue", &Instance::KeyContinue);
});
} // namespace

} // namespace gloam
