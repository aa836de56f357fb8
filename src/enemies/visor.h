#pragma once
// A marker the level puts on objects to find them by type; it does nothing itself.

#include "platform/core/component.h"

namespace gloam {

class Visor : public Component {};

} // namespace gloam
