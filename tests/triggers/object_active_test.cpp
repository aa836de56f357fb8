// The operations a level's animation events call to switch its objects, sounds, a door's
// controller and a board; they are reached by name, as the events reach them.

#include "platform/content/asset_catalogue.h"
#include "triggers/object_active.h"
#include "volume_level.h"

namespace gloam::test {
namespace {

struct ObjectActiveEvents : ::testing::Test, VolumeLevel {
    AudioClipDesc knock{"knock", 1, "", ""};
    AudioClipDesc hum{"hum", 3, "", ""};
    ObjectActive* script = nullptr;
    Animator* doors = nullptr;
    Rigidbody* board = nullptr;
    AudioSource* source = nullptr;

    ObjectActiveEvents() {
        // Open until the constructor returns, so the components are created with the fields below
        // already filled in, as in a loaded level.
        Engine::Construction build(engine);
        SceneObject& host = thing("Host");
        script = &host.addComponent<ObjectActive>();
        source = &host.addComponent<AudioSource>();
        doors = &controller("Doors", false);
        SceneObject& plank = thing("Board");
        plank.addComponent<BoxCollider>();
        board = &plank.addComponent<Rigidbody>();
        // Physics holds a kinematic body where it is, so the board stays up until an operation
        // releases it.
        board->isKinematic = true;
        script->Object = thing("Object", false).ref();
        script->Object2 = thing("Object2", false).ref();
        script->Object3 = thing("Object3", false).ref();
        script->Object5 = thing("Object5", false).ref();
        script->Object6 = thing("Object6", true).ref();
        script->Doors = doors;
        script->Dosca = board;
        script->_audio = source;
        script->Clip1 = &knock;
        script->Clip2 = &hum;
    }

    // An operation name that is not registered makes the call return false. The assertion then
    // leaves only this helper, and the test itself goes on.
    void call(std::string_view operation) { ASSERT_TRUE(reflection::call(*script, operation)) << operation; }
};

TEST_F(ObjectActiveEvents, EachSwitchChangesItsOwnObjectOnly) {
    struct Case {
        const char* operation;
        const char* object;
        bool active;
    };
    // The number in an operation's name is not always that of its object: ActiveObject2 switches
    // Object and ActiveObject4 switches Object3, but ActiveObject5 and DisObject6 do match theirs.
    const Case cases[] = {
        {"ActiveObject2", "Object", true},  {"ActiveObject3", "Object2", true},
        {"ActiveObject4", "Object3", true}, {"ActiveObject5", "Object5", true},
        {"DisObject", "Object", false},     {"DisObject6", "Object6", false},
    };
    for (const Case& c : cases) {
        SceneObject* switched = object(c.object);
        // Put in the opposite state first, so that an operation that did nothing would fail the
        // check below. The snapshot is taken after this, and is compared once the switch has been
        // undone.
        switched->setActive(!c.active);
        const std::string before = observed();
        call(c.operation);
        EXPECT_EQ(switched->activeSelf(), c.active) << c.operation;
        // Undone, the level is exactly as it was: nothing else was touched.
        switched->setActive(!c.active);
        EXPECT_EQ(observed(), before) << c.operation;
    }
}

TEST_F(ObjectActiveEvents, TheDoorsControllerIsStartedStoppedAndSwitched) {
    call("AnimatorActive2");
    EXPECT_TRUE(doors->enabled());
    call("ChangeAnimation");
    EXPECT_TRUE(doors->getBool("num"));
    call("DisAnimator");
    EXPECT_FALSE(doors->enabled());
    EXPECT_TRUE(doors->getBool("num")) << "stopping it keeps its parameters";
}

TEST_F(ObjectActiveEvents, TheBoardIsLetGoAndFalls) {
    step();
    const float height = board->transform().position().y;
    call("RigidbodyActive");
    EXPECT_FALSE(board->isKinematic);
    // 25 frames of 0.02 s are half a second. At 9.81 m/s² a free fall covers about 1.2 m in that
    // time, so the half metre asked for leaves room for the physics step.
    step(25);
    EXPECT_LT(board->transform().position().y, height - 0.5f);
}

TEST_F(ObjectActiveEvents, OneSoundIsAKnockTheOtherAHumThatGoesOn) {
    call("Audio1");
    EXPECT_EQ(played("knock"), 1);
    EXPECT_EQ(source->clip, nullptr) << "a one-shot leaves the source's own clip alone";

    call("Audio2");
    EXPECT_EQ(source->clip, &hum);
    EXPECT_TRUE(source->loop);
    step(250); // well past the hum's 3 s
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(ObjectActiveEvents, DistroyRemovesItsOwnObjectAtTheEndOfTheFrame) {
    // A reference can still be asked whether its object lives after the removal, when a plain
    // pointer would dangle.
    const ObjectRef host = script->object();
    call("Distroy");
    EXPECT_TRUE(live(host)) << "not in the middle of the frame";
    step();
    EXPECT_FALSE(live(host));
    EXPECT_NE(object("Object6"), nullptr);
}

TEST_F(ObjectActiveEvents, WithNothingAuthoredEveryOperationIsHarmless) {
    SceneObject& bare = thing("Bare");
    auto& empty = bare.addComponent<ObjectActive>();
    step();
    // Taken after a frame, so that whatever the component does on starting is already part of the
    // snapshot.
    const std::string before = observed();
    for (const OperationInfo& op : empty.type()->operations) {
        // Left out because it removes the host whatever is authored, which would change the
        // snapshot and take the component away from under the loop.
        if (op.name == "Distroy") continue;
        EXPECT_TRUE(reflection::call(empty, op.name)) << op.name;
    }
    step();
    EXPECT_EQ(observed(), before);
}

} // namespace
} // namespace gloam::test
