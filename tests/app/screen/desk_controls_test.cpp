#include <gtest/gtest.h>

#include <set>

#include "platform/input/input.h"
#include "platform/ui/joystick.h"
#include "screen/desk_controls.h"
#include "screen/key_codes.h"

using namespace gloam;
using namespace gloam::app;

namespace {

TEST(KeyCodes, EveryKeyOfTheGameHasOnePlaceOnTheKeyboard) {
    std::set<int> usages;
    std::set<Key> keys;
    for (const KeyUsage& k : keyUsages()) {
        EXPECT_TRUE(usages.insert(k.usage).second) << "usage " << k.usage << " twice";
        EXPECT_TRUE(keys.insert(k.key).second) << keyName(k.key) << " twice";
        EXPECT_EQ(keyForUsage(k.usage), k.key);
    }
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const Key k = static_cast<Key>(i);
        const bool mouse = k == Key::Mouse0 || k == Key::Mouse1;
        EXPECT_EQ(keys.count(k), mouse ? 0u : 1u) << keyName(k);
    }
    // Places of the keys the controls stand on, as keyboards report them.
    const std::pair<int, Key> places[] = {{0x1a, Key::W}, {0x04, Key::A}, {0x16, Key::S}, {0x07, Key::D},
                                          {0x08, Key::E}, {0x1e, Key::Alpha1}, {0x21, Key::Alpha4},
                                          {0x27, Key::Alpha0}, {0x29, Key::Escape}, {0x2a, Key::Backspace},
                                          {0xe1, Key::LeftShift}, {0xe0, Key::LeftControl}, {0x52, Key::UpArrow}};
    for (auto [usage, key] : places) EXPECT_EQ(keyForUsage(usage), key) << keyName(key);
    EXPECT_EQ(keyForUsage(0x3a), Key::None); // F1: not a key of the game
    EXPECT_EQ(keyForUsage(-1), Key::None);
}

struct Desk : testing::Test {
    Input input;
    DeskControls desk{input};

    Desk() { Joystick::resetStatics(); }
    ~Desk() override { Joystick::resetStatics(); }

    void frame() {
        desk.apply();
        input.beginFrame();
    }
    Vec2 stick() const { return {input.axis("Horizontal"), input.axis("Vertical")}; }
    Vec2 look() const { return {input.axis("Horizontal2"), input.axis("Vertical2")}; }
};

TEST_F(Desk, MovementKeysAreTheStickClampedToItsCircle) {
    struct Case {
        std::vector<Key> held;
        Vec2 expected;
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {{Key::W}, {0, 1}},           {{Key::S}, {0, -1}},          {{Key::A}, {-1, 0}},
        {{Key::D}, {1, 0}},           {{Key::W, Key::D}, {d, d}},   {{Key::S, Key::A}, {-d, -d}},
        {{Key::W, Key::S}, {0, 0}},   {{Key::UpArrow}, {0, 1}},     {{Key::LeftArrow, Key::W}, {-d, d}},
        {{Key::W, Key::UpArrow}, {0, 1}},
    };
    for (const Case& c : cases) {
        for (Key k : c.held) desk.key(k, true);
        frame();
        EXPECT_NEAR(stick().x, c.expected.x, 1e-6f) << keyName(c.held[0]);
        EXPECT_NEAR(stick().y, c.expected.y, 1e-6f) << keyName(c.held[0]);
        for (Key k : c.held) desk.key(k, false);
        frame();
        EXPECT_EQ(stick(), Vec2{});
    }
}

TEST_F(Desk, TheKeyboardFeedsTheStickOnlyWhileHeldSoTheScreenStickCanFeedItOtherwise) {
    desk.key(Key::W, true);
    frame();
    EXPECT_TRUE(Joystick::moveBool); // walking with keys counts as dragging the stick
    desk.key(Key::W, false);
    frame();
    EXPECT_FALSE(Joystick::moveBool);
    EXPECT_EQ(stick(), Vec2{});

    // The on-screen stick writes its axes; idle keys leave them as they are.
    input.setAxis("Horizontal", 0.4f);
    input.setAxis("Vertical", -0.3f);
    Joystick::moveBool = true;
    frame();
    frame();
    EXPECT_EQ(stick(), (Vec2{0.4f, -0.3f}));
    EXPECT_TRUE(Joystick::moveBool);
}

