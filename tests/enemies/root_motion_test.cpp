// The controller-state hook that holds an animation's own motion while its state plays.

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/animation/state_behaviour.h"
#include "platform/content/animation_desc.h"
#include "platform/content/component_desc.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

using namespace gloam;

namespace {

// Builds a controller with two states switched by one bool and checks that the hook attached to
// the second state clears applyRootMotion on entry and sets it again on exit. The hook is attached
// by its type name, so the test first asserts that this name is registered.
TEST(RootMotion, ItIsOffWhileTheMarkedStatePlaysAndOnAgainWhenItIsLeft) {
    ASSERT_TRUE(stateBehaviours::exists("RootMotionOff"));
    ControllerDesc body;
    body.name = "zombie_body";
    body.parameters.push_back({"Attack", ParameterType::Bool, false});
    body.states.push_back({"Walk", "", 1, {}, {}});
    ComponentDesc hook;
    hook.type = "RootMotionOff";
    body.states.push_back({"Attack", "", 1, {}, {hook}});
    // If takes this transition while the bool is true and IfNot takes the one back while it is
    // false, so setBool alone drives both.
    body.transitions.push_back({"Walk", "Attack", {{"Attack", ConditionMode::If, 0}}, false, 1, 0});
    body.transitions.push_back({"Attack", "Walk", {{"Attack", ConditionMode::IfNot, 0}}, false, 1, 0});
    body.defaultState = "Walk";

    Engine engine;
    auto& animator = engine.scene().createObject("Zombie").addComponent<Animator>();
    animator.controller = &body;
    animator.applyRootMotion = true;
    // A parameter change takes effect during a step, so each check follows one.
    engine.step(0.02f);
    ASSERT_TRUE(animator.isInState("Walk"));
    EXPECT_TRUE(animator.applyRootMotion);

    animator.setBool("Attack", true);
    engine.step(0.02f);
    ASSERT_TRUE(animator.isInState("Attack"));
    EXPECT_FALSE(animator.applyRootMotion);

    animator.setBool("Attack", false);
    engine.step(0.02f);
    ASSERT_TRUE(animator.isInState("Walk"));
    EXPECT_TRUE(animator.applyRootMotion);
}

} // namespace
