#pragma once
// The pig's death scene: the body turns from pink to black, dies, and the view goes back to the
// player. Activating the scene's object plays it once; the object is gone after ten seconds.

#include "platform/core/component.h"

namespace gloam {

class Instruktion;
struct MaterialDesc;

class Pig : public Component {
  public:
    ObjectRef pig;  // the body whose material changes
    ObjectRef mask; // shown at the end
    const MaterialDesc* pink = nullptr;
    const MaterialDesc* black = nullptr;

    void awake() override;

  private:
    Sequence DeathScene();
    void setBodyMaterial(const MaterialDesc* material);

    Ref<Instruktion> Inst;
};

} // namespace gloam
