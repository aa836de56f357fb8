/*
 * Collects input as it arrives and shows it to gameplay one frame at a time. setKey changes the
 * held state at once but only queues the press and release edges; beginFrame publishes the queue
 * for one frame and empties it, so it has to run before that frame's reads. Axes have no such
 * queue: a written value can be read immediately and stays until overwritten.
 */
#include "platform/input/input.h"

namespace gloam {

namespace {
constexpr EnumEntry kKeyNames[] = {
    {"None", 0},       {"A", 1},          {"B", 2},           {"C", 3},          {"D", 4},
    {"E", 5},          {"F", 6},          {"G", 7},           {"H", 8},          {"I", 9},
    {"J", 10},         {"K", 11},         {"L", 12},          {"M", 13},         {"N", 14},
    {"O", 15},         {"P", 16},         {"Q", 17},          {"R", 18},         {"S", 19},
    {"T", 20},         {"U", 21},         {"V", 22},          {"W", 23},         {"X", 24},
    {"Y", 25},         {"Z", 26},         {"Alpha0", 27},     {"Alpha1", 28},    {"Alpha2", 29},
    {"Alpha3", 30},    {"Alpha4", 31},    {"Alpha5", 32},     {"Alpha6", 33},    {"Alpha7", 34},
    {"Alpha8", 35},    {"Alpha9", 36},    {"Space", 37},      {"Return", 38},    {"Escape", 39},
    {"Backspace", 40}, {"Tab", 41},       {"LeftShift", 42},  {"RightShift", 43}, {"LeftControl", 44},
    {"LeftAlt", 45},   {"UpArrow", 46},   {"DownArrow", 47},  {"LeftArrow", 48}, {"RightArrow", 49},
    {"Mouse0", 50},    {"Mouse1", 51},
};
// Checks the count only. keyName uses the key's value as an index into the table, so the entries
// must also stay in enum order.
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count));
} // namespace

std::span<const EnumEntry> enumEntries(Key) { return kKeyNames; }

const char* keyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < std::size(kKeyNames) ? kKeyNames[i].name : "None";
}

Key keyFromName(std::string_view name) {
    for (const EnumEntry& e : kKeyNames)
        if (name == e.name) return static_cast<Key>(e.value);
    return Key::None;
}

float Input::axis(std::string_view name) const {
    for (const Axis& a : axes_)
        if (a.name == name) return a.value;
    return 0;
}

void Input::setAxis(std::string_view name, float value) {
    for (Axis& a : axes_)
        if (a.name == name) {
            a.value = value;
            return;
        }
    axes_.push_back({std::string(name), value});
}

void Input::setKey(Key k, bool held) {
    const std::size_t i = index(k);
    // Only a change makes an edge, so repeated reports of a held key give one press. A key pressed
    // and released between two frames sets both pending flags: the next frame sees keyDown and
    // keyUp true while key is false.
    if (held && !held_[i]) pendingDown_[i] = true;
    if (!held && held_[i]) pendingUp_[i] = true;
    held_[i] = held;
}

void Input::beginFrame() {
    down_ = pendingDown_;
    up_ = pendingUp_;
    pendingDown_.fill(false);
    pendingUp_.fill(false);
    back_ = backPending_;
    backPending_ = false;
}

} // namespace gloam
