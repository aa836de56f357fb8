// The interaction ray and its zones: the action button shows for an object close at the screen
// centre, the crosshair otherwise; layer 8 is never seen; leaving the zone hides the button.

#include "inventory_level.h"
#include "platform/physics/character_controller.h"

namespace gloam::test {
namespace {

// Puts objects in front of the player and checks what the interaction ray makes of them after a
// frame. The ray works only while the static RayHero::itemsActive is true; most tests set it by
// hand through enterZone or directly, while the zone test lets a real trigger raise and lower it.
// The ray's target, the action button and the crosshair must agree: a target shows the button, and
// no target shows the crosshair.
struct Ray : InventoryLevel {
    void enterZone() { RayHero::itemsActive = true; }
};

TEST_F(Ray, ACloseObjectAtTheCentreShowsTheButtonAndHidesTheCrosshair) {
    struct Case {
        float distance; // from the eye; the ray starts at the near plane, so 1.3 m past it
        int layer;
        bool button;
    } cases[] = {{1.0f, 0, true}, {2.0f, 0, false}, {1.0f, 8, false}, {1.0f, 2, true}};
    for (const Case& c : cases) {
        SceneObject& o = ahead("Thing", c.distance);
        o.setLayer(c.layer);
        enterZone();
        frame();
        EXPECT_EQ(actionButton->activeSelf(), c.button) << c.distance << " layer " << c.layer;
        EXPECT_EQ(crosshair->activeSelf(), !c.button);
        // With nothing in reach the target must be null, not the object from an earlier case.
        EXPECT_EQ(ray->raycastOject.get(), c.button ? &o : nullptr);
        // Removed, with a frame to let that take effect, so that the next case has only its own
        // object ahead.
        o.destroy();
        frame();
    }
}

TEST_F(Ray, OutsideAZoneTheRayDoesNotRun) {
    // Near enough to be seen, so only the zone flag keeps the ray from finding it.
    ahead("Thing", 1.0f);
    RayHero::itemsActive = false;
    frame();
    EXPECT_FALSE(actionButton->activeSelf());
    EXPECT_EQ(ray->raycastOject.get(), nullptr);
}

TEST_F(Ray, AnActionThatMovesTheTargetToLayer8HidesTheButtonNextFrame) {
    Items* items = nullptr;
    SceneObject& door = ahead("PigDoor", 1.0f, &items);
    // With this number a press moves the door to layer 8 and sets the pigdoor flag.
    items->NumDeistvia = 13;
    enterZone();
    frame();
    ASSERT_TRUE(actionButton->activeSelf());
    EXPECT_EQ(button->BuferObject.get(), &door);
    button->press();
    EXPECT_EQ(door.layer(), 8);
    EXPECT_TRUE(SaveItems::pigdoor);
    // The ray runs again and passes over layer 8, so it loses the door without the player having
    // moved.
    frame();
    EXPECT_FALSE(actionButton->activeSelf());
    EXPECT_TRUE(crosshair->activeSelf());
}

TEST_F(Ray, LeavingTheZoneHidesTheButton) {
    SceneObject& zone = object("Zone");
    zone.transform().setPosition({0, 0, 10});
    auto& box = zone.addComponent<BoxCollider>();
    box.size = {2, 2, 2};
    box.isTrigger = true;
    auto& trigger = zone.addComponent<Trigger_Items>();
    trigger.butDeistvie = actionButton->ref();
    trigger.butCEL = crosshair->ref();
    auto& body = player->addComponent<CharacterController>();
    body.radius = 0.3f;
    body.height = 1.0f;
    SceneObject& thing = ahead("Thing", 1.0f);
    // The zone's box spans z 9 to 11. The thing is moved to 11.25 so that it is 1.25 ahead of the
    // player, who is about to stand at 10.
    thing.transform().setPosition({0, 0, 11.25f});

    player->transform().setPosition({0, 0, 10});
    // Two frames leave time for the trigger to set the flag and for the ray to act on it,
    // whichever of them goes first within a frame.
    frame();
    frame();
    EXPECT_TRUE(RayHero::itemsActive);
    EXPECT_TRUE(actionButton->activeSelf());

    // Far beyond the zone's edge at z 11, so the player's body no longer overlaps it.
    player->transform().setPosition({0, 0, 30});
    frame();
    frame();
    EXPECT_FALSE(RayHero::itemsActive);
    EXPECT_FALSE(actionButton->activeSelf());
    EXPECT_TRUE(crosshair->activeSelf());
}

TEST_F(Ray, AHintZoneShowsItsIconWhileThePlayerIsInside) {
    SceneObject& zone = object("Hint");
    zone.transform().setPosition({0, 0, 10});
    auto& box = zone.addComponent<BoxCollider>();
    box.size = {2, 2, 2};
    box.isTrigger = true;
    SceneObject& icon = object("Icon");
    // Starts hidden, so an icon seen below must have been shown by the trigger.
    icon.setActive(false);
    zone.addComponent<TriggerIcon>().icone = icon.ref();
    auto& body = player->addComponent<CharacterController>();
    body.radius = 0.3f;
    body.height = 1.0f;
    player->transform().setPosition({0, 0, 10});
    frame();
    frame();
    EXPECT_TRUE(icon.activeSelf());
    player->transform().setPosition({0, 0, 30});
    frame();
    frame();
    EXPECT_FALSE(icon.activeSelf());
}

} // namespace
} // namespace gloam::test
