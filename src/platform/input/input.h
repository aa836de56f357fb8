#pragma once
// Named axes, keys and the device's tilt, as the front end, the on-screen joystick or a
// scenario feed them. Read by gameplay once a frame.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace gloam {

enum class Key : std::int32_t {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, LeftShift, RightShift, LeftControl, LeftAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow, Mouse0, Mouse1,
    Count
};
std::span<const EnumEntry> enumEntries(Key);
const char* keyName(Key key);
Key keyFromName(std::string_view name); // Key::None when unknown

class Input {
public:
    float axis(std::string_view name) const;
    void setAxis(std::string_view name, float value);

    bool key(Key k) const { return held_[index(k)]; }
    bool keyDown(Key k) const { return down_[index(k)]; }
    bool keyUp(Key k) const { return up_[index(k)]; }
    void setKey(Key k, bool held);

    // Device acceleration in g, as the phone's sensor reports it (x right, y up the screen).
    Vec3 acceleration() const { return acceleration_; }
    void setAcceleration(Vec3 a) { acceleration_ = a; }

    // The head-mounted viewer's back button, pressed this frame.
    bool backPressed() const { return back_; }
    void pressBack() { backPending_ = true; }

    // Called by the engine at the start of each frame: this frame's presses become visible.
    void beginFrame();

private:
    static std::size_t index(Key k) {
        auto i = static_cast<std::size_t>(k);
        return i < kKeys ? i : 0;
    }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    struct Axis {
        std::string name;
        float value = 0;
    };
    std::vector<Axis> axes_;
    std::array<bool, kKeys> held_{}, down_{}, up_{}, pendingDown_{}, pendingUp_{};
    Vec3 acceleration_{0, 0, -1};
    bool back_ = false, backPending_ = false;
};

} // namespace gloam
