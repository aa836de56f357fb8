// Every trigger volume the player walks into: what it starts, what it records and how it ends;
// and that another body walking into it changes nothing.

#include <functional>
#include <vector>

#include "enemies/clown1.h"
#include "enemies/gerl_ai.h"
#include "puzzles/switch.h"
#include "triggers/animal_triggers.h"
#include "triggers/clown_triggers.h"
#include "triggers/controller_triggers.h"
#include "triggers/monster_triggers.h"
#include "triggers/object_switches.h"
#include "triggers/screen_hints.h"
#include "triggers/sound_triggers.h"
#include "volume_level.h"
#include "world/map_gps.h"
#include "world/save_items.h"

namespace gloam::test {
namespace {

using Check = std::function<void()>;

// One row of the table that both tests run through. arm() is called on a fresh level before its
// first step, while the Check it returns runs only after the player has entered. Whatever a Check
// captures must therefore outlive the call to arm(): refs and pointers held by value, or the level
// itself by reference, but not a local of the builder.
struct Member {
    const char* what;
    VolumeEnd end;
    // Builds the volume and what it acts on; returns what must be seen once the player is in.
    std::function<Check(VolumeLevel&)> arm;
};

// A destroyed object counts as not on, because get() is tested first. EXPECT_FALSE(on(x))
// therefore accepts both a hidden and a removed object, and a caller that must tell them apart has
// to test the ref as well.
bool on(const ObjectRef& o) { return o.get() && o->activeSelf(); }

// Nothing is built in a level until a row's arm() runs. Each row creates one volume with the
// default x = 0, which is also where enter() puts a body by default, and volume() notes it in
// lastVolume for expectEnd(). A row with a second volume would have only the later one checked for
// its end.
std::vector<Member> members() {
    return {
        {"setActiveOnEnter shows its objects", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             // Both objects start hidden, so the check can pass only after something has switched
             // them on. The other rows follow the same pattern: the starting state is the opposite
             // of the expected one.
             ObjectRef a = l.thing("A", false), b = l.thing("B", false);
             l.volume<setActiveOnEnter>().objectsToSet = {a, b};
             return [a, b] {
                 EXPECT_TRUE(on(a));
                 EXPECT_TRUE(on(b));
             };
         }},
        {"setActiveOnEnter hides its objects", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             ObjectRef a = l.thing("A");
             auto& v = l.volume<setActiveOnEnter>();
             v.objectsToSet = {a};
             // This field alone turns the volume from showing to hiding; the row above leaves it
             // at its default and expects its objects to appear.
             v.active = false;
             return [a] { EXPECT_FALSE(on(a)); };
         }},
        {"setParentOnEnter puts an object under another where it stands", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             SceneObject& child = l.thing("Child");
             // The child's place differs from the parent's (30, 0, 30), and the parent is turned
             // by 90 degrees. If reparenting kept the local position instead of the world one, (5,
             // 2, 7) would be rotated and then shifted by 30 along x and z, far outside the 1e-4
             // tolerance of the check.
             child.transform().setPosition({5, 2, 7});
             SceneObject& parent = l.thing("Parent");
             parent.transform().setEulerAngles({0, 90, 0});
             auto& v = l.volume<setParentOnEnter>();
             v.parentObject = child;
             v.parentTo = parent;
             return [c = child.ref(), p = parent.ref()] {
                 EXPECT_EQ(c->transform().parent(), p.get());
                 EXPECT_NEAR(Vec3::distance(c->transform().position(), {5, 2, 7}), 0, 1e-4f);
             };
         }},
        {"toggleFloorLights lights one floor and darkens the other", VolumeEnd::Stays,
         [](VolumeLevel& l) -> Check {
             // The two floors start in opposite states, so a volume that handled only one of its
             // two fields would fail one of the expectations.
             ObjectRef up = l.thing("Upstairs", false), down = l.thing("Downstairs");
             auto& v = l.volume<toggleFloorLights>();
             v.floorToActivate = up;
             v.floorToDeactivate = down;
             return [up, down] {
                 EXPECT_TRUE(on(up));
                 EXPECT_FALSE(on(down));
             };
         }},
        {"trigerAnimator raises the witch's num", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             Animator& witch = l.controller("Witch");
             l.volume<trigerAnimator>().witch = witch;
             // "num" is among the Bool parameters that the level's controllerDesc declares with a
             // default of false, so a true value here shows that it was raised.
             return [w = Ref<Animator>(witch)] { EXPECT_TRUE(w->getBool("num")); };
         }},
        {"triggerBloodDog starts the bleeding dog with its sound", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             Animator& dog = l.controller("BloodDog", false);
             auto& v = l.volume<triggerBloodDog>();
             v._Animator = dog;
             v._audioSource = l.speaker("DogSound");
             v._audioClip = &l.scream;
             return [&l, d = Ref<Animator>(dog)] {
                 EXPECT_TRUE(SaveItems::triggerDogBlooding);
                 EXPECT_TRUE(d->enabled());
                 // The count is exact, so a clip started twice by one entry fails as surely as one
                 // that was not started.
                 EXPECT_EQ(l.played("scream"), 1);
             };
         }},
        {"triggerClown1 starts the runner and records the girl's run", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             // The runner stands at its point: once started it vanishes there.
             SceneObject& runner = l.thing("Runner");
             Clown1& run = runner.addComponent<Clown1>();
             // thing() puts the runner and its goal both at (30, 0, 30), so the distance left to
             // run is zero. That lets the check expect the runner to be gone after the single
             // frame of enter(), without waiting for a run.
             run.pointDie = l.thing("RunnerGoal");
             l.volume<triggerClown1>().Clown = &run;
             return [r = runner.ref()] {
                 EXPECT_TRUE(SaveItems::GirlRun);
                 EXPECT_FALSE(r.get()) << "the runner was not started";
             };
         }},
        {"TriggerActiveAnimation raises active and records the body's scene", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             Animator& a = l.controller("Body");
             auto& v = l.volume<TriggerActiveAnimation>();
             v._animator = a;
             // scene_1 is what asks for the SaveItems::body record. The next row leaves it unset
             // and expects the same animation but no record.
             v.scene_1 = true;
             return [c = Ref<Animator>(a)] {
                 EXPECT_TRUE(c->getBool("active"));
                 EXPECT_TRUE(SaveItems::body);
             };
         }},
        {"TriggerActiveAnimation elsewhere records nothing", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             Animator& a = l.controller("Scene");
             l.volume<TriggerActiveAnimation>()._animator = a;
             return [c = Ref<Animator>(a)] {
                 EXPECT_TRUE(c->getBool("active"));
                 EXPECT_FALSE(SaveItems::body);
             };
         }},
        {"TriggerAnimationTrue switches the gate's and the car's scene on", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             Animator& a = l.controller("Gate", false);
             auto& v = l.volume<TriggerAnimationTrue>();
             v._Animator = a;
             // These two switches ask for the two records in the check; the next row sets neither
             // and expects both flags to stay false while the controller still starts.
             v.car = true;
             v.kalitka = true;
             return [c = Ref<Animator>(a)] {
                 EXPECT_TRUE(c->enabled());
                 EXPECT_TRUE(SaveItems::triggerkalitka);
                 EXPECT_TRUE(SaveItems::TachkaRing);
             };
         }},
        {"TriggerAnimationTrue without its switches only starts the controller", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             Animator& a = l.controller("Door", false);
             l.volume<TriggerAnimationTrue>()._Animator = a;
             return [c = Ref<Animator>(a)] {
                 EXPECT_TRUE(c->enabled());
                 EXPECT_FALSE(SaveItems::triggerkalitka);
                 EXPECT_FALSE(SaveItems::TachkaRing);
             };
         }},
        {"TriggerAnimatorActive starts the controller with its sound", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             Animator& a = l.controller("Shutter", false);
             auto& v = l.volume<TriggerAnimatorActive>();
             v._Animator = a;
             v._audioSource = l.speaker("ShutterSound");
             v._audioClip = &l.scream;
             return [&l, c = Ref<Animator>(a)] {
                 EXPECT_TRUE(c->enabled());
                 EXPECT_EQ(l.played("scream"), 1);
             };
         }},
        {"TriggerAudioEven switches its source on and records the wolf's howl", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             AudioSource& howl = l.speaker("Howl");
             howl.clip = &l.scream;
             howl.playOnAwake = true;
             // The source has to be off before the level's first step. With playOnAwake set,
             // switching it on is enough to start the clip, so the check looks at isPlaying() as
             // well as enabled(), and a source left on could have started without the volume.
             howl.setEnabled(false);
             auto& v = l.volume<TriggerAudioEven>();
             v._audioSourse = howl;
             v.scene_1 = true;
             return [s = Ref<AudioSource>(howl)] {
                 EXPECT_TRUE(s->enabled());
                 EXPECT_TRUE(s->isPlaying());
                 EXPECT_TRUE(SaveItems::triggerVulfAudio);
             };
         }},
        {"Switch swings the sack with its sound", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             Animator& sack = l.controller("Sack");
             auto& v = l.volume<Switch>();
             v.meshok = sack;
             v.Audio = l.speaker("SackSound");
             v.clip = &l.scream;
             return [&l, s = Ref<Animator>(sack)] {
                 EXPECT_TRUE(s->getBool("num"));
                 EXPECT_EQ(l.played("scream"), 1);
             };
         }},
        {"TriggerBashka lets the bucket fall with its sound", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             SceneObject& bucket = l.thing("Bucket");
             bucket.transform().setPosition({30, 5, 30});
             bucket.addComponent<BoxCollider>().size = {0.4f, 0.4f, 0.4f};
             auto& body = bucket.addComponent<Rigidbody>();
             // Being kinematic holds the bucket at a height of 5 until the volume releases it, so
             // the steps before the player's entry do not lower it.
             body.isKinematic = true;
             auto& v = l.volume<TriggerBashka>();
             v.bashka = body;
             v.Audio = l.speaker("BucketSound");
             v.clip = &l.scream;
             return [&l, b = bucket.ref()] {
                 EXPECT_FALSE(b->getComponent<Rigidbody>()->isKinematic);
                 EXPECT_EQ(l.played("scream"), 1);
                 // This check advances the level itself: 25 frames of 0.02 s are half a second.
                 // Under ordinary gravity that is a fall of about 0.5 * 9.81 * 0.25 = 1.2 m, from
                 // 5 to roughly 3.8, well below the limit of 4.5. The volume's end is then
                 // examined after these extra frames.
                 l.step(25);
                 EXPECT_LT(b->transform().position().y, 4.5f);
             };
         }},
        {"TriggerDog1 wakes the dog", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             SceneObject& dog = l.thing("Dog");
             // The component is created from its type info and later found by the registered name,
             // so the row needs no knowledge of which class stands behind "Dog". It starts
             // disabled to make the waking visible.
             dog.addComponent(dogType())->setEnabled(false);
             l.volume<TriggerDog1>().Dog = dog;
             return [d = dog.ref()] {
                 EXPECT_TRUE(d->getComponent("Dog")->enabled());
                 EXPECT_TRUE(SaveItems::trigerDog);
             };
         }},
        {"TriggerDogDead sends the dog off and shows the barrier", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             CreatureProbe& dog = l.creature("Dog");
             ObjectRef barrier = l.thing("Barrier", false);
             auto& v = l.volume<TriggerDogDead>();
             // The volume gets a probe here, not a real dog. Its TimeToDie can be reached by name
             // because volume_level.cpp registers that field under the same spelling; renaming
             // either side would break the link.
             v.dog = &dog;
             v.Colider = barrier;
             return [d = Ref<CreatureProbe>(dog), barrier] {
                 EXPECT_TRUE(d->TimeToDie);
                 EXPECT_TRUE(SaveItems::dogDEAD);
                 EXPECT_TRUE(on(barrier));
             };
         }},
        {"TriggerGerl raises the girl's active", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             Animator& a = l.controller("Girl");
             l.volume<TriggerGerl>()._animator = a;
             return [c = Ref<Animator>(a)] { EXPECT_TRUE(c->getBool("active")); };
         }},
        {"TriggerLestnicaBag knows the player is in the ladder area", VolumeEnd::Stays,
         [](VolumeLevel& l) -> Check {
             auto& v = l.volume<TriggerLestnicaBag>();
             // The result is a field of the volume itself, so the check keeps a Ref to the volume.
             // That works only because this volume stays after the entry; for one that destroys
             // itself the Ref would have nothing to read.
             return [r = Ref<TriggerLestnicaBag>(v)] { EXPECT_TRUE(r->Lestnica2); };
         }},
        {"TriggerMap chooses the map's marker", VolumeEnd::Stays,
         [](VolumeLevel& l) -> Check {
             // Two statics must take this number. observed() prints both, so the second test also
             // notices when another body changes the marker.
             l.volume<TriggerMap>().num = 3;
             return [] {
                 EXPECT_EQ(MapGPS::GPS_num, 3);
                 EXPECT_EQ(TriggerMap::Savenum, 3);
             };
         }},
        {"TriggerOneObjectActive shows three objects and records the barrel", VolumeEnd::Deactivates,
         [](VolumeLevel& l) -> Check {
             ObjectRef one = l.thing("One", false), two = l.thing("Two", false), three = l.thing("Three", false);
             auto& v = l.volume<TriggerOneObjectActive>();
             v.OneObject = one;
             v.TwoObjectOBJ = two;
             v.TwoObjectOBJ2 = three;
             // TwoObject brings in the second and third objects beside the first, and volf chooses
             // the barrel's flag. The storyteller row leaves TwoObject unset and expects its
             // second object to stay hidden; each of the two rows also expects the other's flag to
             // remain false.
             v.TwoObject = true;
             v.volf = true;
             return [one, two, three] {
                 EXPECT_TRUE(on(one) && on(two) && on(three));
                 EXPECT_TRUE(SaveItems::triggerBochka);
                 EXPECT_FALSE(SaveItems::SkazachnikaPugalka);
             };
         }},
        {"TriggerOneObjectActive for the storyteller shows one object and records his scare",
         VolumeEnd::Deactivates,
         [](VolumeLevel& l) -> Check {
             ObjectRef one = l.thing("One", false), two = l.thing("Two", false);
             auto& v = l.volume<TriggerOneObjectActive>();
             v.OneObject = one;
             v.TwoObjectOBJ = two;
             v.skazachnik = true;
             return [one, two] {
                 EXPECT_TRUE(on(one));
                 EXPECT_FALSE(on(two));
                 EXPECT_TRUE(SaveItems::SkazachnikaPugalka);
                 EXPECT_FALSE(SaveItems::triggerBochka);
             };
         }},
        {"TriggerScrimmer shows the scare and records it", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             ObjectRef scare = l.thing("Scare", false);
             // The storyteller row above expects the same SaveItems flag. The two do not disturb
             // each other because VolumeLevel resets the statics when it is built and again when
             // it is destroyed.
             l.volume<TriggerScrimmer>().OneObject = scare;
             return [scare] {
                 EXPECT_TRUE(on(scare));
                 EXPECT_TRUE(SaveItems::SkazachnikaPugalka);
             };
         }},
        {"TriggerStartMonstr sets the girl on the player", VolumeEnd::Stays,
         [](VolumeLevel& l) -> Check {
             // The pointer is declared outside the block because the volume and the check need it
             // after build is gone. The girl's own fields are filled in while build is still
             // alive, and the volume is created after it has ended.
             GerlAI* girl = nullptr;
             {
                 Engine::Construction build(l.engine);
                 girl = &l.thing("GirlMonster").addComponent<GerlAI>();
                 girl->PlayerTransform = l.player->ref();
                 girl->distToPoint = 1;
             }
             auto& v = l.volume<TriggerStartMonstr>();
             v._Gerl = girl;
             v.GerlMonstr = true;
             return [g = Ref<GerlAI>(girl)] {
                 EXPECT_TRUE(g->PlayerDetective);
                 EXPECT_EQ(g->stateValue(), 2); // chasing
                 EXPECT_TRUE(GerlAI::GerlChase);
             };
         }},
        {"TriggerVoron starts the raven's flight and cry", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             CreatureProbe& raven = l.creature("Raven");
             // The source sits on the raven's own object and starts disabled. The volume is handed
             // only the raven's component, so it has to reach the source through that object, as
             // the check does.
             raven.object().addComponent<AudioSource>().setEnabled(false);
             l.volume<TriggerVoron>()._voron = &raven;
             return [r = Ref<CreatureProbe>(raven)] {
                 EXPECT_TRUE(SaveItems::triggerVorona);
                 EXPECT_TRUE(r->Active);
                 EXPECT_TRUE(r->getComponent<AudioSource>()->enabled());
             };
         }},
        {"TriggerZombieHospital wakes the hospital's monster and records it", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             Animator& a = l.controller("HospitalMonster");
             l.volume<TriggerZombieHospital>()._animMonstr = a;
             return [c = Ref<Animator>(a)] {
                 EXPECT_TRUE(SaveItems::TriggerMonster);
                 EXPECT_TRUE(c->getBool("active"));
             };
         }},
        {"Triggerbutcher opens the toilet door and records it", VolumeEnd::Destroys,
         [](VolumeLevel& l) -> Check {
             Animator& a = l.controller("WCDoor", false);
             l.volume<Triggerbutcher>().WCDoor = a;
             return [c = Ref<Animator>(a)] {
                 EXPECT_TRUE(c->enabled());
                 EXPECT_TRUE(SaveItems::SwinToilet);
             };
         }},
        {"OpenDoor shows its hint", VolumeEnd::Stays,
         [](VolumeLevel& l) -> Check {
             ObjectRef hint = l.thing("Hint", false);
             auto& v = l.volume<OpenDoor>();
             v.OpenPanel = hint;
             // The door's controller is supplied, but the check expects only the hint and the
             // inside flag, since walking in is all that happens here. The "open" parameter is
             // part of observed(), so a door opened by another body would show up in the second
             // test.
             v._anim = l.controller("KeyDoor");
             return [hint, r = Ref<OpenDoor>(v)] {
                 EXPECT_TRUE(r->_isInsideTrigger);
                 EXPECT_TRUE(on(hint));
             };
         }},
    };
}

