// Twenty chasing monsters, all sensing the player, on the shared benchmark level (a 100 x 100 m
// floor and 500 boxes, navmesh baked from them): four of each kind, each with its agent, clips,
// sound, a 20 m sensing volume and an 11-ray sight fan. The player walks a circle among them.
//
//   PhysicsStep  one physics step: poses pushed, the world stepped, trigger callbacks (every
//                monster's sensing: 20 x 11 rays)
//   Frame        one 60 fps frame of the whole scene (physics on five frames in six, agents,
//                sequences, turning, animation, sound)
//
// Counters: the share of a 16.67 ms frame and heap allocations per iteration, after 300 frames of
// warm-up.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>

#include "alloc/allocation_count.h"
#include "enemies/gerl_ai.h"
#include "enemies/monstr_ai.h"
#include "enemies/swin.h"
#include "enemies/zaloopa.h"
#include "enemies/zombie_ai_town.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/animation_desc.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "workload_scene.h"

namespace gloam::bench {
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kChasers = 20;
constexpr int kWarmUpFrames = 300;
constexpr float kPlayerCircle = 6; // radius of the player's walk, metres
using Clock = std::chrono::steady_clock;

// Owns the engine together with the clips and controllers its components point to. The clip lookup
// also captures this, so a level must stay where it was built. The order is construct, start()
// once, then frame() or single physics steps.
struct ChaserLevel {
    Engine engine;
    // A deque, because appending does not move the elements already there and the monsters hold
    // pointers to them.
    std::deque<AnimationClipDesc> clips;
    ControllerDesc body;
    ControllerDesc music;
    SceneObject* player = nullptr;
    float walked = 0;

    ChaserLevel() {
        // Both benchmarks run in one process, so statics left by an earlier level would change the
        // work measured in the next.
        resetAllStatics();
        for (const char* name : {"Idle2", "RunKOLA", "Walk", "Run", "Attack", "Attack_2", "Idle", "Idle 1"}) {
            AnimationClipDesc& c = clips.emplace_back();
            c.name = name;
            c.length = 1;
            c.loop = true;
        }
        // Finds a clip by its exact name, spaces included; an unknown name gives null.
        engine.animation().setClipLookup([this](std::string_view name) -> const AnimationClipDesc* {
            for (const AnimationClipDesc& c : clips)
                if (c.name == name) return &c;
            return nullptr;
        });
        body.name = "monster_body";
        body.parameters.push_back({"num", ParameterType::Int, 0});
        body.states.push_back({"Idle", "Idle", 1, {}, {}});
        body.defaultState = "Idle";
        music.name = "chase_music";
        music.parameters.push_back({"active", ParameterType::Bool, false});
        music.states.push_back({"Silent", "", 1, {}, {}});
        music.defaultState = "Silent";
        // Last, because build() hands out the addresses of the clips and controllers and copies
        // the clip list as it stands.
        build();
    }
    ~ChaserLevel() { resetAllStatics(); }

    void build() {
        // Stays in scope until build() returns, so the whole level is created under it.
        Engine::Construction construction(engine);
        Scene& scene = engine.scene();
        auto box = [&](Vec3 center, Vec3 half) {
            SceneObject& o = scene.createObject("Box");
            o.transform().setPosition(center);
            auto& b = o.addComponent<BoxCollider>();
            // The workload gives half extents while the collider takes full ones. The size goes
            // into the collider and the transform's scale is left alone.
            b.size = half * 2;
            b.walkable = true;
        };
        box(kWorkloadFloorCenter, kWorkloadFloorHalf);
        // Boxes away from the player's walk, so that the monsters can reach him.
        for (const WorkloadBox& b : workloadBoxes())
            if (std::hypot(b.center.x, b.center.z) > 14) box(b.center, b.halfExtents);

        player = &scene.createObject("Player");
        player->setTag("Player");
        // The point of the circle where walked is 0, so the first frame moves on from here without
        // a jump.
        player->transform().setPosition({kPlayerCircle, 0, 0});
        auto& capsule = player->addComponent<CharacterController>();
        capsule.center = {0, 1, 0};

        SceneObject& musicObject = scene.createObject("ChaseMusic");
        Animator& musicController = musicObject.addComponent<Animator>();
        musicController.controller = &music;

        std::vector<ObjectRef> points;
        // Four patrol points a quarter turn apart, the first at (10, 0, 0); all the monsters get
        // the same list.
        for (int i = 0; i < 4; ++i) {
            SceneObject& p = scene.createObject("Point");
            const float a = static_cast<float>(i) * kPi / 2;
            p.transform().setPosition({10 * std::cos(a), 0, 10 * std::sin(a)});
            points.push_back(p.ref());
        }
        for (int i = 0; i < kChasers; ++i) {
            // 18 degrees apart on an 11 m ring, each facing the centre: monster 5 stands at (0, 0,
            // 11).
            const float a = static_cast<float>(i) * 2 * kPi / kChasers;
            SceneObject& o = scene.createObject("Monster");
            o.transform().setPosition({11 * std::cos(a), 0, 11 * std::sin(a)});
            o.transform().lookAlong(-o.transform().position());
            o.addComponent<NavMeshAgent>();
            auto& clipPlayer = o.addComponent<Animation>();
            for (const AnimationClipDesc& c : clips) clipPlayer.clips.push_back(&c);
            o.addComponent<Animator>().controller = &body;
            o.addComponent<AudioSource>();
            auto& sensing = o.addComponent<SphereCollider>();
            sensing.isTrigger = true;
            // From the starting ring the player is at most 11 + 6 = 17 m away, so he begins inside
            // every monster's volume.
            sensing.radius = 20;
            sensing.center = {0, 1, 0};
            Chaser* chaser = nullptr;
            // The remainder gives each of the five kinds four monsters and puts different kinds
            // side by side. Fields that exist only on a concrete type are set in its case or by
            // the casts below; the ones shared through Chaser are set once after the switch.
            switch (i % 5) {
            case 0: {
                auto& z = o.addComponent<Zaloopa>();
                z._animation = &clipPlayer;
                z.MusiMonstr = &musicController;
                z.speedWalk = 2, z.speedRun = 4;
                chaser = &z;
                break;
            }
            case 1: {
                auto& z = o.addComponent<ZombieAITown>();
                z._animation = &clipPlayer;
                z.MusiMonstr = &musicController;
                z.speedWalk = 2, z.speedRun = 4;
                chaser = &z;
                break;
            }
            case 2: chaser = &o.addComponent<MonstrAI>(); break;
            case 3: chaser = &o.addComponent<Swin>(); break;
            default: chaser = &o.addComponent<GerlAI>(); break;
            }
            chaser->PlayerTransform = player->ref();
            chaser->pointPatrol = points;
            chaser->PlayerDetective = true;
            chaser->distToPoint = 1.2f;
            chaser->ChaseTimeOut = 10;
            chaser->offset = {0, 1, 0};
            // These kinds kept only their Chaser pointer in the switch, so the cast recovers the
            // concrete type. The comma keeps both assignments under the condition.
            if (auto* s = dynamic_cast<Swin*>(chaser)) s->speed = 4, s->_animatorMusic = &musicController;
            if (auto* g = dynamic_cast<GerlAI*>(chaser)) g->speed = 3, g->_animatorMusic = &musicController;
            if (auto* m = dynamic_cast<MonstrAI*>(chaser)) m->_animatorMusic = &musicController;
        }
    }

