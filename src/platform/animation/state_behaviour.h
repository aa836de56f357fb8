#pragma once
// A hook attached to a state of a state controller: told when its animator enters and leaves
// the state, and on every animator update in between. Gameplay subclasses it and registers the
// class by the name that controllers write in a state's "behaviours":
//
//   const bool registered = registerStateBehaviour<RootMotionOff>("RootMotionOff");
//
// Behaviours are not components: they belong to no object and have no lifecycle of their own.
// Each animator makes its own instance of every behaviour of every state of its controller, so a
// behaviour may keep state per animator. Authored fields on a behaviour are not supported.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

class Animator;

class StateBehaviour {
  public:
    StateBehaviour() = default;
    virtual ~StateBehaviour() = default;
    StateBehaviour(const StateBehaviour&) = delete;
    StateBehaviour& operator=(const StateBehaviour&) = delete;

    virtual void onStateEnter(Animator&) {}
    virtual void onStateUpdate(Animator&) {}
    virtual void onStateExit(Animator&) {}
};

using StateBehaviourFactory = std::unique_ptr<StateBehaviour> (*)();

namespace stateBehaviours {
bool add(std::string name, StateBehaviourFactory create); // used by registerStateBehaviour<T>
// A new behaviour of the registered type, or null when no type has that name.
std::unique_ptr<StateBehaviour> create(std::string_view name);
bool exists(std::string_view name);
std::vector<std::string> names();
} // namespace stateBehaviours

template <class T> bool registerStateBehaviour(std::string name) {
    return stateBehaviours::add(std::move(name),
                                []() -> std::unique_ptr<StateBehaviour> { return std::make_unique<T>(); });
}

} // namespace gloam
