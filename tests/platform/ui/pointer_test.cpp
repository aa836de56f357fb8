/*
 * Checks which object receives each pointer event and in what order. Objects under test carry a
 * logger that appends to one shared list, so a single comparison covers both the receivers and the
 * sequence across objects. Interface elements are tried before the world, and a press fixes the
 * target that later drags and the release go to. Events are read after a frame has been stepped.
 */
#include "ui_fixture.h"

#include "platform/ui/button.h"

using namespace gloam;
using gloam::test::UiFixture;

namespace {

using Pointer = UiFixture;

TEST_F(Pointer, APressReachesTheWorldObjectUnderItWithThePointHit) {
    SceneObject& crate = sphere("Crate", {0, 0, 10}, 1);
    auto& events = logOn(crate);
    engine.pointer().press(kCentre);
    frame();
    engine.pointer().moveTo(kCentre + Vec2{2, 0});
    frame();
    engine.pointer().release();
    frame();
    // The frame of the press already brings a drag, and the frame of the move a second one. The
    // move stays on the crate, so there is no second enter.
    EXPECT_EQ(log, (std::vector<std::string>{"Crate.enter", "Crate.down", "Crate.drag", "Crate.drag",
                                             "Crate.up", "Crate.click"}));
    EXPECT_TRUE(events.last.hasWorldPoint);
    // The sphere is centred at z = 10 with radius 1, so the ray along +z meets its near side at z
    // = 9.
    EXPECT_NEAR(events.last.worldPoint.z, 9, 1e-2);
    EXPECT_FALSE(events.last.onInterface);
}

TEST_F(Pointer, AnInterfaceElementAboveTheWorldTakesThePressUnlessItCannot) {
    struct Case {
        const char* name;
        bool active, enabled, raycastTarget;
        bool interfaceTakesIt;
    };
    // Each failing case switches off one condition only, which shows that any of the three is
    // enough to let the press through to the crate.
    const Case cases[] = {
        {"visible", true, true, true, true},
        {"inactive", false, true, true, false},
        {"disabled", true, false, true, false},
        {"not a raycast target", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The picker keeps raw pointers to the scene objects, and the previous case destroyed its
        // crate, so the old entry must go before the next tap.
        picker.spheres.clear();
        logOn(sphere("Crate", {0, 0, 10}, 1));
        Image& cover = image("Cover", kCentre, {200, 200});
        logOn(cover.object());
        cover.raycastTarget = c.raycastTarget;
        cover.setEnabled(c.enabled);
        cover.object().setActive(c.active);
        tap(kCentre);
        const std::string expected = c.interfaceTakesIt ? "Cover.down" : "Crate.down";
        EXPECT_NE(std::find(log.begin(), log.end(), expected), log.end());
        const std::string other = c.interfaceTakesIt ? "Crate.down" : "Cover.down";
        EXPECT_EQ(std::find(log.begin(), log.end(), other), log.end());
        cover.object().destroy();
        engine.scene().find("Crate")->destroy();
        // Steps once after the destroy calls, so the next case starts with neither object in the
        // scene.
        frame();
    }
}

TEST_F(Pointer, TheTopmostElementWinsByCanvasOrderThenSiblingOrder) {
    logOn(image("Back", kCentre, {300, 300}).object());
    logOn(image("Front", kCentre, {100, 100}).object()); // a later sibling draws over
    tap(kCentre);
    // Front reaches 50 units from the centre and Back 150, so a tap 120 to the right can hit only
    // Back. A tap is pressed and released within one frame, hence no drag in the log.
    tap(kCentre + Vec2{120, 0}); // only Back is there
    EXPECT_EQ(log, (std::vector<std::string>{"Front.enter", "Front.down", "Front.up", "Front.click",
                                             "Back.enter", "Back.down", "Back.up", "Back.click"}));

    // A canvas of a higher sort order is over the first one, whatever the order they came in.
    SceneObject& overlayObject = engine.scene().createObject("Overlay");
    overlayObject.addComponent<Canvas>().sortOrder = 5;
    logOn(image("Popup", kCentre, {50, 50}, &overlayObject).object());
    canvas->setEnabled(false);
    canvas->setEnabled(true); // now the canvas enabled last, but still of the lower order
    log.clear();
    tap(kCentre);
    // Entry 0 is the enter event, so the press is entry 1.
    EXPECT_EQ(log.at(1), "Popup.down");
    // 100 units to the right is outside Popup (25) and Front (50) but inside Back (150).
    EXPECT_EQ(engine.pointer().interfaceObjectAt(kCentre + Vec2{100, 0})->name(), "Back");
    EXPECT_EQ(engine.pointer().interfaceObjectAt({5, 5}), nullptr);
}

TEST_F(Pointer, AGraphicOnlyChildHandsItsEventsToTheControlAboveIt) {
    SceneObject& buttonObject = element("Play", kCentre, {200, 80});
    buttonObject.addComponent<Image>();
    buttonObject.addComponent<Button>();
    logOn(buttonObject);
    // The icon covers the tapped point but has no component that handles pointer events, so the
    // button's object gets them, click included.
    image("Icon", kCentre, {40, 40}, &buttonObject); // nothing but a picture
    tap(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"Play.enter", "Play.down", "Play.up", "Play.click"}));
}

TEST_F(Pointer, DragAndReleaseGoToThePressTargetAndClickNeedsTheReleaseOverIt) {
    logOn(image("Knob", {100, 100}, {50, 50}).object());
    logOn(image("Elsewhere", {600, 100}, {50, 50}).object());
    auto& p = engine.pointer();
    p.press({100, 100});
    frame();
    frame(); // held without moving: still one drag a frame
    // Elsewhere is entered, yet the drag and the release still go to Knob. The release is not over
    // Knob, so no click follows.
    p.moveTo({600, 100});
    frame();
    p.release();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Knob.enter", "Knob.down", "Knob.drag", "Knob.drag",
                                             "Elsewhere.enter", "Knob.drag", "Knob.up"}));
    EXPECT_FALSE(p.isHeld());

    // Coming back over the pressed element before the release makes it a click after all.
    log.clear();
    // All four pointer calls fall between two frames; the click depends on where the release
    // happens, not on the path taken.
    p.press({100, 100});
    p.moveTo({600, 100});
    p.moveTo({101, 100});
    p.release();
    frame();
    EXPECT_EQ(log.back(), "Knob.click");
}

TEST_F(Pointer, APressWithNothingUnderItOrNoMainCameraReachesNobody) {
    SceneObject& crate = sphere("Crate", {0, 0, 10}, 1);
    logOn(crate);
    tap({10, 10}); // the ray misses the sphere
    // Without a camera tagged MainCamera there is no ray to cast, so even a tap straight at the
    // crate finds nothing.
    engine.scene().find("Camera")->setTag("Untagged");
    tap(kCentre);
    EXPECT_TRUE(log.empty());
}

} // namespace
