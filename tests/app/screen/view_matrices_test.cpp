/*
 * Checks the matrices of mat4.h against the engine's own camera and against values worked out by
 * hand. World points pass through view and projection to clip space, then to pixels, and must
 * agree with worldToScreenPoint. The later tests need no engine: they probe the projection's depth
 * range, then an object's matrix and the normals that go with it.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "screen/mat4.h"

using namespace gloam;
using namespace gloam::app;

namespace {

struct Pose3 {
    Vec3 position;
    Vec3 euler;
};

// The view matrix acts first and the projection second. The point has w = 1 so that the camera's
// position counts; the result is not yet divided by w.
ClipPoint worldToClip(const Camera& cam, Vec3 world) {
    const Transform& t = cam.transform();
    const Mat4 vp = perspectiveMatrix(cam.fieldOfView, cam.aspect(), cam.nearClipPlane, cam.farClipPlane) *
                    viewMatrix(t.position(), t.rotation());
    return vp * ClipPoint{world.x, world.y, world.z, 1};
}

TEST(ViewMatrices, WorldToClipLandsWhereTheCameraSaysOnScreenWithoutMirroring) {
    Engine engine;
    engine.render().setScreenSize(1280, 720);
    SceneObject& o = engine.scene().createObject("Camera");
    Camera& cam = o.addComponent<Camera>();
    cam.fieldOfView = 55;
    cam.nearClipPlane = 0.3f;
    cam.farClipPlane = 200;

    const Pose3 poses[] = {{{0, 0, 0}, {0, 0, 0}}, {{3, 1.7f, -4}, {15, 120, 5}}, {{-10, 2, 8}, {-30, 250, 0}}};
    // Depths run from 4 to 150, inside the clip range of 0.3 to 200, so the strict bounds on
    // screen.z below must hold.
    const Vec3 inFront[] = {{0, 0, 5}, {1, -0.5f, 5}, {-3, 1, 10}, {0.2f, 2, 4}, {4, -2, 30}, {0, 0, 150}};
    for (const Pose3& pose : poses) {
        o.transform().setPosition(pose.position);
        o.transform().setEulerAngles(pose.euler);
        const Transform& t = o.transform();
        for (Vec3 local : inFront) {
            SCOPED_TRACE(testing::Message() << "camera at " << pose.position.x << "," << pose.position.y << ","
                                            << pose.position.z << " point " << local.x << "," << local.y << ","
                                            << local.z);
            const Vec3 world = t.transformPoint(local);
            const ClipPoint clip = worldToClip(cam, world);
            EXPECT_NEAR(clip.w, local.z, 1e-3f); // w is the distance ahead
            const Vec3 screen = clipToScreen(clip, engine.render().screenSize());
            const Vec3 expected = cam.worldToScreenPoint(world);
            EXPECT_NEAR(screen.x, expected.x, 0.05f);
            EXPECT_NEAR(screen.y, expected.y, 0.05f);
            EXPECT_GT(screen.z, -1);
            EXPECT_LT(screen.z, 1);
        }
        // The camera's right is the screen's right and its up the screen's up.
        const Vec3 ahead = t.position() + t.forward() * 5;
        const Vec3 centre = clipToScreen(worldToClip(cam, ahead), engine.render().screenSize());
        EXPECT_NEAR(centre.x, 640, 0.05f);
        EXPECT_NEAR(centre.y, 360, 0.05f);
        // One unit aside at depth 5 must move the point more than 60 pixels from the centre. A
        // mirrored axis would move it below 640 or 360 and fail.
        EXPECT_GT(clipToScreen(worldToClip(cam, ahead + t.right()), engine.render().screenSize()).x, 700);
        EXPECT_GT(clipToScreen(worldToClip(cam, ahead + t.up()), engine.render().screenSize()).y, 420);
    }
}

TEST(ViewMatrices, DepthRunsFromMinusOneAtTheNearPlaneToOneAtTheFarPlane) {
    const Mat4 p = perspectiveMatrix(60, 16.0f / 9.0f, 0.5f, 80);
    // The range from -1 to 1 holds only after the division by w, so it is done here.
    auto depth = [&](float z) {
        const ClipPoint c = p * ClipPoint{0, 0, z, 1};
        return c.z / c.w;
    };
    EXPECT_NEAR(depth(0.5f), -1, 1e-5f);
    EXPECT_NEAR(depth(80), 1, 1e-4f);
    EXPECT_LT(depth(2), depth(3)); // nearer is smaller, as the depth test wants
    EXPECT_LT((p * ClipPoint{0, 0, -2, 1}).w, 0); // behind the camera: clipped away
}

TEST(ViewMatrices, ObjectMatricesScaleRotateAndMoveAndTheirNormalsStayPerpendicular) {
    const Quat r = Quat::euler(0, 90, 0); // yaw +90 faces +x
    // Scale comes first, then rotation, then the move: (0, 0, 0.5) becomes (0, 0, 2), turns to (2,
    // 0, 0) and lands at (3, 2, 3).
    const Mat4 m = trsMatrix({1, 2, 3}, r, {2, 1, 4});
    // The unit box's front face (z = 0.5) ends up 2 units along +x, its right side (x = 0.5) along -z.
    const Vec3 front = m.transformPoint({0, 0, 0.5f});
    EXPECT_NEAR(front.x, 3, 1e-5f);
    EXPECT_NEAR(front.z, 3, 1e-5f);
    const Vec3 right = m.transformPoint({0.5f, 0, 0});
    EXPECT_NEAR(right.x, 1, 1e-5f);
    EXPECT_NEAR(right.z, 2, 1e-5f);

    // A sloped face of a stretched box: its turned normal is still perpendicular to the face.
    const Mat4 s = trsMatrix({}, Quat::euler(10, 20, 30), {3, 1, 0.5f});
    // Normals need their own matrix: (1, 1, 0) is perpendicular to (1, -1, 0), but stretched by 3
    // along x they become (3, 1) and (3, -1), whose dot product is 8.
    const auto n = normalMatrix(s);
    const Vec3 localNormal = Vec3{1, 1, 0}.normalized();
    // The nine values are stored column by column, so n[0], n[3] and n[6] form the first row.
    const Vec3 worldNormal{n[0] * localNormal.x + n[3] * localNormal.y + n[6] * localNormal.z,
                           n[1] * localNormal.x + n[4] * localNormal.y + n[7] * localNormal.z,
                           n[2] * localNormal.x + n[5] * localNormal.y + n[8] * localNormal.z};
    const Vec3 alongFace = s.transformDirection({1, -1, 0});
    const Vec3 acrossFace = s.transformDirection({0, 0, 1});
    EXPECT_NEAR(Vec3::dot(worldNormal, alongFace), 0, 1e-4f);
    EXPECT_NEAR(Vec3::dot(worldNormal, acrossFace), 0, 1e-4f);
}

} // namespace
