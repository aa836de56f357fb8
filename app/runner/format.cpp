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

// Built by appending: g++ 12 at -O3 warns falsely on `"(" + std::string`.
std::string pixels(Vec2 p) {
    std::string out = "(";
    out.append(fixed(p.x, 0)).append(", ").append(fixed(p.y, 0)).append(")");
    return out;
}

std::string metres(Vec3 p) {
    std::string out = "(";
    out.append(fixed(p.x, 1)).append(", ").append(fixed(p.y, 1)).append(", ").append(fixed(p.z, 1)).append(")");
    return out;
}

} // namespace gloam::app
