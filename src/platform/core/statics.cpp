/*
 * Collects reset callbacks in a list built on first use, so static initialisers can register at
 * any time, and runs them in registration order.
 */
#include "platform/core/statics.h"

#include <vector>

namespace gloam {

namespace {
struct Entry {
    const char* owner;
    void (*reset)();
};
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}
} // namespace

bool registerStaticReset(const char* owner, void (*reset)()) {
    entries().push_back({owner, reset});
    return true;
}

void resetAllStatics() {
    for (const Entry& e : entries()) e.reset();
}

} // namespace gloam
