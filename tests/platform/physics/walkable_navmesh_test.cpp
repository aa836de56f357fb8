// The navmesh baked from walkable colliders: now, for a scene built in code, and while a scene
// loads from content.

#include <gtest/gtest.h>

#include "component_scene.h"
#include "platform/app/scene_manager.h"
#include "platform/content/content.h"
#include "platform/core/scene.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_scenes.h"
#include "platform/navigation/navigation.h"

namespace gloam::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const Vec3 kStart{-4, 0, 0}, kGoal{4, 0, 0};

// Walks the agent's object to the goal; false if it took too long or went through the wall.
void expectWalkAroundTheWall(Engine& engine, SceneObject& guard) {
    auto* agent = guard.getComponent<NavMeshAgent>();
    ASSERT_TRUE(agent);
    ASSERT_TRUE(agent->setDestination(kGoal));
    float t = 0;
    Vec3 last = guard.transform().position();
    while (Vec3::distance(guard.transform().position(), kGoal) > 0.1f && t < 20) {
        engine.step(kFrame);
        t += kFrame;
        const Vec3 now = guard.transform().position();
        ASSERT_FALSE(nav::crossesWall(last, now)) << "at " << t << " s";
        last = now;
    }
    EXPECT_LT(t, 20.0f);
}

TEST(WalkableNavMesh, BakedFromCollidersNowLetsAnAgentWalkAroundAWall) {
    ComponentScene s;
    s.floor("Floor", 20);
    BoxCollider& wall = s.box("Wall", nav::kWallCenter, nav::kWallHalf * 2);
    wall.walkable = true;
    // Neither a trigger nor a moving body nor a collider left unmarked is part of the mesh.
    BoxCollider& mist = s.trigger("Mist", {-4, 1, 0}, {2, 2, 2});
    mist.walkable = true;
    s.box("Crate", {4, 0.5f, 6}, {1, 1, 1}).object().addComponent<Rigidbody>();
    s.box("Rock", {-4, 0.5f, -6}, {1, 1, 1});
    ASSERT_TRUE(s.physics().bakeNavMesh());
    const NavMesh* mesh = s.engine.navigation().mesh();
    ASSERT_TRUE(mesh);
    // On the floor under the mist; not on top of the unmarked rock.
    const auto underMist = mesh->nearestPoint({-4, 0, 0}, {0.5f, 1, 0.5f});
    ASSERT_TRUE(underMist);
    EXPECT_NEAR(underMist->y, 0, 0.3f);
    const auto onRock = mesh->nearestPoint({-4, 1, -6}, {0.3f, 0.3f, 0.3f});
    EXPECT_FALSE(onRock);

    SceneObject& guard = s.object("Guard", kStart);
    guard.addComponent<NavMeshAgent>().speed = 4;
    expectWalkAroundTheWall(s.engine, guard);
}

TEST(WalkableNavMesh, AScenesWalkableCollidersAreBakedWhileItLoads) {
    ContentFiles files;
    files.put("assets.json",
              R"({"meshes": [{"name": "ground", "primitive": "plane", "size": [20, 0, 20]}]})");
    files.put("localization/strings.json", R"({"languages": ["en"], "terms": {}})");
    files.put("build.json", R"({"scenes": ["yard"]})");
    files.put("scenes/yard.json", R"({"objects": [
        {"name": "Ground", "components": [{"type": "MeshCollider", "mesh": "mesh:ground", "walkable": true}]},
        {"name": "Wall", "position": [0, 1, 0],
         "components": [{"type": "BoxCollider", "size": [0.5, 2, 10], "walkable": true}]},
        {"name": "Guard", "position": [-4, 0, 0], "components": [{"type": "NavMeshAgent", "speed": 4}]}
    ]})");
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "in the background" : "at once");
        Engine engine;
        ContentErrors errors;
        engine.setContent(Content::load(files, errors));
        ASSERT_TRUE(errors.empty()) << errors.list().front().toString();
        engine.scenes().setDeterministic(true);
        if (background) {
            const SceneLoadOperation op = engine.scenes().loadSceneAsync(0);
            for (int i = 0; i < 10 && !op.isDone(); ++i)
                engine.step(kFrame);
            ASSERT_TRUE(op.isDone() && !op.failed()) << op.error();
        } else {
            ASSERT_TRUE(engine.scenes().loadSceneNow(0));
        }
        ASSERT_TRUE(engine.navigation().mesh());
        SceneObject* guard = engine.scene().find("Guard");
        ASSERT_TRUE(guard);
        expectWalkAroundTheWall(engine, *guard);
        // The ground is a collider too.
        const auto hit = engine.physics().raycast({2, 5, 2}, {0, -1, 0});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), "Ground");
        EXPECT_NEAR(hit->point.y, 0, 1e-3f);
    }
}

} // namespace
} // namespace gloam::test
