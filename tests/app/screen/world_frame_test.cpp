/*
 * Checks how a scene is turned into the flat lists a frame is drawn from: solid items, see-through
 * items, lights, background and fog. The fixture owns an engine with one main camera at the
 * origin, and its helpers add renderers and lights to it. A test sets up its objects, calls
 * build() and then reads the shared frame, which a second build() fills anew.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_service.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "screen/world_frame.h"

using namespace gloam;
using namespace gloam::app;

namespace {

// Stands for any component that names a mesh (a mesh filter, a mesh collider).
class MeshHolderProbe : public Component {
public:
    const MeshDesc* mesh = nullptr;
};
// Runs during static initialization, before the tests. The builder cannot name this private type,
// so the registered field is its way to the mesh.
const bool registered = reflect<MeshHolderProbe>(
    "MeshHolderProbe", [](TypeBuilder<MeshHolderProbe>& t) { t.field("mesh", &MeshHolderProbe::mesh); });

void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// The camera keeps its default pose, so an object's z in these tests is also its distance ahead.
struct World : testing::Test {
    Engine engine;
    WorldFrame frame;
    Camera* camera = nullptr;

    World() {
        engine.render().setScreenSize(1280, 720);
        SceneObject& c = engine.scene().createObject("Camera");
        c.setTag("MainCamera");
        camera = &c.addComponent<Camera>();
        // Alpha is 0 on purpose: the first test expects the frame's background to come out with
        // alpha 1.
        camera->backgroundColor = {0.1f, 0.2f, 0.3f, 0};
    }
    Renderer& thing(const char* name, Vec3 position, Vec3 scale = Vec3::one(), Vec3 euler = {}) {
        SceneObject& o = engine.scene().createObject(name);
        o.transform().setPosition(position);
        o.transform().setLocalScale(scale);
        o.transform().setEulerAngles(euler);
        return o.addComponent<Renderer>();
    }
    Light& light(const char* name, LightType type, Vec3 position, float range = 10) {
        SceneObject& o = engine.scene().createObject(name);
        o.transform().setPosition(position);
        Light& l = o.addComponent<Light>();
        l.lightType = type;
        l.range = range;
        return l;
    }
    void build() { buildWorldFrame(engine, frame); }
};

TEST_F(World, ObjectsWithARendererAreBoxesOfTheirScaleInTheirMaterialsColour) {
    const MaterialDesc rust{"rust", {0.5f, 0.2f, 0.1f, 1}, std::nullopt, ""};
    Renderer& crate = thing("Crate", {2, 0.5f, 5}, {2, 1, 3}, {0, 90, 0});
    crate.material = &rust;
    crate.color = {0, 1, 0, 1}; // the material's colour wins
    Renderer& plain = thing("Plain", {0, 0, 8});
    plain.color = {0, 0, 1, 1};
    // Three objects must leave no item: one inactive, one with its renderer disabled and one
    // without a renderer. That leaves the crate and the plain box.
    thing("Hidden", {0, 0, 3}).object().setActive(false);
    thing("Off", {0, 0, 3}).setEnabled(false);
    engine.scene().createObject("NoRenderer");
    build();

    ASSERT_TRUE(frame.hasCamera);
    EXPECT_EQ(frame.background, (Color{0.1f, 0.2f, 0.3f, 1}));
    ASSERT_EQ(frame.solid.size(), 2u);
    const WorldItem& box = frame.solid[0];
    EXPECT_EQ(box.primitive, Primitive::Box);
    EXPECT_EQ(box.color, rust.color);
    // The unit box's front (+z) face is 1.5 along the crate's forward, which faces +x.
    expectNear(box.model.transformPoint({0, 0, 0.5f}), {3.5f, 0.5f, 5}, "front");
    // The corner scales to (1, 0.5, 0), the yaw of 90 turns it to (0, 0.5, -1), and the position
    // (2, 0.5, 5) brings it to (2, 1, 4).
    expectNear(box.model.transformPoint({0.5f, 0.5f, 0}), {2, 1, 4}, "top right");
    EXPECT_EQ(frame.solid[1].color, plain.color);
    EXPECT_TRUE(frame.transparent.empty());

    // The same frame is built again without a camera, so the two boxes of the first build must be
    // gone, not left over.
    camera->object().setActive(false);
    build();
    EXPECT_FALSE(frame.hasCamera);
    EXPECT_TRUE(frame.solid.empty());
}

TEST_F(World, SeeThroughQueuesAreDrawnAfterTheSolidOnesFarthestFirst) {
    const MaterialDesc blood{"blood", {0.5f, 0, 0, 0.8f}, 3000, ""};
    thing("Near", {0, 0, 2}).material = &blood;
    thing("Far", {0, 0, 20}).material = &blood;
    // This one has no material, so its queue comes from the renderer. By distance alone it would
    // sit between the other two; queue 2600 puts it before both.
    thing("Middle", {0, 0, 9}).renderQueue = 2600;
    // With its queue left at the default the wall counts as solid, although it is the farthest
    // object.
    thing("Wall", {0, 0, 30});
    build();
    ASSERT_EQ(frame.solid.size(), 1u);
    ASSERT_EQ(frame.transparent.size(), 3u);
    // Lower queues first; within a queue, far to near.
    EXPECT_NEAR(frame.transparent[0].model.transformPoint({}).z, 9, 1e-5f);
    EXPECT_NEAR(frame.transparent[1].model.transformPoint({}).z, 20, 1e-5f);
    EXPECT_NEAR(frame.transparent[2].model.transformPoint({}).z, 2, 1e-5f);
    EXPECT_EQ(frame.transparent[1].queue, 3000);
}

TEST_F(World, AMeshNamedByAComponentGivesTheShapeAndARoundShapeStaysRound) {
    const MeshDesc ball{"ball", MeshShape::Sphere, {0.6f, 0.6f, 0.6f}, {}, {}, ""};
    const MeshDesc pill{"pill", MeshShape::Capsule, {1, 3, 1}, {}, {}, ""};
    const MeshDesc ramp{"ramp", MeshShape::Triangles, {}, {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}}, {{0, 2, 1}}, ""};
    // The mesh goes on a separate component beside the renderer, so the shape has to be found
    // through the object's other components.
    auto withMesh = [&](const char* name, const MeshDesc& mesh, Vec3 position, Vec3 scale) {
        Renderer& r = thing(name, position, scale);
        r.object().addComponent<MeshHolderProbe>().mesh = &mesh;
    };
    withMesh("Ball", ball, {0, 1, 4}, {2, 2, 2});
    withMesh("Pill", pill, {3, 0, 4}, {1, 1, 1});
    withMesh("Ramp", ramp, {-3, 0, 4}, {1, 1, 1});
    build();

    ASSERT_EQ(frame.solid.size(), 5u); // a sphere, a capsule of three parts, the triangles
    EXPECT_EQ(frame.solid[0].primitive, Primitive::Sphere);
    // Mesh size and object scale multiply: 0.6 times 2 is 1.2 across, so the side is 0.6 from the
    // centre.
    expectNear(frame.solid[0].model.transformPoint({0.5f, 0, 0}), {0.6f, 1, 4}, "ball's side");

    // A capsule 1 wide and 3 tall: a cylinder 2 tall with a ball at each end.
    EXPECT_EQ(frame.solid[1].primitive, Primitive::Cylinder);
    expectNear(frame.solid[1].model.transformPoint({0, 0.5f, 0}), {3, 1, 4}, "body's top");
    EXPECT_EQ(frame.solid[2].primitive, Primitive::Sphere);
    EXPECT_EQ(frame.solid[3].primitive, Primitive::Sphere);
    // The caps are centred at the cylinder's ends, y = 1 and y = -1, with radius 0.5, so the pill
    // reaches 1.5 both ways.
    expectNear(frame.solid[2].model.transformPoint({0, 0.5f, 0}), {3, 1.5f, 4}, "top cap");
    expectNear(frame.solid[3].model.transformPoint({0, -0.5f, 0}), {3, -1.5f, 4}, "bottom cap");

    EXPECT_EQ(frame.solid[4].primitive, Primitive::Triangles);
    // The item points at the caller's mesh and holds no copy, so the mesh must outlive the use of
    // the frame.
    EXPECT_EQ(frame.solid[4].mesh, &ramp);
}

TEST_F(World, TheSunComesFirstThenTheNearestLampsUpToTheShadersLimit) {
    // Ten lamps at z = 5, 15 and so on up to 95, added before the sun and the spot, so creation
    // order cannot pass for the expected order.
    for (int i = 0; i < 10; ++i) light("Lamp", LightType::Point, {0, 0, 5.0f + static_cast<float>(i) * 10});
    // At 100 units the sun is farther than the lamps, so only its type can put it first.
    Light& sun = light("Sun", LightType::Directional, {0, 100, 0});
    sun.object().transform().setEulerAngles({90, 0, 0});
    sun.color = {1, 0.5f, 0.25f, 1};
    sun.intensity = 2;
    // If disabled lights were counted, this one at z = 1 would take index 2, where the lamp at z =
    // 5 is expected.
    light("Off", LightType::Point, {0, 0, 1}).setEnabled(false);
    Light& spot = light("Spot", LightType::Spot, {0, 0, 0.5f});
    spot.spotAngle = 60;
    engine.renderSettings().fog = true;
    engine.renderSettings().fogDensity = 0.2f;
    build();

    ASSERT_EQ(frame.lights.size(), WorldFrame::kMaxLights);
    EXPECT_EQ(frame.lights[0].type, LightType::Directional);
    // Intensity 2 is multiplied into red, green and blue, while alpha stays 1.
    EXPECT_EQ(frame.lights[0].color, (Color{2, 1, 0.5f, 1}));
    expectNear(frame.lights[0].direction, {0, -1, 0}, "the sun shines down");
    EXPECT_EQ(frame.lights[1].type, LightType::Spot);
    // spotAngle is the full cone, so 60 degrees gives the cosine of 30.
    EXPECT_NEAR(frame.lights[1].cosHalfAngle, std::cos(30 * kDeg2Rad), 1e-5f);
    for (std::size_t i = 2; i < frame.lights.size(); ++i)
        EXPECT_NEAR(frame.lights[i].position.z, 5.0f + static_cast<float>(i - 2) * 10, 1e-5f);
    EXPECT_TRUE(frame.atmosphere.fog);
    EXPECT_EQ(frame.atmosphere.fogDensity, 0.2f);
}

} // namespace
