/*
 * Provides the fixture that enemy tests build on: it sets up an engine and a level, assembles
 * monsters, moves time on and reads back what happened. The constructor must finish the clips,
 * controllers, player and patrol points first, because spawn wires all of them into each monster.
 * Tests then advance only through engine steps and look at states, the music parameter or the
 * audio log. The descriptions live in the fixture, and the components hold plain pointers to them.
 */
#pragma once
// A small level for the monsters: a 40 x 40 m floor with a navmesh, the player standing on it,
// a few patrol points, the level's chase music controller, and the clips, controllers and sounds
// a monster plays. Frames are 0.02 s, one physics step each.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/chaser.h"
#include "enemies/street_zombie.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/animation_desc.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/navigation.h"

namespace gloam::test {

inline constexpr float kFrame = 0.02f;

struct ChaserScene : testing::Test {
    Engine engine;
    // Deques, because adding at the end leaves earlier elements where they are; in a vector,
    // growth would break the pointers already handed to components and tests.
    std::deque<AnimationClipDesc> clips;
    std::deque<ControllerDesc> controllers;
    std::deque<AudioClipDesc> sounds;
    SceneObject* player = nullptr;
    Animator* music = nullptr;
    std::vector<SceneObject*> points;

    ChaserScene() {
        // Monsters keep flags such as their pulse in statics, which outlive an engine; clearing
        // them here and in the destructor keeps one test's chase out of the next.
        resetAllStatics();
        // Searches the deque at the time of the call, so a clip added later is found too; an
        // unknown name gives null.
        engine.animation().setClipLookup([this](std::string_view name) -> const AnimationClipDesc* {
            for (const AnimationClipDesc& c : clips)
                if (c.name == name) return &c;
            return nullptr;
        });
        NavGeometry floor;
        // The second vector is half the size: centred at -0.5 with half height 0.5, the floor's
        // top lies at y = 0.
        floor.addBox({0, -0.5f, 0}, {20, 0.5f, 20});
        NavBuildResult built = NavMesh::build(floor, {}, "monster test floor");
        // EXPECT rather than ASSERT, since ASSERT returns from the function in a way a constructor
        // does not allow.
        EXPECT_TRUE(built) << built.error;
        engine.navigation().setMesh(std::shared_ptr<const NavMesh>(std::move(built.mesh)));

        for (const char* name : {"Idle2", "RunKOLA", "Walk", "Run", "Attack", "Attack_2", "Idle", "Idle 1"}) {
            AnimationClipDesc& c = clips.emplace_back();
            c.name = name;
            c.length = 1;
            c.loop = true;
        }
        ControllerDesc& chaseMusic = controllers.emplace_back();
        chaseMusic.name = "chase_music";
        // The tests read and write only this parameter, so one silent state is enough of a
        // controller.
        chaseMusic.parameters.push_back({"active", ParameterType::Bool, false});
        chaseMusic.states.push_back({"Silent", "", 1, {}, {}});
        chaseMusic.defaultState = "Silent";
        // Must stay the second controller added, as bodyController() picks it by index.
        ControllerDesc& body = controllers.emplace_back();
        body.name = "monster_body";
        body.parameters.push_back({"num", ParameterType::Int, 0});
        body.states.push_back({"Idle", "Idle", 1, {}, {}});
        body.defaultState = "Idle";

        player = &engine.scene().createObject("Player");
        player->setTag("Player");
        // About 21 m from the origin, so a monster spawned there is out of reach until a test
        // moves the player.
        player->transform().setPosition({15, 0, 15});
        SceneObject& musicObject = engine.scene().createObject("ChaseMusic");
        musicObject.addComponent<Animator>().controller = &chaseMusic;
        music = musicObject.getComponent<Animator>();
        for (Vec3 p : {Vec3{6, 0, 0}, Vec3{-6, 0, 0}, Vec3{0, 0, 6}}) {
            SceneObject& point = engine.scene().createObject("Point");
            point.transform().setPosition(p);
            points.push_back(&point);
        }
    }
    ~ChaserScene() override { resetAllStatics(); }

