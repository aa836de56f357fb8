#pragma once
// Two adjustments of how a level is drawn: the parts of an object that are drawn just after the
// rest of the solid world, and a terrain kept bare of grass and small detail.

#include <vector>

#include "platform/core/component.h"

namespace gloam {

class Renderer;
struct MaterialDesc;

// Every renderer in its object and below (inactive ones too), but those with the stopped
// material, draws in the queue just after solid geometry. Checked every frame, so parts that
// appear later follow.
class Obscured : public Component {
  public:
    static constexpr std::int32_t kObscuredQueue = 2002;

    const MaterialDesc* stoppedMaterial = nullptr;

    void update() override;

  private:
    std::vector<Renderer*> renderers_; // reused each frame
};

class CollectDetailPatches_Disable : public Component {
  public:
    void awake() override;
};

} // namespace gloam
