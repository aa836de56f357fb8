/*
 * Registers a component type by name, then sets its fields, calls its operations and copies it
 * through that registration. Registration happens during static initialisation, before any test
 * body runs. The Reflection fixture gathers warnings and errors, so tests can check both the false
 * result of a bad request and its message.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"

using namespace gloam;

namespace {

// Has one field of each kind the tests convert or copy: numbers, text, vectors, a colour, handles
// and a list. Scripts know it as "TestLamp", so lookups and messages use that name, not Lamp.
class Lamp : public Component {
public:
    float intensity = 1;
    bool lit = false;
    std::int32_t hits = 0;
    std::string label;
    Vec3 offset;
    Color tint = Color::white();
    ObjectRef target;
    Ref<Lamp> partner;
    std::vector<float> steps;

    // Shared by every Lamp in the process, so its value outlives a test's engine until
    // resetAllStatics runs.
    static inline int switches = 0;

    void Toggle() { lit = !lit; ++switches; }
    void Damage(int amount) { hits += amount; }
    void Label(std::string text) { label = std::move(text); }
    // Runs up to the wait as soon as it is called, so lit is true on return. The engine resumes it
    // about 0.1 s later to switch it off.
    Sequence Flicker() {
        lit = true;
        co_await wait(0.1f);
        lit = false;
    }
};

// The bool exists so that an initialiser runs the registration. A field or method left out here
// can't be reached by name, even though C++ code can still use it.
const bool lampRegistered = reflect<Lamp>("TestLamp", [](TypeBuilder<Lamp>& t) {
    t.field("intensity", &Lamp::intensity)
        .field("lit", &Lamp::lit)
        .field("hits", &Lamp::hits)
        .field("label", &Lamp::label)
        .field("offset", &Lamp::offset)
        .field("tint", &Lamp::tint)
        .field("target", &Lamp::target)
        .field("partner", &Lamp::partner)
        .field("steps", &Lamp::steps)
        .staticField("switches", &Lamp::switches)
        .op("Toggle", &Lamp::Toggle)
        .op("Damage", &Lamp::Damage)
        .op("Label", &Lamp::Label)
        .op("Flicker", &Lamp::Flicker);
});
const bool lampStatics = registerStaticReset("TestLamp", [] { Lamp::switches = 0; });

// The sink captures this fixture, so TearDown must put the previous one back before the fixture
// goes away, or later messages would write to a dead vector.
struct Reflection : testing::Test {
    Engine engine;
    std::vector<std::string> errors;
    LogSink previous;
    void SetUp() override {
        previous = setLogSink([this](LogLevel level, std::string_view m) {
            if (level >= LogLevel::Warning) errors.emplace_back(m);
        });
    }
    void TearDown() override { setLogSink(previous); }
};

TEST_F(Reflection, FieldsAreSetByNameWithTypeChecks) {
    ASSERT_TRUE(lampRegistered);
    SceneObject& o = engine.scene().createObject("Lamp");
    Component* c = o.addComponent(*reflection::find("TestLamp"));
    auto& lamp = *static_cast<Lamp*>(c);
    EXPECT_TRUE(reflection::set(lamp, "intensity", Value(2.5f)));
    EXPECT_TRUE(reflection::set(lamp, "hits", Value(std::int32_t{3})));
    // The list mixes a float and an integer; each element is converted to the field's element
    // type, giving {1, 2}.
    EXPECT_TRUE(reflection::set(lamp, "steps", Value(ValueList{Value(1.0f), Value(std::int32_t{2})})));
    EXPECT_TRUE(reflection::set(lamp, "partner", Value(AnyRef(&lamp))));
    EXPECT_FLOAT_EQ(lamp.intensity, 2.5f);
    EXPECT_EQ(lamp.hits, 3);
    EXPECT_EQ(lamp.steps, (std::vector<float>{1, 2}));
    EXPECT_EQ(lamp.partner.get(), &lamp);

    // Text isn't converted to bool. Each refused set returns false and logs one message, hence
    // exactly two errors.
    EXPECT_FALSE(reflection::set(lamp, "lit", Value("yes")));
    EXPECT_FALSE(reflection::set(lamp, "brightness", Value(1.0f)));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("TestLamp.lit: expected bool"), std::string::npos);
    EXPECT_NE(errors[1].find("TestLamp has no field brightness"), std::string::npos);
}

TEST_F(Reflection, OperationsAreCalledByNameAndMessagesReachParents) {
    SceneObject& body = engine.scene().createObject("Body");
    SceneObject& hand = engine.scene().createObject("Hand", &body);
    auto& bodyLamp = body.addComponent<Lamp>();
    auto& handLamp = hand.addComponent<Lamp>();
    EXPECT_TRUE(reflection::call(bodyLamp, "Toggle"));
    EXPECT_TRUE(bodyLamp.lit);
    // The message starts at the sender itself and climbs, so both hand and body take the 10. A
    // handler on the way doesn't stop it.
    hand.sendMessageUpwards("Damage", Value(std::int32_t{10}));
    EXPECT_EQ(handLamp.hits, 10);
    EXPECT_EQ(bodyLamp.hits, 10);
    hand.sendMessageUpwards("Label", Value("hello"));
    EXPECT_EQ(bodyLamp.label, "hello");
    EXPECT_FALSE(reflection::call(bodyLamp, "Explode"));
    EXPECT_NE(errors.back().find("TestLamp has no operation Explode"), std::string::npos);
}

TEST_F(Reflection, AnOperationThatIsASequenceStartsOnItsComponent) {
    SceneObject& o = engine.scene().createObject("Lamp");
    auto& lamp = o.addComponent<Lamp>();
    reflection::call(lamp, "Flicker");
    EXPECT_TRUE(lamp.lit);
    // Running 0.2 s leaves room for the 0.1 s wait to end.
    engine.run(0.2f, 0.02f);
    EXPECT_FALSE(lamp.lit);
}

// References to objects inside the copied tree are turned to their counterparts in the copy, while
// a reference leading out of it keeps its object. Without the first rule a copied torch would
// control the template's flame.
TEST_F(Reflection, InstantiateCopiesFieldsAndRepointsInnerReferences) {
    SceneObject& tmpl = engine.scene().createObject("Torch");
    SceneObject& flame = engine.scene().createObject("Flame", &tmpl);
    SceneObject& outside = engine.scene().createObject("Outside");
    auto& lamp = tmpl.addComponent<Lamp>();
    auto& flameLamp = flame.addComponent<Lamp>();
    lamp.intensity = 4;
    lamp.target = flame.ref();
    lamp.partner = &flameLamp;
    flameLamp.target = outside.ref();

    SceneObject& copy = engine.scene().instantiate(tmpl, {1, 2, 3}, Quat::identity());
    auto* copyLamp = copy.getComponent<Lamp>();
    ASSERT_NE(copyLamp, nullptr);
    SceneObject* copyFlame = copy.transform().find("Flame");
    ASSERT_NE(copyFlame, nullptr);
    EXPECT_FLOAT_EQ(copyLamp->intensity, 4);
    EXPECT_EQ(copyLamp->target.get(), copyFlame);
    EXPECT_EQ(copyLamp->partner.get(), copyFlame->getComponent<Lamp>());
    EXPECT_EQ(copyFlame->getComponent<Lamp>()->target.get(), &outside);
    EXPECT_EQ(copy.transform().position(), (Vec3{1, 2, 3}));
}

// A value set through a is seen by b: 4 is stored, b's Toggle makes it 5, and reading through a
// gives 5. The refused text leaves that 5 alone.
TEST_F(Reflection, ASharedFieldIsTheClasssStaticThroughEveryComponent) {
    Lamp& a = engine.scene().createObject("A").addComponent<Lamp>();
    Lamp& b = engine.scene().createObject("B").addComponent<Lamp>();
    EXPECT_TRUE(reflection::set(a, "switches", Value(std::int32_t{4})));
    EXPECT_EQ(Lamp::switches, 4);
    b.Toggle();
    EXPECT_EQ(a.type()->field("switches")->get(a).toInt(), 5);
    EXPECT_FALSE(reflection::set(b, "switches", Value("many")));
    EXPECT_EQ(Lamp::switches, 5);
    // Leaves no count behind for later tests in the same process.
    resetAllStatics();
}

TEST_F(Reflection, StaticsResetToTheirStartValues) {
    SceneObject& o = engine.scene().createObject("Lamp");
    o.addComponent<Lamp>().Toggle();
    // Checks for more than zero, not exactly 1, because toggles from earlier tests may still be
    // counted.
    EXPECT_GT(Lamp::switches, 0);
    resetAllStatics();
    EXPECT_EQ(Lamp::switches, 0);
}

} // namespace
