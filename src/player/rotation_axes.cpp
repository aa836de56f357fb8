/*
 * Gives reflection the RotationAxes names; their numbers must match the enum's own values.
 */
#include "player/rotation_axes.h"

namespace gloam {

namespace {
constexpr EnumEntry kRotationAxesNames[] = {{"MouseXAndY", 0}, {"MouseX", 1}, {"MouseY", 2}};
} // namespace

std::span<const EnumEntry> enumEntries(RotationAxes) {
    return kRotationAxesNames;
}

} // namespace gloam
