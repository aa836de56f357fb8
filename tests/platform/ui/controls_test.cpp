/*
 * Works a slider, a dropdown and a toggle through the pointer and through their setters, checking
 * the value, what is drawn for it and how often onValueChanged fires. The listeners just count, so
 * a notification without a change, or a change without one, shows up as a wrong total. Positions
 * are in screen units with y growing upwards, and the expected values follow from where a tap
 * falls inside a control's rectangle.
 */
#include "ui_fixture.h"

#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

using namespace gloam;
using gloam::test::UiFixture;

namespace {

using Controls = UiFixture;

TEST_F(Controls, ASliderFollowsThePointerAndNotifiesOnlyOnChange) {
    SceneObject& o = element("_SliderHP", {640, 100}, {400, 20}); // spans x 440 to 840
    o.addComponent<Image>();
    auto& slider = o.addComponent<Slider>();
    slider.maxValue = 100;
    slider.value = 100;
    SceneObject& fill = element("Fill", {640, 100}, {0, 0}, &o);
    auto* fillRect = fill.getComponent<UiRect>();
    fillRect->anchorMax = {1, 1, 0};
    slider.fillRect = fillRect;
    int changes = 0;
    slider.onValueChanged.addListener([&] { ++changes; });

    // 540 is 100 units into a bar 400 wide, a quarter of the way, so the value is 25 out of 100.
    engine.pointer().press({540, 100});
    frame();
    EXPECT_FLOAT_EQ(slider.value, 25);
    // Far past the right end, the drag still counts and the value stops at the maximum. The
    // changes are 100 to 25 and 25 to 100; the release adds none.
    engine.pointer().moveTo({2000, 100});
    engine.pointer().release();
    frame();
    EXPECT_FLOAT_EQ(slider.value, 100);
    EXPECT_EQ(changes, 2);

    slider.setValue(slider.value - 10); // a hit lowers the health bar
    // The value is already 90, so this second call does not notify.
    slider.setValue(90);
    EXPECT_EQ(changes, 3);
    EXPECT_FLOAT_EQ(fillRect->anchorMax.x, 0.9f);
    slider.setValue(-5);
    EXPECT_FLOAT_EQ(slider.value, 0);
    slider.wholeNumbers = true;
    // Whole numbers round to the nearest: 41.6 gives 42, not 41.
    slider.setValue(41.6f);
    EXPECT_FLOAT_EQ(slider.value, 42);
}

TEST_F(Controls, ADropdownOpensOnAClickAndAClickOnAnOptionChoosesIt) {
    SceneObject& o = element("qualitySettings", {640, 500}, {300, 40}); // rows below: 480-440, 440-400, ...
    o.addComponent<Image>();
    auto& list = o.addComponent<Dropdown>();
    Text& caption = element("Label", {640, 500}, {300, 40}, &o).addComponent<Text>();
    list.captionText = &caption;
    list.addOptions({"Fast", "Good", "Beautiful"});
    int changes = 0;
    list.onValueChanged.addListener([&] { ++changes; });
    frame();
    EXPECT_EQ(caption.text, "Fast");

    tap({640, 500});
    EXPECT_TRUE(list.expanded());
    // 430 lies in the row from 440 to 400, which is index 1.
    tap({640, 430}); // the second row
    EXPECT_FALSE(list.expanded());
    EXPECT_EQ(list.value, 1);
    EXPECT_EQ(caption.text, "Good");
    EXPECT_EQ(changes, 1);

    tap({640, 500});
    tap({100, 100}); // elsewhere: the list closes and nothing is chosen
    EXPECT_FALSE(list.expanded());
    EXPECT_EQ(list.value, 1);

    // An index past the end becomes the last one, 2, and counts as a change. Clearing the options
    // then sets the value to 0 without notifying, so the total stays at 2.
    list.setValue(7);
    EXPECT_EQ(list.value, 2);
    list.clearOptions();
    EXPECT_EQ(list.value, 0);
    EXPECT_EQ(caption.text, "");
    EXPECT_EQ(changes, 2);
}

// The toggle starts on, so two taps take it off and on again, with one notification each.
TEST_F(Controls, AToggleFlipsOnAClickAndShowsItsCheckMark) {
    SceneObject& o = element("Mute", kCentre, {40, 40});
    o.addComponent<Image>();
    auto& toggle = o.addComponent<Toggle>();
    Image& mark = image("Check", kCentre, {30, 30}, &o);
    toggle.checkMark = &mark;
    int changes = 0;
    toggle.onValueChanged.addListener([&] { ++changes; });
    frame();
    EXPECT_TRUE(mark.enabled());
    tap(kCentre); // the check mark is only a picture: the click goes to the toggle
    EXPECT_FALSE(toggle.isOn);
    EXPECT_FALSE(mark.enabled());
    tap(kCentre);
    EXPECT_TRUE(toggle.isOn);
    EXPECT_EQ(changes, 2);
}

} // namespace
