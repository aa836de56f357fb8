/*
 * Builds a complete drive in memory and offers the controls tests need to run it. The constructor
 * creates the registry, then the car, then the road, all within one construction scope, and fills
 * the components' fields by hand. Tests then advance the engine with frames or runFor, set the
 * phone's tilt, and read the outcome through the raw pointers kept here. The engine owns the scene
 * objects behind those pointers, so they are good only while the level lives and the object has
 * not been destroyed.
 */
#pragma once
// A night road built in code: the registry (tagged "GameController") with its death panel and
// pause button, the car (tagged "Player") with its lines, sounds and wheels, three 30 m road
// segments with two obstacles each, and the road manager. Statics are reset around every level.

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cutscenes/camera_nikita.h"
#include "driving/acceleration_controle.h"
#include "driving/instance.h"
#include "driving/road_mooving.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/graphic.h"
#include "world/instruktion.h"

namespace gloam::test {

inline constexpr float kFrame = Time::kFixedStep; // one physics step a frame
inline constexpr float kSegmentLength = 30;

// Choices a test makes before the level is built. The default timer is long enough that the drive
// does not end by itself in tests about other things.
struct DriveSetup {
    float timer = 1000;          // seconds of drive
    bool solidObstacles = false; // obstacles with colliders, tagged "Enemy"
};

struct DriveLevel {
    Engine engine;
    // The clip names are what the audio log records, so oneShotsOf("opening") and
    // oneShotsOf("closing") tell the two lines apart.
    AudioClipDesc voice{"opening", 1, "", ""};
    AudioClipDesc voiceFinal{"closing", 1, "", ""};
    // The mesh is as long as the spacing of the segments, so the three lie end to end without gaps
    // or overlap.
    MeshDesc roadMesh{"road", MeshShape::Plane, {20, 0, kSegmentLength}, {}, {}, ""};

    Instruktion* inst = nullptr;
    SceneObject* deathPanel = nullptr;
    SceneObject* optionUi = nullptr;

    SceneObject* car = nullptr;
    Rigidbody* body = nullptr;
    Acceleration_Controle* controle = nullptr;
    Text* subtitle = nullptr;
    SceneObject* gyroHint = nullptr;
    AudioSource* crashSound = nullptr;
    AudioSource* engineSound = nullptr;
    Animator* crashSounds = nullptr;
    Animator* blood = nullptr;
    SceneObject* frontWheel = nullptr;
    SceneObject* backWheel = nullptr;

    Instance* manager = nullptr;
    SceneObject* segments[3] = {};       // A (in front), B, C (rearmost)
    std::vector<SceneObject*> obstacles; // two per segment, in segment order
    SceneObject* toBeContinued = nullptr;
    SceneObject* finalObject = nullptr;
    SceneObject* pauseButton = nullptr;
    SceneObject* pausePanel = nullptr;
    SceneObject* levelSounds = nullptr;
    Animator* endingSound = nullptr;

    explicit DriveLevel(DriveSetup setup = {}) {
        // Statics outlive an engine, so they are cleared before anything is built and again in the
        // destructor. A test that failed halfway therefore leaves nothing behind for the next one.
        resetAllStatics();
        // Components do not wake until this scope closes at the end of the constructor, so they
        // wake with all the fields below already filled. A component added without it could wake
        // with empty references.
        Engine::Construction build(engine);
        Scene& scene = engine.scene();
        SceneObject& registry = scene.createObject("GameController");
        registry.setTag("GameController");
        inst = &registry.addComponent<Instruktion>();
        deathPanel = hidden(scene, "UI_PunnelDeath");
        inst->UI_PunnelDeath = deathPanel->ref();
        optionUi = &scene.createObject("UI_Option");
        inst->UI_Option = optionUi->ref();

        buildCar(scene);
        buildRoad(scene, setup);
    }
    ~DriveLevel() { resetAllStatics(); }
    // The components hold addresses of this object's own clips and mesh, and a copy's pointers
    // would still lead into the first level's engine.
    DriveLevel(const DriveLevel&) = delete;
    DriveLevel& operator=(const DriveLevel&) = delete;

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(kFrame);
    }
    // Steps until the game clock has moved on by at least the given time. The small allowance
    // keeps rounding in the summed clock from adding a step. Times between steps round up: 0.45 s
    // takes 23 steps of 0.02 and stops at 0.46. While the game is paused the clock stands still
    // and this would not return, so use frames there.
    void runFor(double seconds) {
        const double until = engine.time().time() + seconds - 1e-6;
        while (engine.time().time() < until)
            engine.step(kFrame);
    }
    // The value stays in force for all later frames until the next call.
    void tilt(float sideways) { engine.input().setAcceleration({sideways, 0, -1}); }
    std::string frontName() const { return manager->currectRoad.get()->name(); }
    int oneShotsOf(const std::string& clip) {
        int n = 0;
        // Counts plays logged as one-shots, so a clip started as a source's ordinary sound is left
        // out.
        for (const AudioLogEntry& e : engine.audio().nullDevice()->log())
            n += e.oneShot && e.kind == AudioLogEntry::Kind::Play && e.clip == clip;
        return n;
    }

