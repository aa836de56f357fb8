#pragma once
// A state controller on an object: the controller's parameters, the current state playing its
// clip, and transitions on parameter conditions. Advanced by the animation system after the
// frame's sequences; a disabled animator (or one on an inactive object) holds its pose, state and
// parameters and does not advance.
//
// Each frame: the state's clip moves on by the frame time × speed × the state's speed, the
// state's behaviours get onStateUpdate, then the transitions are tried in authored order ("Any"
// ones among them): the first whose conditions all hold, and whose exit time has been reached if it
// has one, is taken, and the triggers it tests are consumed. One transition per frame. Cross-fades
// are not blended: a transition switches at its start, whatever its duration.
//
// Exit time (normalised time of the state; 1 is the clip's end, a state without a clip lasts 1 s):
// below 1 it is reached each time a pass of the state crosses that fraction; 1 or more, once the
// normalised time has got there (and from then on). An "Any" transition into the current state is
// taken only when it tests a trigger, so a bool condition does not restart the state every frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/clip_playback.h"
#include "platform/core/component.h"

namespace gloam {

struct AnimationClipDesc;
struct ControllerDesc;
struct ControllerParameterDesc;
struct ControllerStateDesc;
struct ControllerTransitionDesc;
struct TransitionConditionDesc;
enum class ParameterType;
class StateBehaviour;

class Animator : public Component {
  public:
    Animator();
    ~Animator() override;

    const ControllerDesc* controller = nullptr;
    // Kept for gameplay to read and switch; this engine has no root motion to apply.
    bool applyRootMotion = false;
    float speed = 1;

    // Parameters by name. An unknown name, or one of another type, is logged (debug) and ignored.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    // The current state ("" without a controller) and its normalised time (1 per pass of its clip).
    const std::string& currentStateName() const;
    float normalizedTime() const;
    bool isInState(std::string_view stateName) const;
    // Switches to the state now, from its start (its behaviours are told at once).
    void play(std::string_view stateName);

    // Advances by `seconds` of game time; the animation system calls it each frame.
    void animate(float seconds);

    void onEnable() override;
    void onDisable() override;

  private:
    struct Parameter {
        const ControllerParameterDesc* desc = nullptr;
        bool b = false;
        int i = 0;
        float f = 0;
    };
    struct State {
        const ControllerStateDesc* desc = nullptr;
        const AnimationClipDesc* clip = nullptr;
        bool loop = false;
        std::vector<std::unique_ptr<StateBehaviour>> behaviours;
    };
    struct Condition {
        const TransitionConditionDesc* desc = nullptr;
        int parameter = -1;
    };
    struct Transition {
        const ControllerTransitionDesc* desc = nullptr;
        int from = -1; // -1: from any state
        int to = -1;
        std::size_t firstCondition = 0;
        std::size_t conditionCount = 0;
        bool testsTrigger = false;
    };
    // Builds the runtime tables when the controller changed (not while a behaviour is being
    // called); false without a controller.
    bool bind() const;
    void rebuild();
    Parameter* parameter(std::string_view name, ParameterType type, const char* use) const;
    int stateIndex(std::string_view name) const;
    bool holds(const Transition& t, double before, double after, bool fresh) const;
    // Both return false when a behaviour destroyed this animator or switched its state.
    bool enter(int state);
    bool leave();
    bool goesOn(const AnyRef& self, unsigned serial) const;
    double normalized() const;

    const ControllerDesc* bound_ = nullptr;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<Condition> conditions_;
    int current_ = -1;
    bool entered_ = false;
    bool fresh_ = false;       // no transition tried since the state was entered
    unsigned stateSerial_ = 0; // counts state changes, so a behaviour's switch is noticed
    int dispatching_ = 0;      // behaviours being called: the tables must stay as they are
    ClipPlayback playback_;
};

} // namespace gloam