    const AudioClipDesc* sound(std::string name) {
        // The pointer returned stays valid as more sounds are added, so tests can compare a
        // source's clip by address.
        AudioClipDesc& s = sounds.emplace_back();
        s.name = std::move(name);
        s.length = 2;
        return &s;
    }
    const ControllerDesc* bodyController() const { return &controllers[1]; }

    // A monster at `position` with an agent, its animation player and a sound source; `setup`
    // fills its fields before it wakes. The monster faces +z.
    template <class T> T& spawn(Vec3 position, const std::function<void(T&)>& setup = {}, const char* name = "Monster") {
        // Lives until the function returns, so the components, default fields and setup below are
        // all in place before the monster wakes.
        Engine::Construction build(engine);
        SceneObject& o = engine.scene().createObject(name);
        o.transform().setPosition(position);
        auto& agent = o.addComponent<NavMeshAgent>();
        agent.acceleration = 100;
        agent.angularSpeed = 720;
        auto& animation = o.addComponent<Animation>();
        for (const AnimationClipDesc& c : clips) animation.clips.push_back(&c);
        o.addComponent<Animator>().controller = bodyController();
        o.addComponent<AudioSource>();
        T& monster = o.addComponent<T>();
        // The street zombies are given their clips; the others find them.
        if constexpr (std::is_base_of_v<StreetZombie, T>) monster._animation = &animation;
        monster.PlayerTransform = player->ref();
        for (SceneObject* p : points) monster.pointPatrol.push_back(p->ref());
        monster.distToPoint = 1;
        monster.ChaseTimeOut = 2;
        // Runs last so that a test can override the defaults above, such as a ChaseTimeOut of 0.1
        // instead of 2, or an emptied patrol.
        if (setup) setup(monster);
        return monster;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    void runFor(double seconds) {
        // The small slack absorbs rounding: 100 steps of 0.02f add up to just under 2 s, which
        // would otherwise cost a 101st step.
        const double until = engine.time().time() + seconds - 1e-6;
        while (engine.time().time() < until) engine.step(kFrame);
    }
    // Frames until `done` holds (or -1 after `limit` seconds).
    int framesUntil(const std::function<bool()>& done, double limit = 20) {
        int n = 0;
        while (!done()) {
            // The condition is tested before each step, so 0 means it held already. A limit of 1
            // gives up after 51 steps, as 50 frames only equal the limit. Callers must check for
            // -1.
            if (n * kFrame > limit) return -1;
            engine.step(kFrame);
            ++n;
        }
        return n;
    }
    bool musicOn() const { return music->getBool("active"); }
    // Times the clip has been started so far.
    int played(std::string_view clip) {
        int n = 0;
        // Counts over the whole log and over every source, so two monsters playing the same clip
        // add up.
        for (const AudioLogEntry& e : engine.audio().nullDevice()->log())
            n += e.kind == AudioLogEntry::Kind::Play && e.clip == clip;
        return n;
    }
    void placePlayer(const Chaser& monster, float distanceAhead) {
        const Transform& t = monster.transform();
        // Places the player once, from where the monster stands and faces now: 0.5 ahead of a
        // fresh one at the origin is (0, 0, 0.5). It does not follow later moves.
        player->transform().setPosition(t.position() + t.forward() * distanceAhead);
    }
    // These three dereference without a check, so the object must carry the component, as anything
    // made by spawn does.
    static NavMeshAgent& agentOf(const Component& c) { return *c.getComponent<NavMeshAgent>(); }
    static Animator& bodyOf(const Component& c) { return *c.getComponent<Animator>(); }
    static Animation& clipsOf(const Component& c) { return *c.getComponent<Animation>(); }
};

} // namespace gloam::test
