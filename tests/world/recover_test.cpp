// The blood overlay recovers: its controller's "num" goes back to 0.

#include <gtest/gtest.h>

#include "platform/content/animation_desc.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "world/recover.h"

namespace gloam {
namespace {

// Builds a one-parameter controller in memory, puts an Animator and a Recover on one object, and
// follows "num" from 2 to 0 through recover().
TEST(Recover, ClearsTheBloodControllersNumber) {
    // Declared before the engine so it is destroyed after it, since the Animator is handed its
    // address.
    ControllerDesc controller;
    controller.name = "blood";
    ControllerParameterDesc num;
    num.name = "num";
    num.type = ParameterType::Int;
    num.defaultValue = 0;
    controller.parameters = {num};
    ControllerStateDesc clear;
    clear.name = "Clear";
    controller.states = {clear};
    controller.defaultState = "Clear";

    Engine engine;
    SceneObject* overlay = nullptr;
    {
        // This scope closes before the checks, which expect blood to be bound by then though the
        // test never assigns it.
        Engine::Construction build(engine);
        overlay = &engine.scene().createObject("Blood");
        overlay->addComponent<Animator>().controller = &controller;
        overlay->addComponent<Recover>();
    }
    auto* recover = overlay->getComponent<Recover>();
    ASSERT_EQ(recover->blood.get(), overlay->getComponent<Animator>());
    // Moves the value off its default of 0, so the final check can't pass unless recover() wrote
    // it.
    recover->blood->setInteger("num", 2);
    recover->recover();
    EXPECT_EQ(recover->blood->getInteger("num"), 0);

    // Without a controller on its object it does nothing.
    SceneObject& bare = engine.scene().createObject("Bare");
    // There is no Animator here and no expectation follows; returning normally is the whole check.
    bare.addComponent<Recover>().recover();
}

} // namespace
} // namespace gloam
