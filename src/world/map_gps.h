#pragma once
// The map screen's marker: shows the marker the last map volume chose while the map is open.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace gloam {

class MapGPS : public Component {
  public:
    std::vector<ObjectRef> GPS_Point; // the map's markers

    static inline std::int32_t GPS_num = 0; // the marker to show; saved as "GPS_num"

    void onEnable() override;
    void onDisable() override;

    static void resetStatics() { GPS_num = 0; }

  private:
    SceneObject* marker(bool warn) const; // GPS_Point[GPS_num], or null when out of range
};

} // namespace gloam
