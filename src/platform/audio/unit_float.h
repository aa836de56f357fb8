#pragma once
// A float held in [0, 1]: every write clamps, whether from code, content or an animation track.

#include "platform/core/math.h"

namespace gloam {

class UnitFloat {
  public:
    constexpr UnitFloat() = default;
    UnitFloat(float v) : v_(mathf::clamp01(v)) {}
    UnitFloat& operator=(float v) { return v_ = mathf::clamp01(v), *this; }
    UnitFloat& operator+=(float d) { return *this = v_ + d; }
    UnitFloat& operator-=(float d) { return *this = v_ - d; }
    UnitFloat& operator*=(float f) { return *this = v_ * f; }
    operator float() const { return v_; }

  private:
    float v_ = 1;
};

} // namespace gloam
