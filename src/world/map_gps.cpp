/*
 * Turns the marker number into a visible map marker: onEnable activates the entry GPS_num selects
 * at that moment and onDisable deactivates it, both going through marker() for the range test.
 */
#include "world/map_gps.h"

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/core/statics.h"

namespace gloam {

SceneObject* MapGPS::marker(bool warn) const {
    // The sign is tested before the cast, because -1 as a size_t becomes a huge index. With 3
    // points, 0 to 2 pass and 3 is refused.
    if (GPS_num < 0 || static_cast<std::size_t>(GPS_num) >= GPS_Point.size()) {
        if (warn)
            logWarn("MapGPS on ", object().name(), ": marker ", GPS_num, " is not one of its ",
                    GPS_Point.size(), " GPS_Point entries; no marker shown");
        return nullptr;
    }
    return GPS_Point[static_cast<std::size_t>(GPS_num)].get();
}

void MapGPS::onEnable() {
    if (SceneObject* m = marker(true)) m->setActive(true);
}

void MapGPS::onDisable() {
    if (SceneObject* m = marker(false)) m->setActive(false); // warned when it opened
}

namespace {
const bool registered =
    reflect<MapGPS>("MapGPS", [](TypeBuilder<MapGPS>& t) { t.field("GPS_Point", &MapGPS::GPS_Point); });
const bool staticsRegistered = registerStaticReset("MapGPS", [] { MapGPS::resetStatics(); });
} // namespace

} // namespace gloam
