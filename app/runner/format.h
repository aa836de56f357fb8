#pragma once
// Numbers, points and lists as the runner's messages and transcript write them.

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace gloam::app {

// 3.14159 with 2 digits: "3.14"; never "-0.00".
std::string fixed(double value, int digits);
// "(640, 360)" in whole pixels; "(1.0, 0.0, 2.5)" in metres.
std::string pixels(Vec2 p);
std::string metres(Vec3 p);
// "a, b, c", quoted or not, the first eight and how many more.
std::string listed(const std::vector<std::string>& items, bool quoted);

} // namespace gloam::app
