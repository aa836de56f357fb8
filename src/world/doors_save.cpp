/*
 * Turns a door number into one of SaveItems' flags and sets that flag in memory only. DoorOpen
 * passes the component's own DoorNumber to DoorsOpen, and level 2's start later reads the flags to
 * pose the doors.
 */
#include "world/doors_save.h"

#include "platform/core/reflection.h"
#include "world/save_items.h"

namespace gloam {

namespace {
// Door number n records its opening in kDoorFlags[n - 1].
constexpr bool* kDoorFlags[] = {
    &SaveItems::DoorMorgRight,     // 1
    &SaveItems::doorToilet,        // 2
    &SaveItems::DublleDoorRight,   // 3
    &SaveItems::DublleDoorLeft,    // 4
    &SaveItems::DoorVentelLeft,    // 5
    &SaveItems::DoorVentelRight,   // 6
    &SaveItems::SkafVentel,        // 7
    &SaveItems::WhiteDoor,         // 8
    &SaveItems::DoorMonster,       // 9
    &SaveItems::NextDoorToMonster, // 10
    &SaveItems::kabinkaToilet1,    // 11
    &SaveItems::kabinkaToilet2,    // 12
};
} // namespace

void DoorsSave::DoorOpen() {
    DoorsOpen(DoorNumber);
}

void DoorsSave::DoorsOpen(std::int32_t n) {
    // Numbers start at 1: 1 sets DoorMorgRight and 12 sets kabinkaToilet2, while 13 or the default
    // 0 would index outside the table.
    if (n < 1 || n > static_cast<std::int32_t>(std::size(kDoorFlags))) return;
    *kDoorFlags[n - 1] = true;
}

namespace {
const bool registered = reflect<DoorsSave>("DoorsSave", [](TypeBuilder<DoorsSave>& t) {
    t.field("DoorNumber", &DoorsSave::DoorNumber)
        .op("DoorOpen", &DoorsSave::DoorOpen)
        .op("DoorsOpen", &DoorsSave::DoorsOpen);
});
} // namespace

} // namespace gloam
