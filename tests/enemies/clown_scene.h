#pragma once
// The monsters' test level with the aggressive clown: the clown on the floor with its agent and
// body controller, the player's look check on the player, and the level's chase music.

#include "chaser_scene.h"
#include "enemies/check_clown.h"
#include "enemies/cloun_agressive.h"

namespace gloam::test {

inline constexpr float kStanding = 2; // the clown's distToPoint

struct ClownScene : ChaserScene {
    // The player starts near the origin, where most tests put the clown: a clown that wakes
    // four times its distance from the player gives up at once.
    ClownScene() { player->transform().setPosition({0, 0, 3}); }

    // The clown at `position`, its fields filled before it wakes; `active` false leaves it waiting
    // to be placed, as a level holds it.
    ClounAgressive& clown(Vec3 position, bool active = true) {
        Engine::Construction build(engine);
        SceneObject& o = engine.scene().createObject("ClownAgressive");
        o.setTag("Enemy");
        o.transform().setPosition(position);
        auto& agent = o.addComponent<NavMeshAgent>();
        agent.acceleration = 100;
        agent.angularSpeed = 720;
        auto& body = o.addComponent<Animator>();
        body.controller = bodyController();
        auto& c = o.addComponent<ClounAgressive>();
        c.PlayerTransform = player->ref();
        c._Animator = &body;
        c.MusiMonstr = music;
        c.distToPoint = kStanding;
        c.speedIdle = 0.5f;
        c.speedWalk = 1.5f;
        c.speedRun = 4;
        if (look) c._CheckClown = look;
        o.setActive(active);
        return c;
    }
    // The player's look check, enabled or not.
    CheckClown& lookCheck(bool enabled) {
        look = &player->addComponent<CheckClown>();
        look->setEnabled(enabled);
        return *look;
    }
    void playerAt(const ClounAgressive& c, float distance) {
        const Vec3 at = c.transform().position();
        player->transform().setPosition({at.x, at.y, at.z + distance});
    }
    static int num(const ClounAgressive& c) { return bodyOf(c).getInteger("num"); }
    static float speed(const ClounAgressive& c) { return agentOf(c).speed; }

    CheckClown* look = nullptr;
};

} // namespace gloam::test
