// The volumes that do more than fire once: those that react while a body stays or as it leaves,
// the repeatable ones, those that wait for a condition, and those that take any body.

#include "enemies/check_clown.h"
#include "enemies/gerl_ai.h"
#include "enemies/monstr_ai.h"
#include "platform/input/input.h"
#include "platform/core/log.h"
#include "triggers/animal_triggers.h"
#include "triggers/clown_triggers.h"
#include "triggers/monster_triggers.h"
#include "triggers/object_switches.h"
#include "triggers/screen_hints.h"
#include "triggers/sound_triggers.h"
#include "volume_level.h"
#include "world/instruktion.h"
#include "world/map_gps.h"

namespace gloam::test {
namespace {

struct Volumes : ::testing::Test, VolumeLevel {
    // An object that is not found counts as off.
    bool on(const char* name) {
        SceneObject* o = object(name);
        return o && o->activeSelf();
    }
};

TEST_F(Volumes, SetActiveOnLoadSwitchesItsObjectAsTheLevelIsBuilt) {
    {
        Engine::Construction build(engine);
        // The field is set while construction is still open, so the component reads it when the
        // level comes to life and not its default.
        thing("Hidden").addComponent<setActiveOnLoad>().active = false;
        thing("Shown").addComponent<setActiveOnLoad>().active = true;
    }
    EXPECT_FALSE(on("Hidden"));
    EXPECT_TRUE(on("Shown"));
}

TEST_F(Volumes, SetActiveOnEnterWithoutSelfDestroyFiresOnEveryEntry) {
    SceneObject& lamp = thing("Lamp", false);
    auto& v = volume<setActiveOnEnter>();
    v.objectsToSet = {lamp};
    v.selfDestroy = false;
    for (int entry = 0; entry < 3; ++entry) {
        // Switched off before each entry, so that every pass has to switch it on again. The body
        // leaves at the end because a body that stays inside makes no new entry.
        lamp.setActive(false);
        enter(*player);
        EXPECT_TRUE(lamp.activeSelf()) << "entry " << entry;
        leave(*player);
    }
    EXPECT_TRUE(live(lastVolume));
}

TEST_F(Volumes, SetActiveOnEnterWithAnEmptyListOnlyRemovesItself) {
    // Nothing is authored, so this relies on selfDestroy being on by default.
    volume<setActiveOnEnter>();
    step();
    const std::string before = observed();
    enter(*player);
    EXPECT_FALSE(live(lastVolume));
    // Nothing else changed: the volume's own lines are all that is gone.
    const std::size_t from = before.find("Volume on");
    ASSERT_NE(from, std::string::npos);
    // The volume's block is its header line and the lines below it that are indented by two
    // spaces. `to` moves on a line at a time and stops at the first line without the indent, so
    // the cut falls on line boundaries. The text has to end in a newline: a failed find gives
    // npos, and adding 1 wraps that to 0.
    std::size_t to = from;
    do to = before.find('\n', to) + 1;
    while (before.compare(to, 2, "  ") == 0);
    EXPECT_EQ(observed(), before.substr(0, from) + before.substr(to));
}

TEST_F(Volumes, SetParentOnEnterWithoutParentToDetachesToTheRootWhereItStands) {
    SceneObject& holder = thing("Holder");
    holder.transform().setPosition({10, 3, 4});
    holder.transform().setEulerAngles({0, 90, 0});
    SceneObject& lantern = engine.scene().createObject("Lantern", &holder);
    lantern.transform().setLocalPosition({0, 0, 2});
    // Read while the lantern is still a child, as the place it must keep when its parent goes.
    const Vec3 where = lantern.transform().position();
    volume<setParentOnEnter>().parentObject = lantern;

    enter(*player);
    EXPECT_EQ(lantern.transform().parent(), nullptr);
    EXPECT_NEAR(Vec3::distance(lantern.transform().position(), where), 0, 1e-4f);
    // The holder's yaw of 90 degrees turns the lantern's local +z into world +x, so (0, 0, 2) from
    // (10, 3, 4) lands at (12, 3, 4). This proves that the parent really did matter to the
    // position kept.
    EXPECT_NEAR(Vec3::distance(where, {12, 3, 4}), 0, 1e-4f);
    EXPECT_FALSE(live(lastVolume));
}

TEST_F(Volumes, AVolumeTaggedInteractPlaysItsSoundButLeavesTheControllerOff) {
    Animator& shutter = controller("Shutter", false);
    auto& v = volume<TriggerAnimatorActive>();
    v._Animator = shutter;
    v._audioSource = speaker("ShutterSound");
    v._audioClip = &scream;
    // The tag that counts here is the volume's own, not that of the body that enters.
    lastVolume->setTag("Interact");

    enter(*player);
    EXPECT_EQ(played("scream"), 1);
    EXPECT_FALSE(shutter.enabled());
    EXPECT_FALSE(live(lastVolume));
}

// Two bodies tagged "Player" in one physics step: the volume is still there until the end of the
// frame, and must not fire for the second.
TEST_F(Volumes, AOneShotVolumeFiresOnceWhenTwoPlayersArriveTogether) {
    SceneObject& twin = body("PlayerTwin", "Player");
    auto& v = volume<TriggerAnimatorActive>();
    v._audioSource = speaker("Sound");
    v._audioClip = &scream;
    // Both bodies are moved before a single step, so that their entries fall together. Two calls
    // of enter would step a frame in between, and the volume would be gone before the second.
    player->transform().setPosition({0, 0, 0});
    twin.transform().setPosition({0.5f, 0, 0});
    step();
    EXPECT_EQ(played("scream"), 1);
    EXPECT_FALSE(live(lastVolume));
}

TEST_F(Volumes, TheClownVolumeStaysArmedWhileTheAggressiveClownIsAbout) {
    SceneObject& registry = thing("INSTRUCTION");
    registry.setTag("INSTRUKTION");
    auto& inst = registry.addComponent<Instruktion>();
    SceneObject& clown = thing("ClownAgressive");
    SceneObject& nextVolume = thing("triggerClown2", false);
    inst.ClownAgressive = clown;
    inst.triggerClown2 = nextVolume;
    // Added after the registry, because it looks for the registry when it is created.
    auto& v = volume<triggerActiveObject>();
    EXPECT_EQ(v.inst.get(), &inst) << "the registry is found by its name";

    // Any body counts, not only the player.
    SceneObject& wanderer = body("Wanderer", "Enemy");
    enter(wanderer);
    EXPECT_FALSE(nextVolume.activeSelf());
    EXPECT_TRUE(live(lastVolume));

    clown.setActive(false);
    // The condition is tested on entry only. The clown going away while the body stands inside
    // changes nothing until that body has left and come back.
    step(); // still inside: no new entry
    EXPECT_FALSE(nextVolume.activeSelf());
    leave(wanderer);
    enter(wanderer);
    EXPECT_TRUE(nextVolume.activeSelf());
    EXPECT_FALSE(live(lastVolume));
}

TEST_F(Volumes, TheClownVolumeCountsAClownUnderAnInactiveParentAsGone) {
    SceneObject& registry = thing("INSTRUCTION");
    auto& inst = registry.addComponent<Instruktion>();
    SceneObject& enemies = thing("AllEnemies", false);
    // The clown's own switch stays on and only its parent is off, so the volume has to ask whether
    // the clown is active in the scene, not just its own flag.
    inst.ClownAgressive = engine.scene().createObject("ClownAgressive", &enemies);
    inst.triggerClown2 = thing("triggerClown2", false);
    volume<triggerActiveObject>();

    enter(*player);
    EXPECT_TRUE(on("triggerClown2"));
}

TEST_F(Volumes, ThePlacedClownComesOnceForTheGirlMonsterUntilItHasVanished) {
    SceneObject& clown = thing("Clown", false);
    SceneObject& spot = thing("ClownIstant");
    spot.transform().setPosition({3, 0, 8});
    spot.transform().setEulerAngles({0, 180, 0});
    CheckClown& look = thing("PlayerLook").addComponent<CheckClown>();
    // Off at first, so that the volume switching it on can be seen.
    look.setEnabled(false);
    auto arm = [&](const char* name, float x) {
        // Each call makes a volume of its own at x and points lastVolume at it, so the reference
        // is returned at once, before the next call replaces it.
        auto& v = volume<TriggerScriptActive>(name, x);
        v.Clown = clown;
        v.Player = &look;
        v.ClownIstant = spot;
        return lastVolume;
    };
    const ObjectRef first = arm("First", 0);
    const ObjectRef second = arm("Second", 10);

    // The player's visit must use nothing up: the volume stays armed for the girl.
    enter(*player); // the player is not what it waits for
    EXPECT_FALSE(clown.activeSelf());
    EXPECT_TRUE(live(first));

    SceneObject& girl = body("Girl", "EnemyG");
    enter(girl);
    EXPECT_TRUE(clown.activeSelf());
    EXPECT_NEAR(Vec3::distance(clown.transform().position(), {3, 0, 8}), 0, 1e-4f);
    EXPECT_NEAR(clown.transform().eulerAngles().y, 180, 1e-3f);
    // The mark is static and so shared by all copies of the volume, which is how the second one
    // knows that the first has placed the clown.
    EXPECT_TRUE(TriggerScriptActive::clown);
    EXPECT_TRUE(look.enabled());
    EXPECT_FALSE(live(first));

    // Another copy waits while the clown is out...
    clown.setActive(false);
    clown.transform().setPosition({0, 0, 0});
    enter(girl, 10);
    EXPECT_FALSE(clown.activeSelf());
    EXPECT_TRUE(live(second));

    // ...and places it again once the clown has vanished and cleared the mark.
    TriggerScriptActive::clown = false;
    // She is still inside the second volume, so she has to leave before another entry can count.
    leave(girl);
    enter(girl, 10);
    EXPECT_TRUE(clown.activeSelf());
    EXPECT_FALSE(live(second));
}

struct GirlChase : Volumes {
    GerlAI* girl = nullptr;
    TriggerStartMonstr* trigger = nullptr;

