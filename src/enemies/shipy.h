#pragma once
// The spike trap. Its clip's events raise and lower the spike pulse that the weapon volume on
// the spikes (tagged "Enemy") turns into a hit.

#include "platform/core/component.h"

namespace gloam {

class Shipy : public Component {
  public:
    static inline bool pickAttack = false;
    static void resetStatics() { pickAttack = false; }
};

} // namespace gloam
