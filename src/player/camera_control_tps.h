#pragma once
// A follow camera behind and above the player for levels seen from outside; it
// comes in front of walls between it and the player.

#include <cstdint>
#include <span>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace gloam {

enum class InversionY : std::int32_t { Disabled = 0, Enabled = 1 };
enum class Smooth : std::int32_t { Disabled = 0, Enabled = 1 };
std::span<const EnumEntry> enumEntries(InversionY);
std::span<const EnumEntry> enumEntries(Smooth);

class CameraControlTPS : public Component {
  public:
    float distance = 5;
    float height = 2.3f;
    float minY = 15;
    float maxY = 15;
    InversionY inversionY = InversionY::Disabled;
    Smooth smooth = Smooth::Enabled;
    float speed = 8;
    float rotationY = 0;
    ObjectRef player; // the object tagged "Player", found at creation

    void awake() override;
    void lateUpdate() override;
};

} // namespace gloam
