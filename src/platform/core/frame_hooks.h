#pragma once
// Which per-frame hooks a component type overrides. The frame walks only the components
// that have a hook, so a thousand components with nothing to do each frame cost nothing.

#include <type_traits>

namespace gloam {

class Component;

struct FrameHooks {
    bool fixedUpdate = true;
    bool update = true;
    bool lateUpdate = true;
};

// A type that does not override a hook still names Component's own member.
template <class T> constexpr FrameHooks frameHooksOf() {
    return {!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>,
            !std::is_same_v<decltype(&T::update), void (Component::*)()>,
            !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>};
}

} // namespace gloam