    void start() {
        // Aborts instead of going on, since monsters without a navmesh would produce timings for a
        // different workload.
        if (!engine.physics().bakeNavMesh()) {
            std::fprintf(stderr, "the chasers' level has no navmesh\n");
            std::abort();
        }
        // The level takes one step before EvenChase is called on the MonstrAI monsters, and the
        // warm-up follows, so their chase is already part of it.
        engine.step(kFrame);
        for (MonstrAI* m : engine.scene().findObjectsOfType<MonstrAI>()) m->EvenChase();
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
    }

    // The player walks his circle at 2 m/s; then the frame runs.
    void frame() {
        // walked is an angle in radians: 2 m/s over 1/60 s on a 6 m radius adds about 0.0056 a
        // frame. A lap takes about 18.8 s, or 1131 frames, so the warm-up covers roughly a quarter
        // of one.
        walked += 2 * kFrame / kPlayerCircle;
        // Moved before the step, so the monsters react to this frame's position and not the last
        // one's.
        player->transform().setPosition({kPlayerCircle * std::cos(walked), 0, kPlayerCircle * std::sin(walked)});
        engine.step(kFrame);
    }

    // A check on the workload rather than a timing: the flag starts true on all 20, so a lower
    // count means some monsters had lost the player by the end of the run.
    int detecting() {
        int n = 0;
        for (Chaser* c : engine.scene().findObjectsOfType<Chaser>()) n += c->PlayerDetective ? 1 : 0;
        return n;
    }
};

void report(benchmark::State& state, double totalMs, std::uint64_t allocations, ChaserLevel& level) {
    const double n = static_cast<double>(state.iterations());
    // Mean time per iteration against a 60 fps frame: 1.667 ms reads as 10. PhysicsStep is
    // measured against the same frame, so the two results compare directly.
    state.counters["frame_share_%"] = 100.0 * totalMs / n / kFrameMs;
    state.counters["allocs_per_iter"] = static_cast<double>(allocations) / n;
    state.counters["detecting"] = level.detecting();
}

void PhysicsStep(benchmark::State& state) {
    ChaserLevel level;
    level.start();
    double totalMs = 0;
    const std::uint64_t allocsBefore = allocationCount();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // Only physics advances here. The player and the rest of the frame stand still, so the
        // sensing is repeated on the state the warm-up left.
        level.engine.physics().fixedStep();
        totalMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    // The difference is taken before report() runs, so what the counters and detecting() allocate
    // is not included.
    report(state, totalMs, allocationCount() - allocsBefore, level);
}

void Frame(benchmark::State& state) {
    ChaserLevel level;
    level.start();
    double totalMs = 0;
    const std::uint64_t allocsBefore = allocationCount();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // The timed part includes placing the player as well as the engine's step.
        level.frame();
        totalMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    report(state, totalMs, allocationCount() - allocsBefore, level);
}

// A fixed count keeps the workload the same from run to run, where an automatic one would stop at
// different points of the chase. For Frame, 3000 iterations are 50 s of play, about 2.7 laps.
BENCHMARK(PhysicsStep)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(Frame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace
} // namespace gloam::bench
