#pragma once
// The close button of the note view.

#include "platform/core/component.h"

namespace gloam {

class ButtonControl : public Component {
  public:
    ObjectRef Paper; // the note view

    void ClosedPaper();
};

} // namespace gloam