// Two questions tell the three ends apart: whether lastVolume still resolves to an object, and
// whether that object is active. Staying means yes to both, destruction means no to the first, and
// deactivation means yes and then no.
void expectEnd(VolumeLevel& l, VolumeEnd end) {
    switch (end) {
    case VolumeEnd::Stays: EXPECT_TRUE(on(l.lastVolume)) << "a repeatable volume stays"; break;
    case VolumeEnd::Destroys: EXPECT_FALSE(l.live(l.lastVolume)) << "a one-shot volume removes itself"; break;
    case VolumeEnd::Deactivates:
        // This is an assertion because the next line dereferences the ref, which would be null for
        // a removed volume. A failure returns from this function only, so the calling loop still
        // goes on to the remaining members.
        ASSERT_TRUE(l.live(l.lastVolume)) << "this volume is switched off, not removed";
        EXPECT_FALSE(l.lastVolume->activeSelf());
        break;
    }
}

TEST(TriggerVolumes, EachDoesItsStepsAndEndsWhenThePlayerWalksIn) {
    for (const Member& m : members()) {
        SCOPED_TRACE(m.what);
        // Each member gets its own level, so objects, the sound log and statics do not carry over
        // to the next one.
        VolumeLevel l;
        // The Check is declared after the level and so is destroyed before it, which keeps the
        // level reference that some checks hold valid for as long as they exist.
        const Check check = m.arm(l);
        // The level runs one frame with the player still parked at x = -40, so the entry is a
        // later event and not part of the frame in which everything was created.
        l.step();
        // enter() runs a single frame, so both the effects and the volume's own end have to be
        // visible after 0.02 s.
        l.enter(*l.player);
        check();
        expectEnd(l, m.end);
    }
}

