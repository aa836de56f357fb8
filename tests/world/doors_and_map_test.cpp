// Doors that record their opening, and the map's marker.

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "world/doors_save.h"
#include "world/map_gps.h"
#include "world/save_items.h"
#include "world_fixture.h"

namespace gloam::test {
namespace {

// Checks the link from a door's number to its saved flag, and the map screen's choice of marker. A
// door sets a static and leaves the store alone until a checkpoint saves. The map reads
// MapGPS::GPS_num when its screen is switched on, uses it as an index into GPS_Point, and hides
// the marker again when the screen is switched off.
TEST_F(WorldFixture, EachDoorNumberSetsItsOwnFlagAndNoOther) {
    const std::pair<int, bool*> doors[] = {
        {1, &SaveItems::DoorMorgRight},   {2, &SaveItems::doorToilet},
        {3, &SaveItems::DublleDoorRight}, {4, &SaveItems::DublleDoorLeft},
        {5, &SaveItems::DoorVentelLeft},  {6, &SaveItems::DoorVentelRight},
        {7, &SaveItems::SkafVentel},      {8, &SaveItems::WhiteDoor},
        {9, &SaveItems::DoorMonster},     {10, &SaveItems::NextDoorToMonster},
        {11, &SaveItems::kabinkaToilet1}, {12, &SaveItems::kabinkaToilet2},
    };
    // Counts the raised flags among all of SaveItems. A count of 1 together with the door's own
    // flag being true rules out that another was set.
    auto flagsSet = [] {
        int n = 0;
        for (bool* f : SaveItems::allFlags())
            n += *f;
        return n;
    };
    SceneObject& o = engine.scene().createObject("Door");
    auto& door = o.addComponent<DoorsSave>();
    for (auto [n, flag] : doors) {
        // Clears the previous door's flag, without which the count would grow with every round.
        resetAllStatics();
        door.DoorNumber = n;
        door.DoorOpen();
        EXPECT_TRUE(*flag) << "door " << n;
        EXPECT_EQ(flagsSet(), 1) << "door " << n;
    }
    resetAllStatics();
    // Valid numbers are 1 to 12, so these lie just outside both ends and further off; they must
    // change nothing.
    for (int n : {0, -1, 13, 100})
        door.DoorsOpen(n);
    EXPECT_EQ(flagsSet(), 0);
    EXPECT_TRUE(store.entries().empty()); // saved only at the next checkpoint
}

struct MapScreen : WorldFixture {
    SceneObject* screen = nullptr;
    std::vector<SceneObject*> markers;

    void build(int markerCount) {
        Engine::Construction build(engine);
        screen = &engine.scene().createObject("Map");
        // Switched off before MapGPS is added, so that the first opening is the one a test makes,
        // after it has chosen GPS_num.
        screen->setActive(false);
        auto& gps = screen->addComponent<MapGPS>();
        for (int i = 0; i < markerCount; ++i) {
            SceneObject& m = engine.scene().createObject("Marker" + std::to_string(i), screen);
            m.setActive(false);
            markers.push_back(&m);
            gps.GPS_Point.push_back(m.ref());
        }
    }
};

TEST_F(MapScreen, OpeningTheMapShowsTheChosenMarkerAndClosingItHidesIt) {
    build(3);
    MapGPS::GPS_num = 1;
    screen->setActive(true);
    EXPECT_FALSE(markers[0]->activeSelf());
    EXPECT_TRUE(markers[1]->activeSelf());
    EXPECT_FALSE(markers[2]->activeSelf());
    screen->setActive(false);
    // Asks for the marker's own switch, which closing the screen has to turn off; a hidden parent
    // alone would not change it.
    EXPECT_FALSE(markers[1]->activeSelf());
}

TEST_F(MapScreen, AMarkerNumberOutsideTheListShowsNothingWithAWarning) {
    build(2);
    // With two markers the valid indices are 0 and 1, so 2 is the first past the end and -1 is
    // below the start.
    for (int n : {2, -1}) {
        MapGPS::GPS_num = n;
        Warnings warnings;
        screen->setActive(true);
        screen->setActive(false);
        for (SceneObject* m : markers)
            EXPECT_FALSE(m->activeSelf());
        // The screen was opened and closed, so a single warning means that closing does not
        // complain a second time.
        EXPECT_EQ(warnings.lines.size(), 1u) << n;
        EXPECT_EQ(warnings.count("GPS_Point"), 1);
    }
}

} // namespace
} // namespace gloam::test
