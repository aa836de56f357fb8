/*
 * Turns numbers, points and lists into short text for messages. The point formats go through
 * fixed, so they share its rounding and its treatment of negative zero.
 */
#include "runner/format.h"

#include <cmath>
#include <cstdio>

#include "platform/core/log.h"

namespace gloam::app {

std::string fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    std::string out = text;
    // A small negative number can round to zero and keep its sign: -0.004 with 2 digits prints
    // "-0.00" and becomes "0.00". "-0.01" has a digit other than 0 and keeps its minus.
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

std::string listed(const std::vector<std::string>& items, bool quoted) {
    constexpr std::size_t kAtMost = 8;
    std::string out;
    for (std::size_t i = 0; i < items.size() && i < kAtMost; ++i)
        out += cat(i ? ", " : "", quoted ? "\"" : "", items[i], quoted ? "\"" : "");
    // Ten items give the first eight, then " and 2 more".
    if (items.size() > kAtMost) out += cat(" and ", items.size() - kAtMost, " more");
    return out;
}

} // namespace gloam::app
