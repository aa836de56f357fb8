#include "runner/format.h"

#include <cmath>
#include <cstdio>

namespace gloam::app {

std::string fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    std::string out = text;
    if (out.starts_with('-') && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

std::string pixels(Vec2 p) {
    return "(" + fixed(p.x, 0) + ", " + fixed(p.y, 0) + ")";
}

std::string metres(Vec3 p) {
    return "(" + fixed(p.x, 1) + ", " + fixed(p.y, 1) + ", " + fixed(p.z, 1) + ")";
}

} // namespace gloam::app