// The drive steers by the phone's tilt: at a desk, A and D lean it while held.
TEST_F(Desk, SidewaysKeysTiltThePhoneWhileHeldAndLayItFlatOnceAfter) {
    for (auto [key, x] : {std::pair{Key::D, DeskControls::kTilt}, std::pair{Key::LeftArrow, -DeskControls::kTilt}}) {
        desk.key(key, true);
        frame();
        EXPECT_FLOAT_EQ(input.acceleration().x, x) << keyName(key);
        EXPECT_NEAR(input.acceleration().magnitude(), 1, 1e-6f) << "still 1 g";
        desk.key(key, false);
        frame();
        EXPECT_EQ(input.acceleration(), (Vec3{0, 0, -1}));
    }
    input.setAcceleration({0.2f, 0, -0.98f}); // a scripted tilt stays while no key is held
    frame();
    EXPECT_EQ(input.acceleration(), (Vec3{0.2f, 0, -0.98f}));
}

TEST_F(Desk, KeysReachTheGameAsThemselvesAndBackspaceIsAlsoTheViewersBackButton) {
    for (Key k : {Key::E, Key::Alpha1, Key::Alpha4, Key::LeftShift, Key::Escape}) {
        desk.key(k, true);
        frame();
        EXPECT_TRUE(input.keyDown(k)) << keyName(k);
        EXPECT_TRUE(input.key(k)) << keyName(k);
        desk.key(k, true); // the system repeats a held key
        frame();
        EXPECT_FALSE(input.keyDown(k)) << keyName(k);
        EXPECT_TRUE(input.key(k)) << keyName(k);
        desk.key(k, false);
        frame();
        EXPECT_TRUE(input.keyUp(k)) << keyName(k);
        EXPECT_FALSE(input.key(k)) << keyName(k);
    }
    EXPECT_FALSE(input.backPressed());

    desk.key(Key::Backspace, true);
    frame();
    EXPECT_TRUE(input.backPressed());
    EXPECT_TRUE(input.keyDown(Key::Backspace));
    desk.key(Key::Backspace, true); // held: one press only
    frame();
    EXPECT_FALSE(input.backPressed());
    desk.key(Key::Backspace, false);
    frame();
    desk.key(Key::Backspace, true);
    frame();
    EXPECT_TRUE(input.backPressed());

    desk.key(Key::LeftShift, true);
    desk.key(Key::D, true);
    desk.releaseAll(); // the window lost the keyboard
    frame();
    EXPECT_FALSE(input.key(Key::LeftShift));
    EXPECT_FALSE(input.key(Key::Backspace));
    EXPECT_EQ(stick(), Vec2{});
}

TEST_F(Desk, MouseMotionIsTheLookPadOnlyWhileLooking) {
    desk.mouseMotion(30, 0); // not looking: the cursor just moves
    frame();
    EXPECT_EQ(look(), Vec2{});

    desk.setLooking(true);
    desk.mouseMotion(10, -4);
    desk.mouseMotion(6, 0); // a frame's motion adds up
    frame();
    EXPECT_NEAR(look().x, 16 * DeskControls::kLookPerPixel, 1e-6f);
    EXPECT_NEAR(look().y, -4 * DeskControls::kLookPerPixel, 1e-6f);
    frame(); // no motion this frame: the pad is still
    EXPECT_EQ(look(), Vec2{});
    desk.mouseMotion(0, 1000); // a fling is a full deflection, not more
    frame();
    EXPECT_NEAR(look().y, 1, 1e-6f);

    desk.mouseMotion(5, 5);
    desk.setLooking(false);
    frame();
    EXPECT_EQ(look(), Vec2{});
    input.setAxis("Horizontal2", 0.7f); // the on-screen pad's, left alone
    frame();
    EXPECT_EQ(input.axis("Horizontal2"), 0.7f);
}

} // namespace
