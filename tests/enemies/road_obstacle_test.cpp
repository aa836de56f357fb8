// An obstacle on the night road: the car that runs into it stops the road and the obstacle is
// gone; anything else that touches it changes nothing.

#include <gtest/gtest.h>

#include "enemies/destroy_by_contact.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"

using namespace gloam;

namespace {

constexpr float kFrame = 0.02f;

// The road's moving part, by its registered name: the driving level's class when it is in the
// build, else a stand-in with the two speeds.
class RoadStandIn : public Component {
  public:
    float speed = 0;
    float plusSpeed = 0;
};
const TypeInfo& roadType() {
    if (!reflection::find("RoadMooving"))
        reflect<RoadStandIn>("RoadMooving", [](TypeBuilder<RoadStandIn>& t) {
            t.field("speed", &RoadStandIn::speed).field("plusSpeed", &RoadStandIn::plusSpeed);
        });
    return *reflection::find("RoadMooving");
}

struct RoadObstacle : ::testing::Test {
    Engine engine;
    Component* road = nullptr;
    ObjectRef obstacle;

    RoadObstacle() {
        resetAllStatics();
        road = engine.scene().createObject("Road").addComponent(roadType());
        set("speed", 20);
        set("plusSpeed", 0.5f);
        SceneObject& o = engine.scene().createObject("Barrier");
        o.transform().setPosition({0, 1, 10});
        o.addComponent<BoxCollider>().size = {2, 2, 1};
        o.addComponent<Destroy_By_Contact>();
        obstacle = o;
    }
    ~RoadObstacle() override { resetAllStatics(); }

    void set(const char* field, float value) { ASSERT_TRUE(reflection::set(*road, field, Value(value))); }
    float get(const char* field) const { return road->type()->field(field)->get(*road).toFloat(); }

    // Something driven at the barrier at 10 m/s, without gravity.
    Rigidbody& driveAtTheBarrier(const char* name, const char* tag) {
        SceneObject& o = engine.scene().createObject(name);
        o.setTag(tag);
        o.transform().setPosition({0, 1, 5});
        o.addComponent<BoxCollider>().size = {1.5f, 1, 2};
        auto& body = o.addComponent<Rigidbody>();
        body.useGravity = false;
        body.setVelocity({0, 0, 10});
        return body;
    }
    void runFor(double seconds) {
        const double until = engine.time().time() + seconds - 1e-6;
        while (engine.time().time() < until)
            engine.step(kFrame);
    }
};

// Where the road's segment is along the road (the road moves it back by plusSpeed each step).
float roadAt(const Component* road) {
    return road->object().transform().position().z;
}

TEST_F(RoadObstacle, TheCarRunningIntoItStopsTheRoadAndRemovesIt) {
    driveAtTheBarrier("Car", "Player");
    runFor(1);
    EXPECT_EQ(obstacle.get(), nullptr);
    EXPECT_EQ(get("plusSpeed"), 0);
    // The road stands still from then on: its segment stays put, and the speed it last gave
    // stays what it is.
    const float z = roadAt(road);
    const float speed = get("speed");
    runFor(0.5);
    EXPECT_EQ(roadAt(road), z);
    EXPECT_EQ(get("speed"), speed);
}

TEST_F(RoadObstacle, AnythingElseLeavesTheRoadAndTheObstacleAsTheyAre) {
    for (const char* tag : {"Untagged", "Enemy"}) {
        Rigidbody& thrown = driveAtTheBarrier("Crate", tag);
        runFor(1);
        EXPECT_LT(thrown.position().z, 9.5f) << tag << ": it did run into the barrier";
        EXPECT_NE(obstacle.get(), nullptr) << tag;
        EXPECT_EQ(get("plusSpeed"), 0.5f) << tag;
        const float z = roadAt(road);
        runFor(0.1);
        EXPECT_LT(roadAt(road), z) << tag << ": the road goes on";
        thrown.object().destroy();
        runFor(0.1);
    }
}

} // namespace
