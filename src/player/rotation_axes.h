#pragma once
// Which axes a look control turns its object about.

#include <cstdint>
#include <span>

#include "platform/core/reflection.h"

namespace gloam {

enum class RotationAxes : std::int32_t { MouseXAndY = 0, MouseX = 1, MouseY = 2 };
std::span<const EnumEntry> enumEntries(RotationAxes);

} // namespace gloam
