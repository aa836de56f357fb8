/*
 * Keeps two lists of components, animators and clip animations, and advances them once a frame,
 * all animators first. The lists hold plain pointers, so a component has to remove itself before
 * it goes away. Removal only blanks a slot, and the blanks are squeezed out after both passes,
 * which keeps indexes steady while handlers add and remove members.
 */
#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/content/content.h"
#include "platform/core/engine.h"

namespace gloam {

template <class T> void AnimationSystem::Roster<T>::add(T& t) {
    // Adding a member twice has no effect, so nothing advances twice in a frame.
    if (std::find(members.begin(), members.end(), &t) == members.end()) members.push_back(&t);
}

template <class T> void AnimationSystem::Roster<T>::remove(T& t) {
    // Nulled, not erased: the frame's pass may be walking the list.
    auto it = std::find(members.begin(), members.end(), &t);
    if (it == members.end()) return;
    *it = nullptr;
    holes = true;
}

template <class T> void AnimationSystem::Roster<T>::compact() {
    if (!holes) return;
    std::erase(members, nullptr);
    holes = false;
}

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
    animators_.members.reserve(256);
    animations_.members.reserve(256);
}

void AnimationSystem::setClipLookup(ClipLookup lookup) {
    lookup_ = std::move(lookup);
}

const AnimationClipDesc* AnimationSystem::findClip(std::string_view name) const {
    return lookup_ ? lookup_(name) : engine_.content().assets().animation(name);
}

void AnimationSystem::add(Animator& animator) {
    animators_.add(animator);
}
void AnimationSystem::remove(Animator& animator) {
    animators_.remove(animator);
}
void AnimationSystem::add(Animation& animation) {
    animations_.add(animation);
}
void AnimationSystem::remove(Animation& animation) {
    animations_.remove(animation);
}

void AnimationSystem::afterSequences() {
    // Each list's size is read before its walk. A component switched off and on again by a handler
    // loses its old slot and gets one past that size, so it is not advanced twice.
    const float dt = engine_.time().deltaTime();
    // A handler may disable, destroy or enable others: walk by index, new members wait.
    const std::size_t animators = animators_.members.size();
    for (std::size_t i = 0; i < animators; ++i)
        if (Animator* a = animators_.members[i]; a && a->isActiveAndEnabled() && !a->destroyed())
            a->animate(dt);
    const std::size_t animations = animations_.members.size();
    for (std::size_t i = 0; i < animations; ++i)
        if (Animation* a = animations_.members[i]; a && a->isActiveAndEnabled() && !a->destroyed())
            a->animate(dt);
    animators_.compact();
    animations_.compact();
}

} // namespace gloam
