#pragma once
// Animation content: clips (tracks of keyframes and timed events) and state controllers
// (parameters, states playing clips, transitions on parameter conditions).

#include "platform/content/component_desc.h"
#include "platform/core/asset_kind.h"
#include "platform/core/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gloam {

// --- Clips

enum class TrackProperty { Position, Rotation, Scale, Active, Field };

// Position, Euler rotation (degrees) and scale keys are vectors; active keys are flags; a field
// key is a number, a flag or a colour, whichever the field takes.
using KeyValue = std::variant<float, bool, Vec3, Color>;

struct Keyframe {
    float time = 0;
    KeyValue value;
};

struct AnimationTrackDesc {
    std::string target; // "" for the animated object itself, or a child path "Child/Grandchild"
    TrackProperty property = TrackProperty::Position;
    std::string component;      // TrackProperty::Field: the component type, "AudioSource"
    std::string field;          // TrackProperty::Field: its reflected field, "volume"
    std::vector<Keyframe> keys; // in time order
};

using EventArgument = std::variant<std::monostate, int, float, bool, std::string>;

// At `time`, the operation of that name is called on the animated object's components.
struct AnimationEventDesc {
    float time = 0;
    std::string operation;
    EventArgument argument;
};

struct AnimationClipDesc {
    static constexpr AssetKind kAssetKind = AssetKind::Animation;
    std::string name;
    float length = 0; // seconds
    bool loop = false;
    std::vector<AnimationTrackDesc> tracks;
    std::vector<AnimationEventDesc> events; // in time order
    std::string path;                       // where it is written in assets.json
};

// --- Controllers

enum class ParameterType { Bool, Int, Float, Trigger };

struct ControllerParameterDesc {
    std::string name;
    ParameterType type = ParameterType::Bool;
    std::variant<bool, int, float> defaultValue; // bool for Bool and Trigger
};

struct ControllerStateDesc {
    std::string name;
    std::string clip; // an animation clip's name; empty for a state that plays nothing
    float speed = 1;
    std::optional<bool> loop;              // overrides the clip's own loop flag when set
    std::vector<ComponentDesc> behaviours; // each told when the state is entered and left
};

enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct TransitionConditionDesc {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0; // unused by If and IfNot
};

inline constexpr std::string_view kAnyState = "Any";

struct ControllerTransitionDesc {
    std::string from; // a state's name, or kAnyState
    std::string to;
    std::vector<TransitionConditionDesc> conditions; // all must hold
    bool hasExitTime = false;
    float exitTime = 1; // normalised time of the source state's clip (1 = its end)
    float duration = 0; // cross-fade, seconds
};

struct ControllerDesc {
    static constexpr AssetKind kAssetKind = AssetKind::Controller;
    std::string name;
    std::vector<ControllerParameterDesc> parameters;
    std::string defaultState;
    std::vector<ControllerStateDesc> states;
    std::vector<ControllerTransitionDesc> transitions; // in authored order: the first that holds wins
    std::string path;

    const ControllerStateDesc* state(std::string_view name) const;
    const ControllerParameterDesc* parameter(std::string_view name) const;
};

std::string_view parameterTypeName(ParameterType type);
std::string_view conditionModeName(ConditionMode mode);

} // namespace gloam
