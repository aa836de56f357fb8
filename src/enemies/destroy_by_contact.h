#pragma once
// An obstacle on the night road: the car that runs into it stops the road, and the obstacle
// is gone. Anything else that touches it leaves both as they are.

#include "platform/core/component.h"

namespace gloam {

class Destroy_By_Contact : public Component {
  public:
    void onCollisionEnter(Collision& collision) override;

  private:
    void stopTheRoad();
};

} // namespace gloam
