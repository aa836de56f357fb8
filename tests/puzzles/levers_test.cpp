// The door lever and the electric chair's lever, pulled through the interaction ray and the
// action button as a player pulls them.

#include "mechanism_level.h"
#include "puzzles/richag.h"
#include "puzzles/richag_electro.h"

namespace gloam::test {
namespace {

// Pulls each lever with the action button once the ray offers it, then checks the lever's swing
// and what it works. The door lever is a matter of time: the door shuts after a second and the
// lever stays out of reach until 36 have passed. The chair's lever is a matter of count: it stays
// usable and every pull flips the chair, but only the first drops the key.
constexpr int kLeverAction = 16;
constexpr int kElectricLeverAction = 17;

struct Levers : ::testing::Test, MechanismLevel {
    // A lever straight ahead, inside an interaction zone, with the given action number.
    SceneObject& lever(int action, std::initializer_list<const char*> clips) {
        Items* items = nullptr;
        SceneObject& o = ahead("Lever", 1, &items);
        items->NumDeistvia = action;
        // Gives the lever the swings its script plays by name, so each test passes its own pair:
        // "right" and "left", or "down" and "up".
        swinging(o, clips);
        RayHero::itemsActive = true;
        return o;
    }
};

TEST_F(Levers, TheDoorOpensForASecondAndTheLeverIsOutOfReachUntilThirtySixSecondsHavePassed) {
    SceneObject& o = lever(kLeverAction, {"right", "left"});
    Animator& door = switchable("Door");
    o.addComponent<Richag>().Door = door;
    frame();
    ASSERT_TRUE(offered(o));

    button->press();
    EXPECT_TRUE(door.getBool("num"));
    EXPECT_TRUE(o.getComponent<Animation>()->isPlaying("right"));
    // Stops just short of the second; the next 0.2 brings it to 1.1, past the closing of the door.
    runFor(0.9);
    EXPECT_TRUE(door.getBool("num"));
    EXPECT_FALSE(offered(o)) << "the ray no longer sees the pulled lever";

    runFor(0.2);
    EXPECT_FALSE(door.getBool("num"));
    EXPECT_TRUE(o.getComponent<Animation>()->isPlaying("left"));

    runFor(34.8); // 35.9 s after the pull
    // The layer is what hides the lever from the ray, so it is checked along with the offer.
    EXPECT_EQ(o.layer(), Items::kIgnoredLayer);
    EXPECT_FALSE(offered(o));

    runFor(0.2);
    EXPECT_EQ(o.layer(), 0);
    // The layer is back already, but the ray has to look again before it can offer the lever.
    frame();
    ASSERT_TRUE(offered(o)) << "usable again";
    button->press();
    EXPECT_TRUE(door.getBool("num"));
}

TEST_F(Levers, TheChairSwitchesOnAndOffWithEachPullAndDropsTheKeyOnlyOnce) {
    SceneObject& o = lever(kElectricLeverAction, {"down", "up"});
    RichagElectro& chairLever = o.addComponent<RichagElectro>();
    Animator& chair = switchable("Chair");
    AudioSource& sound = object("ChairSound").addComponent<AudioSource>();
    SceneObject& key = object("Key");
    key.setActive(false);
    chairLever.chiar = chair;
    // Both sounds go through one source, so its clip tells which way the chair was switched last.
    chairLever.zombi = sound;
    chairLever.zzzz = clip("buzz", 5);
    chairLever.idle = clip("hum", 5);
    chairLever.Key = key.ref();
    frame();

    struct Pull {
        bool on;
        const char* swing;
        const char* heard;
    } pulls[] = {{true, "down", "buzz"}, {false, "up", "hum"}, {true, "down", "buzz"}, {false, "up", "hum"}};
    // Two full rounds of on and off, so the second switch-on can show that the key stays away.
    bool first = true;
    for (const Pull& p : pulls) {
        SCOPED_TRACE(p.swing);
        frame();
        ASSERT_TRUE(offered(o)) << "the lever stays usable";
        button->press();
        EXPECT_EQ(chair.getBool("num"), p.on);
        EXPECT_EQ(chairLever.check, p.on);
        EXPECT_TRUE(o.getComponent<Animation>()->isPlaying(p.swing));
        // Stops the test before the name is read through a null clip.
        ASSERT_NE(sound.clip, nullptr);
        EXPECT_EQ(sound.clip->name, p.heard);
        EXPECT_TRUE(sound.isPlaying());
        if (first) {
            EXPECT_TRUE(key.activeSelf()) << "the first switch-on drops the key";
            key.setActive(false); // out of sight again: no pull may bring it back
            first = false;
        } else {
            EXPECT_FALSE(key.activeSelf());
        }
    }
}

} // namespace
} // namespace gloam::test
