#pragma once
// The witch keeps turning to face the player.

#include "platform/core/component.h"

namespace gloam {

class Witch : public Component {
  public:
    void awake() override;
    void update() override;

  private:
    ObjectRef MyTransform;
    ObjectRef PlayerTransform;
};

} // namespace gloam