    GirlChase() {
        {
            Engine::Construction build(engine);
            SceneObject& o = thing("GirlMonster");
            o.addComponent<AudioSource>();
            girl = &o.addComponent<GerlAI>();
            girl->PlayerTransform = player->ref();
            girl->distToPoint = 1;
            girl->ChaseTimeOut = 5;
            // The clip serves as a counter: the number of times it was played tells how often she
            // has changed state, including a restart into the state she was already in.
            girl->clipId = &scream; // her voice at every change of state
        }
        trigger = &volume<TriggerStartMonstr>();
        trigger->_Gerl = girl;
        trigger->GerlMonstr = true;
        // Lets her start run, so that each test begins with her waiting and her voice played once.
        step();
    }
};

TEST_F(GirlChase, EachEntryRestartsTheChaseAndTheVolumeRunsOnlyOne) {
    EXPECT_EQ(played("scream"), 1); // waiting at the start
    enter(*player);
    EXPECT_EQ(girl->stateValue(), 2);
    EXPECT_EQ(played("scream"), 2);
    // The running sequences are counted a frame after the entry, when the one that was replaced
    // has ended.
    step();
    EXPECT_EQ(engine.sequences().runningCount(), 1u) << "her wait at the start ended; the chase runs";

    leave(*player);
    step(5);
    enter(*player);
    // One play at the start, one for the first entry and one for this: had the running chase
    // merely gone on, the count would still be 2.
    EXPECT_EQ(played("scream"), 3) << "the chase started afresh";
    step();
    EXPECT_EQ(engine.sequences().runningCount(), 1u) << "and replaced the one that ran";
    EXPECT_TRUE(girl->PlayerDetective);

    // The chase is the volume's: switching the volume off ends it.
    lastVolume->setActive(false);
    step();
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST_F(GirlChase, WithoutGerlMonstrTheGirlIsLeftAlone) {
    // With the flag off the reference alone must not be enough, so she keeps both her state and
    // her ignorance of the player.
    trigger->GerlMonstr = false;
    enter(*player);
    EXPECT_FALSE(girl->PlayerDetective);
    EXPECT_EQ(girl->stateValue(), GerlAI::kIdleStart);
}

TEST_F(GirlChase, AGirlSwitchedOffIsToldButDoesNotChase) {
    // Her fields can still be written while her object is inactive, but no sequence may start.
    // That is why PlayerDetective turns true while GerlChase stays false.
    girl->object().setActive(false);
    enter(*player);
    EXPECT_TRUE(girl->PlayerDetective);
    EXPECT_FALSE(GerlAI::GerlChase);
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST_F(Volumes, OnTheLadderTheMonsterNoticesThePlayerOnlyWhileHeIsThereToo) {
    SceneObject& brain = thing("MonsterBrain", false); // its own behaviour is not under test
    MonstrAI& monster = brain.addComponent<MonstrAI>();
    auto& ladder = volume<TriggerLestnicaBag>();
    ladder._MonstrAI = monster;
    // The local variable hides the helper of the same name, hence the `this->`.
    SceneObject& body = this->body("Monster", "EnemyM");

    // Set by hand, so that the next frame shows the ladder clearing it: the monster is on it and
    // the player is not.
    monster.PlayerDetective = true; // seen from across the ladder
    enter(body);
    step();
    EXPECT_FALSE(monster.PlayerDetective);

    // With both on the ladder the notice is given by the volume itself, as nothing else in the
    // test sets it at this point.
    enter(*player);
    EXPECT_TRUE(ladder.Lestnica2);
    step();
    EXPECT_TRUE(monster.PlayerDetective);

    leave(*player);
    EXPECT_FALSE(ladder.Lestnica2);
    EXPECT_FALSE(monster.PlayerDetective);
    // The monster is still on the ladder, so a further frame shows that its staying there does not
    // bring the notice back.
    step();
    EXPECT_FALSE(monster.PlayerDetective);
}

TEST_F(Volumes, OnTheLadderAnyOtherBodyClearsTheMonstersNoticeOnlyWhileThePlayerIsAway) {
    SceneObject& brain = thing("MonsterBrain", false);
    MonstrAI& monster = brain.addComponent<MonstrAI>();
    auto& ladder = volume<TriggerLestnicaBag>();
    ladder._MonstrAI = monster;
    SceneObject& crate = ball("Crate");

    enter(crate);
    // Set after the crate has entered, so that it is the crate's staying inside that clears it,
    // not its entry.
    monster.PlayerDetective = true;
    step();
    EXPECT_FALSE(monster.PlayerDetective);

    enter(*player);
    // The crate is still inside, but the player's presence now holds off the clearing, for several
    // frames and not just the first.
    monster.PlayerDetective = true;
    step(3);
    EXPECT_TRUE(monster.PlayerDetective);
}

TEST_F(Volumes, TheKeyboardDoorOpensWithFWhileThePlayerStandsAtIt) {
    SceneObject& hint = thing("Hint", false);
    Animator& door = controller("KeyDoor");
    auto& v = volume<OpenDoor>();
    v._anim = door;
    v.OpenPanel = hint;
    Input& input = engine.input();
    // One frame with the key down and one with it up, so that every call is a fresh press and no
    // key is left held for the next check.
    auto press = [&] {
        input.setKey(Key::F, true);
        step();
        input.setKey(Key::F, false);
        step();
    };

    press(); // outside: nothing
    EXPECT_FALSE(door.getBool("open"));

    enter(*player);
    EXPECT_TRUE(hint.activeSelf());
    press();
    EXPECT_TRUE(door.getBool("open"));
    EXPECT_FALSE(hint.activeSelf());

    // Leaving shuts the door and forgets that the player was there, so that F pressed elsewhere
    // does nothing.
    leave(*player);
    EXPECT_FALSE(door.getBool("open"));
    EXPECT_FALSE(v._isInsideTrigger);

    // Back again: the hint again, and the door stays shut until F.
    enter(*player);
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_FALSE(door.getBool("open"));
    step(3);
    EXPECT_FALSE(door.getBool("open"));
}

TEST_F(Volumes, TheMapMarkerFollowsTheLastMapVolumeWalkedInto) {
    volume<TriggerMap>("Square", 0).num = 1;
    volume<TriggerMap>("Church", 10).num = 2;
    // The walk ends at the first volume again, which shows that the last one entered counts and
    // not the one with the highest number.
    const std::pair<float, int> walk[] = {{0.0f, 1}, {10.0f, 2}, {0.0f, 1}};
    for (auto [x, marker] : walk) {
        enter(*player, x);
        EXPECT_EQ(MapGPS::GPS_num, marker);
        EXPECT_EQ(TriggerMap::Savenum, marker);
        leave(*player);
    }
    // The marker is static and would carry over into the next test. The check that follows proves
    // that the reset covers it.
    resetAllStatics();
    EXPECT_EQ(TriggerMap::Savenum, 0);
}

TEST_F(Volumes, TheWolfIsCuedByAnyBodyOnEveryEntry) {
    CreatureProbe& wolf = creature("Woolf");
    volume<TriggerWoolf>()._woolf = &wolf;
    SceneObject& stone = ball("Stone");

    enter(stone);
    EXPECT_TRUE(wolf.pointGo);
    // Cleared by hand, since otherwise the second entry could not be told from the first.
    wolf.pointGo = false;
    leave(stone);
    enter(*player);
    EXPECT_TRUE(wolf.pointGo);
    EXPECT_TRUE(live(lastVolume));
}

// Every member, as content may leave it: nothing referenced, every switch on. Walked into by the
// player and by bodies of every tag a member waits for, none of them may do more than skip.
TEST(TriggerVolumesUnset, EveryMemberWithNothingReferencedSkipsItsStepsQuietly) {
    for (const char* type :
         {"setActiveOnEnter", "setParentOnEnter", "toggleFloorLights", "trigerAnimator", "triggerActiveObject",
          "triggerBloodDog", "triggerClown1", "TriggerActiveAnimation", "TriggerAnimationTrue",
          "TriggerAnimatorActive", "TriggerAudioEven", "TriggerBashka", "TriggerDog1", "TriggerDogDead",
          "TriggerGerl", "TriggerLestnicaBag", "TriggerMap", "TriggerOneObjectActive", "TriggerScrimmer",
          "TriggerScriptActive", "TriggerStartMonstr", "TriggerVoron", "TriggerWoolf", "TriggerZombieHospital",
          "Triggerbutcher", "OpenDoor"}) {
        SCOPED_TRACE(type);
        // A new level for each type, so that no volume or body of one pass can affect the next.
        VolumeLevel l;
        std::vector<std::string> complaints;
        // Keeps warnings and anything more severe; lower levels are let through unrecorded.
        const LogSink previous = setLogSink([&](LogLevel level, std::string_view text) {
            if (level >= LogLevel::Warning) complaints.emplace_back(text);
        });
        const TypeInfo* info = reflection::find(type);
        ASSERT_NE(info, nullptr);
        // Put together by hand because the type is known only by its name at run time, which rules
        // out the volume helper and its template argument. The box of 2 m centred at height 1
        // reaches from the ground to 2 m.
        SceneObject& o = l.engine.scene().createObject("Volume");
        o.transform().setPosition({0, 1, 0});
        auto& box = o.addComponent<BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        Component* volume = o.addComponent(*info);
        // Turning on every boolean opens the branches that a switch would otherwise skip, so their
        // steps run too and meet the missing references.
        for (const FieldInfo& f : info->fields)
            if (f.type->kind == ValueKind::Bool) f.set(*volume, Value(true));
        SceneObject& monster = l.body("Monster", "EnemyM");
        SceneObject& girl = l.body("Girl", "EnemyG");
        l.step();
        l.enter(*l.player);
        l.enter(monster);
        l.enter(girl);
        // Pressed while the player is inside, for the door that waits for F; the other types get
        // the same treatment.
        l.engine.input().setKey(Key::F, true);
        l.step(2);
        l.leave(*l.player);
        l.leave(monster);
        l.leave(girl);
        // The sink holds `complaints` by reference, so the former one is put back while that
        // vector still exists.
        setLogSink(previous);
        // The message is built only when the check fails, so front() is never called on an empty
        // list.
        EXPECT_TRUE(complaints.empty()) << complaints.front();
    }
}

} // namespace
} // namespace gloam::test