  private:
    static SceneObject* hidden(Scene& scene, const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = scene.createObject(name, parent);
        o.setActive(false);
        return &o;
    }

    void buildCar(Scene& scene) {
        car = &scene.createObject("Car");
        car->setTag("Player");
        body = &car->addComponent<Rigidbody>();
        // With gravity on, the car would fall away from the y = 0 line the tests hold it to.
        body->useGravity = false;
        BoxCollider& shell = car->addComponent<BoxCollider>();
        // The box spans y from 0.1 to 1.1, clear of the road plane at 0 but across the height of
        // 1.09 at which obstacles stand. Its nose is at z = 2.
        shell.center = {0, 0.6f, 0};
        shell.size = {2, 1, 4};
        controle = &car->addComponent<Acceleration_Controle>();
        controle->Speed = 10;
        controle->tilt = 2;
        controle->boundary = {-14, 3, -10, 10};
        controle->MyAudio = &car->addComponent<AudioSource>();
        controle->Voice = &voice;
        controle->VoliceFinal = &voiceFinal;
        controle->Text = "drive_opening";
        controle->TextFinal = "drive_closing";
        subtitle = &scene.createObject("Subtitle").addComponent<Text>();
        controle->_Mytext = subtitle;
        gyroHint = hidden(scene, "PictureGuroscope");
        controle->PictureGuroscope = gyroHint->ref();

        SceneObject& sounds = scene.createObject("CarSounds", car);
        crashSound = &sounds.addComponent<AudioSource>();
        // The crash source and both animators start disabled and the engine sound enabled, so a
        // crash shows as each of them changing over.
        crashSound->setEnabled(false);
        engineSound = &scene.createObject("Engine", car).addComponent<AudioSource>();
        crashSounds = &sounds.addComponent<Animator>();
        crashSounds->setEnabled(false);
        blood = &scene.createObject("Camera").addComponent<Animator>();
        blood->setEnabled(false);
        controle->Crash = crashSound;
        controle->Gaz = engineSound;
        controle->_AllSounds = crashSounds;
        controle->CameraBlood = blood;

        frontWheel = &scene.createObject("FrontWheel", car);
        backWheel = &scene.createObject("BackWheel", car);
        controle->FrontWheels.push_back(frontWheel->ref());
        controle->BackWheels.push_back(backWheel->ref());
    }

    void buildRoad(Scene& scene, const DriveSetup& setup) {
        SceneObject& managerObject = scene.createObject("Road");
        manager = &managerObject.addComponent<Instance>();
        manager->Timer = setup.timer;
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            SceneObject& segment = scene.createObject(names[i]);
            // For i = 0, 1, 2 this gives z = 30, 0 and -30, so B starts under the car with A ahead
            // and C behind.
            segment.transform().setPosition({0, 0, kSegmentLength * (1 - i)});
            segment.addComponent<MeshCollider>().mesh = &roadMesh;
            RoadMooving& road = segment.addComponent<RoadMooving>();
            for (int k = 0; k < 2; ++k) {
                // Off the road until the segment is laid in front, and the second one switched off.
                SceneObject& block =
                    scene.createObject(std::string(names[i]) + "_block" + std::to_string(k), &segment);
                block.transform().setLocalPosition({-30, 1.09f, 0});
                block.setActive(k == 0);
                // Without this the blocks have neither collider nor tag, so a test can run for a
                // long time without an obstacle ending the drive.
                if (setup.solidObstacles) {
                    block.setTag("Enemy");
                    block.addComponent<BoxCollider>();
                }
                road.Blocks.push_back(block.ref());
                obstacles.push_back(&block);
            }
            segments[i] = &segment;
        }
        manager->currectRoad = segments[0]->ref();
        // The list starts with the rearmost segment because recycling takes from its start: C is
        // laid first, then B, then A.
        manager->CurrentBlocks = {segments[2]->ref(), segments[1]->ref()};

        toBeContinued = hidden(scene, "ToBeContiue");
        finalObject = hidden(scene, "finalobj");
        pauseButton = &scene.createObject("ButtonOption");
        pausePanel = hidden(scene, "PanelOption");
        levelSounds = &scene.createObject("Zvuki");
        endingSound = &scene.createObject("EndingSound").addComponent<Animator>();
        // Left disabled so that the end of the drive can be seen switching it on.
        endingSound->setEnabled(false);
        manager->ToBeContiue = toBeContinued->ref();
        manager->finalobj = finalObject->ref();
        manager->ButtonOption = pauseButton->ref();
        manager->PanelOption = pausePanel->ref();
        manager->Zvuki = levelSounds->ref();
        manager->Allsound.push_back(endingSound);
    }
};

} // namespace gloam::test