TEST(TriggerVolumes, AnEnemyOrAThrownObjectWalkingInChangesNothing) {
    for (const Member& m : members()) {
        SCOPED_TRACE(m.what);
        VolumeLevel l;
        const Check check = m.arm(l);
        // Both bodies must exist before the snapshot, since observed() lists every object and a
        // later addition would change the text by itself. The player, enemy and ball are movers 0,
        // 1 and 2, so they park at z = 0, 5 and 10 and do not touch.
        SceneObject& enemy = l.body("Enemy", "Enemy");
        SceneObject& ball = l.ball("Ball");
        l.step();
        const std::string before = l.observed();
        l.enter(enemy);
        l.enter(ball);
        // The enemy is still inside when the ball arrives, and this further frame gives a reaction
        // that comes one frame late the chance to appear in the comparison.
        l.step();
        EXPECT_EQ(l.observed(), before);

        // Still armed for the player.
        l.leave(enemy);
        // Both bodies are taken out first, so the player's entry is the only one in progress when
        // the check runs. The same Check as in the first test then applies unchanged, including
        // its exact sound counts, which would be too high if an earlier body had started the clip.
        l.leave(ball);
        l.enter(*l.player);
        check();
        // A volume used up by the enemy or the ball would already have failed above; here its end
        // must come from the player's entry.
        expectEnd(l, m.end);
    }
}

} // namespace
} // namespace gloam::test
