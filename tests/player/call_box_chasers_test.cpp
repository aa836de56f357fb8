// The call box on a floor with a navmesh, where the monsters really walk: once the player is let
// into the house, the pig that was chasing him walks its rounds instead of following him.

#include "enemies/chaser_scene.h"

#include "enemies/swin.h"
#include "player/button_call.h"
#include "puzzles/get_karusel.h"
#include "world/instruktion.h"

namespace gloam::test {
namespace {

struct CallBoxChasers : ChaserScene {};

TEST_F(CallBoxChasers, TheChasingPigGoesBackToItsPatrolPointsOnceThePlayerIsInside) {
    Get_Karusel::electrisity = true;
    Swin& pig = spawn<Swin>({0, 0, -10}, [this](Swin& s) { s._animatorMusic = music; }, "Swin");
    ButtonCall* call = nullptr;
    {
        Engine::Construction build(engine);
        SceneObject& reg = engine.scene().createObject("INSTRUCTION");
        reg.setTag("INSTRUKTION");
        auto& inst = reg.addComponent<Instruktion>();
        inst.Player = player->ref();
        inst.Swin = pig.object().ref();
        call = &engine.scene().createObject("CallBox").addComponent<ButtonCall>();
    }
    frames(1);
    pig.PlayerDetective = true;
    pig.EvenChase();
    frames(10);
    ASSERT_LT(Vec3::distance(agentOf(pig).destination(), player->transform().position()), 0.01f); // on the navmesh's surface

    call->Getin();
    EXPECT_FALSE(pig.PlayerDetective);
    frames(25);
    const Vec3 heading = agentOf(pig).destination();
    bool toAPoint = false;
    for (SceneObject* p : points) toAPoint |= Vec3::distance(heading, p->transform().position()) < 0.01f;
    EXPECT_TRUE(toAPoint) << "the pig heads for (" << heading.x << ", " << heading.y << ", " << heading.z << ")";
    EXPECT_FALSE(musicOn());
}

} // namespace
} // namespace gloam::test
