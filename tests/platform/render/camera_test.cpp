#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"

using namespace gloam;

namespace {

struct Cameras : testing::Test {
    Engine engine;
    Camera& camera(const char* name, const char* tag = "MainCamera") {
        SceneObject& o = engine.scene().createObject(name);
        o.setTag(tag);
        return o.addComponent<Camera>();
    }
};

TEST_F(Cameras, SwitchingOneCameraOffAndAnotherOnMakesTheSecondTheMainOne) {
    Scene& scene = engine.scene();
    Camera& player = camera("PlayerCamera");
    Camera& quest = camera("CameraQuest");
    quest.object().setActive(false);
    camera("Minimap", "Untagged").depth = 10; // not tagged: never the main camera
    EXPECT_EQ(Camera::main(scene), &player);

    player.object().setActive(false);
    quest.object().setActive(true);
    EXPECT_EQ(Camera::main(scene), &quest);

    // Both on at equal depth: the one enabled last; a higher depth wins over that.
    player.object().setActive(true);
    EXPECT_EQ(Camera::main(scene), &player);
    quest.depth = 1;
    EXPECT_EQ(Camera::main(scene), &quest);
    quest.setEnabled(false);
    EXPECT_EQ(Camera::main(scene), &player);
    player.object().setTag("Untagged");
    EXPECT_EQ(Camera::main(scene), nullptr);
}

TEST_F(Cameras, WorldToScreenAndScreenToRayAgree) {
    engine.render().setScreenSize(1280, 720);
    Camera& cam = camera("Camera");
    cam.fieldOfView = 50;
    cam.transform().setPosition({3, 1.7f, -4});
    cam.transform().setEulerAngles({15, 120, 5});
    const Transform& t = cam.transform();

    // What is straight ahead lands in the middle; right is right and up is up.
    const Vec3 ahead = cam.worldToScreenPoint(t.position() + t.forward() * 5);
    EXPECT_NEAR(ahead.x, 640, 1e-3);
    EXPECT_NEAR(ahead.y, 360, 1e-3);
    EXPECT_NEAR(ahead.z, 5, 1e-4);
    EXPECT_GT(cam.worldToScreenPoint(t.position() + t.forward() * 5 + t.right()).x, 640);
    EXPECT_GT(cam.worldToScreenPoint(t.position() + t.forward() * 5 + t.up()).y, 360);
    // Half the vertical field of view up from the axis is the top edge.
    const Vec3 top = t.position() + Quat::angleAxis(-25, t.right()) * t.forward() * 8;
    EXPECT_NEAR(cam.worldToScreenPoint(top).y, 720, 1e-2);

    // Points in front of the camera, some off the screen's edges, given in its own frame.
    const Vec3 inFront[] = {{0, 0, 2}, {1, -0.5f, 5}, {-3, 1, 10}, {0.2f, 2, 4}, {40, -2, 30}};
    for (Vec3 local : inFront) {
        const Vec3 p = t.transformPoint(local);
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        const Vec3 s = cam.worldToScreenPoint(p);
        ASSERT_GT(s.z, cam.nearClipPlane);
        const Ray ray = cam.screenPointToRay({s.x, s.y});
        EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5);
        // The ray starts on the near plane and passes through the point.
        EXPECT_NEAR(Vec3::dot(ray.origin - t.position(), t.forward()), cam.nearClipPlane, 1e-4);
        const Vec3 toPoint = p - ray.origin;
        const Vec3 off = toPoint - ray.direction * Vec3::dot(toPoint, ray.direction);
        EXPECT_LT(off.magnitude(), 1e-3f);
        const Vec3 back = cam.screenToWorldPoint(s);
        EXPECT_LT(Vec3::distance(back, p), 1e-3f);
    }
}

} // namespace
