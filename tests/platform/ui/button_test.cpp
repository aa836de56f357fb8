/*
 * Drives buttons with a simulated pointer and checks which listeners run, how the graphic is
 * tinted and that a panel can close itself. Bindings are built as nested Values and set on onClick
 * by name, so a click passes from the pointer to the button and on through reflection to an
 * operation of the target component. A counting component registers its operations for that lookup
 * and keeps a record the tests read back. Where a test presses, moves or releases the pointer
 * itself, it runs a frame before checking the outcome.
 */
#include "ui_fixture.h"

#include "platform/core/log.h"
#include "platform/core/notification.h"
#include "platform/ui/button.h"
#include "platform/ui/switchable.h"

using namespace gloam;
using gloam::test::UiFixture;

namespace {

class Counter : public Component {
public:
    std::int32_t total = 0;
    std::vector<std::string> words;
    void Add(int amount) { total += amount; }
    void Say(std::string word) { words.push_back(std::move(word)); }
};

// Initialising this constant does the registration, ahead of the test bodies. The strings "Add"
// and "Say" are what the bindings name, so they must match.
const bool counterRegistered = reflect<Counter>("TestCounter", [](TypeBuilder<Counter>& t) {
    t.field("total", &Counter::total).op("Add", &Counter::Add).op("Say", &Counter::Say);
});

struct ButtonTest : UiFixture {
    Counter* counter = nullptr;
    Button* button = nullptr;

    // The two bindings name their targets differently: Add refers to the component itself, Say to
    // the object that holds it, so the operation has to be found among that object's components.
    ButtonTest() {
        counter = &engine.scene().createObject("Registry").addComponent<Counter>();
        SceneObject& o = element("ButtonAdd", kCentre, {200, 80});
        o.addComponent<Image>();
        button = &o.addComponent<Button>();
        // As content writes it: [[target, operation, argument], ...]
        const Value binding(
            ValueList{Value(ValueList{Value(AnyRef(counter)), Value("Add"), Value(std::int32_t{5})}),
                      Value(ValueList{Value(counter->object().ref()), Value("Say"), Value("hi")})});
        EXPECT_TRUE(reflection::set(*button, "onClick", binding));
    }
};

TEST_F(ButtonTest, AClickCallsTheBoundOperationsWithTheirArguments) {
    tap(kCentre);
    EXPECT_EQ(counter->total, 5);
    EXPECT_EQ(counter->words, (std::vector<std::string>{"hi"}));
    int runtimeCalls = 0;
    // Runtime listeners run beside the bound ones: the second tap takes the total from 5 to 10 and
    // calls this one once.
    button->onClick.addListener([&] { ++runtimeCalls; });
    tap(kCentre);
    EXPECT_EQ(counter->total, 10);
    EXPECT_EQ(runtimeCalls, 1);
}

TEST_F(ButtonTest, NoClickWhenNotInteractableReleasedElsewhereOrTheTargetIsGone) {
    button->interactable = false;
    tap(kCentre);
    EXPECT_EQ(counter->total, 0);

    button->interactable = true;
    // The press lands on the button but the release does not, and a click needs both.
    engine.pointer().press(kCentre);
    engine.pointer().moveTo({10, 10});
    engine.pointer().release();
    frame();
    EXPECT_EQ(counter->total, 0);

    // A listener whose object was destroyed is skipped; the others still run.
    SceneObject& extra = engine.scene().createObject("Extra");
    auto& other = extra.addComponent<Counter>();
    auto bound = button->onClick.bound();
    // The listener that will lose its target goes in front, so a total of 5 shows that the call
    // moved past it to the original Add.
    bound.insert(bound.begin(), BoundListener{{}, AnyRef(&other), "Add", Value(std::int32_t{1})});
    // `bound` is a copy, so the changed list has to be written back.
    button->onClick.setBound(bound);
    extra.destroy();
    frame();
    tap(kCentre);
    EXPECT_EQ(counter->total, 5);
}

TEST_F(ButtonTest, TheGraphicIsTintedByTheButtonsState) {
    // The colours differ from one another, so a match tells which state was drawn.
    button->normalColor = {1, 0.5f, 0, 1};
    button->pressedColor = {0, 0, 1, 1};
    button->highlightedColor = {0, 1, 0, 1};
    auto* graphic = button->object().getComponent<Image>();
    frame();
    EXPECT_EQ(graphic->drawColor(), button->normalColor);
    engine.pointer().press(kCentre);
    frame();
    EXPECT_EQ(button->state(), SelectionState::Pressed);
    EXPECT_EQ(graphic->drawColor(), button->pressedColor);
    engine.pointer().release();
    frame();
    EXPECT_EQ(button->state(), SelectionState::Highlighted); // the mouse still rests on it
    engine.pointer().moveTo({10, 10});
    button->interactable = false;
    frame();
    EXPECT_EQ(graphic->drawColor(), button->disabledColor);
}

} // namespace

namespace {

// A panel's own "close" button: the click hides the panel it sits on, and it can be shown again.
using SwitchableTest = UiFixture;
// The button is a child of the panel, so its click switches off the object it sits under. The
// binding has two parts because Hide takes no argument. After Show() the second tap proves that
// the button still answers.
TEST_F(SwitchableTest, AButtonHidesThePanelItSitsOnAndItShowsAgain) {
    SceneObject& panel = element("Panel", kCentre, {600, 400});
    auto& switchable = panel.addComponent<Switchable>();
    SceneObject& close = element("Close", kCentre, {200, 80}, &panel);
    close.addComponent<Image>();
    auto& button = close.addComponent<Button>();
    ASSERT_TRUE(reflection::set(button, "onClick",
                                Value(ValueList{Value(ValueList{Value(AnyRef(&switchable)), Value("Hide")})})));
    tap(kCentre);
    EXPECT_FALSE(panel.activeSelf());
    switchable.Show();
    EXPECT_TRUE(close.activeInHierarchy());
    tap(kCentre);
    EXPECT_FALSE(panel.activeSelf()) << "shown again, it closes again";
}

} // namespace
