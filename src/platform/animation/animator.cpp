/*
 * Runs a state machine described by a ControllerDesc. bind() turns the description into
 * index-based tables whenever the controller has changed, and almost every public call goes
 * through it first. animate() advances the current state's clip, calls the state's behaviours,
 * then looks for a transition and takes it with leave() and enter(). Behaviours and clip events
 * can call back into the animator, switch its state or destroy it, so stateSerial_ and a reference
 * to the animator are checked after each behaviour call before anything else is touched.
 */
#include "platform/animation/animator.h"

#include <cmath>

#include "platform/animation/animation_system.h"
#include "platform/animation/state_behaviour.h"
#include "platform/content/animation_desc.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace gloam {

namespace {

const std::string kNoState;
// As for events: summed frame times round, and an exit time of 1 must be reached on time.
constexpr double kTolerance = 1e-6;

const bool registered = reflect<Animator>("Animator", [](TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .field("speed", &Animator::speed);
});

// Bools and triggers share the field b, so setBool also works on a trigger and setTrigger on a
// bool.
bool isBoolLike(ParameterType t) {
    return t == ParameterType::Bool || t == ParameterType::Trigger;
}

} // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::onEnable() {
    engine().animation().add(*this);
    // The default state begins when the animator does, not at its first step.
    if (bind() && !entered_ && current_ >= 0) enter(current_);
}
void Animator::onDisable() {
    engine().animation().remove(*this);
}

// ---- the controller's tables ----

bool Animator::bind() const {
    // While a behaviour is being called, a changed controller is not taken up yet: the old tables
    // stay in use, and the answer is about the old controller. The first bind() after the calls
    // have returned does the rebuild.
    if (controller != bound_ && dispatching_ == 0) const_cast<Animator*>(this)->rebuild();
    return bound_ != nullptr;
}

// Starts from nothing, so parameter values and the current state are lost when the controller
// changes. Parameters and states have to be filled before the transitions, which refer to both by
// index. Bad entries are logged and skipped or made inert, and the rest of the controller still
// works.
void Animator::rebuild() {
    bound_ = controller;
    parameters_.clear();
    states_.clear();
    transitions_.clear();
    conditions_.clear();
    current_ = -1;
    entered_ = false;
    playback_.stop();
    if (!bound_) return;
    const ControllerDesc& c = *bound_;
    auto problem = [&](const auto&... what) {
        logWarn("controller ", c.name, " on ", object().name(), ": ", what...);
    };

    parameters_.reserve(c.parameters.size());
    for (const ControllerParameterDesc& p : c.parameters) {
        Parameter v;
        v.desc = &p;
        // The default is stored in all three forms, whatever its type; the parameter's declared
        // type decides later which one is read.
        std::visit(
            [&](auto d) {
                v.b = static_cast<bool>(d);
                v.i = static_cast<int>(d);
                v.f = static_cast<float>(d);
            },
            p.defaultValue);
        parameters_.push_back(v);
    }

    states_.reserve(c.states.size());
    for (const ControllerStateDesc& s : c.states) {
        State st;
        st.desc = &s;
        if (!s.clip.empty()) {
            st.clip = engine().animation().findClip(s.clip);
            if (!st.clip)
                problem("state ", s.name, " plays \"", s.clip, "\", which is not an animation clip");
        }
        // The state's own loop setting wins, then the clip's; a state with neither does not loop.
        st.loop = s.loop.value_or(st.clip ? st.clip->loop : false);
        for (const ComponentDesc& b : s.behaviours) {
            auto made = stateBehaviours::create(b.type);
            if (!made) {
                problem("state ", s.name, ": no state behaviour type ", b.type);
                continue;
            }
            if (!b.fields.empty())
                problem("state ", s.name, ": behaviour ", b.type, " takes no fields; ignored");
            st.behaviours.push_back(std::move(made));
        }
        states_.push_back(std::move(st));
    }

    for (const ControllerTransitionDesc& t : c.transitions) {
        Transition tr;
        tr.desc = &t;
        tr.from = t.from == kAnyState ? -1 : stateIndex(t.from);
        tr.to = stateIndex(t.to);
        // Skipped before its conditions are stored, so conditions_ holds no entries without a
        // transition.
        if ((tr.from < 0 && t.from != kAnyState) || tr.to < 0) {
            problem("transition from ", t.from, " to ", t.to, " names no state");
            continue;
        }
        // The conditions of all transitions lie in one array, each transition owning a run of it.
        // With two conditions on the first transition and three on the second, the runs start at 0
        // and 2.
        tr.firstCondition = conditions_.size();
        for (const TransitionConditionDesc& cond : t.conditions) {
            Condition k;
            k.desc = &cond;
            for (std::size_t i = 0; i < parameters_.size(); ++i)
                if (parameters_[i].desc->name == cond.parameter) k.parameter = static_cast<int>(i);
            // The condition is kept with parameter -1, which holds() treats as failed, so the
            // transition is never taken. Dropping the condition instead would make the transition
            // easier to take than its author wrote.
            if (k.parameter < 0)
                problem("transition from ", t.from, " to ", t.to, " tests no parameter ", cond.parameter);
            else if (parameters_[k.parameter].desc->type == ParameterType::Trigger)
                tr.testsTrigger = true;
            conditions_.push_back(k);
        }
        tr.conditionCount = conditions_.size() - tr.firstCondition;
        transitions_.push_back(tr);
    }

    current_ = c.defaultState.empty() ? (states_.empty() ? -1 : 0) : stateIndex(c.defaultState);
    // A default state that names nothing falls back to the first state. Only a controller without
    // states leaves current_ at -1.
    if (current_ < 0 && !states_.empty()) current_ = 0;
}

int Animator::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].desc->name == name) return static_cast<int>(i);
    return -1;
}

// Finds a parameter for both the getters and the setters, which is why it is const and casts the
// result. The name and the type must both fit; otherwise it logs and returns null, so setters do
// nothing and getters return false or 0.
Animator::Parameter* Animator::parameter(std::string_view name, ParameterType type, const char* use) const {
    if (!bind()) {
        logDebug(object().name(), ": ", use, " \"", name, "\" on an animator without a controller");
        return nullptr;
    }
    for (const Parameter& p : parameters_) {
        if (p.desc->name != name) continue;
        const bool fits = p.desc->type == type || (isBoolLike(type) && isBoolLike(p.desc->type));
        if (!fits) {
            logDebug(object().name(), ": ", use, " \"", name, "\", a ", parameterTypeName(p.desc->type),
                     " parameter of ", bound_->name);
            return nullptr;
        }
        return const_cast<Parameter*>(&p);
    }
    logDebug(object().name(), ": ", use, " \"", name, "\": controller ", bound_->name,
             " has no such parameter");
    return nullptr;
}

// ---- parameters ----

void Animator::setBool(std::string_view name, bool value) {
    if (Parameter* p = parameter(name, ParameterType::Bool, "setBool")) p->b = value;
}
bool Animator::getBool(std::string_view name) const {
    const Parameter* p = parameter(name, ParameterType::Bool, "getBool");
    return p && p->b;
}
void Animator::setInteger(std::string_view name, int value) {
    if (Parameter* p = parameter(name, ParameterType::Int, "setInteger")) p->i = value;
}
int Animator::getInteger(std::string_view name) const {
    const Parameter* p = parameter(name, ParameterType::Int, "getInteger");
    return p ? p->i : 0;
}
void Animator::setFloat(std::string_view name, float value) {
    if (Parameter* p = parameter(name, ParameterType::Float, "setFloat")) p->f = value;
}
float Animator::getFloat(std::string_view name) const {
    const Parameter* p = parameter(name, ParameterType::Float, "getFloat");
    return p ? p->f : 0.0f;
}
void Animator::setTrigger(std::string_view name) {
    if (Parameter* p = parameter(name, ParameterType::Trigger, "setTrigger")) p->b = true;
}
void Animator::resetTrigger(std::string_view name) {
    if (Parameter* p = parameter(name, ParameterType::Trigger, "resetTrigger")) p->b = false;
}

// ---- states ----

const std::string& Animator::currentStateName() const {
    if (!bind() || current_ < 0) return kNoState;
    return states_[current_].desc->name;
}

// Uses the time spent in the state, not the place in the clip, so it keeps growing over loops: 5 s
// in a 2 s clip gives 2.5. Without a clip, or with one of zero length, a pass counts as 1 s.
double Animator::normalized() const {
    if (current_ < 0) return 0;
    const float length = playback_.clip() ? playback_.length() : 0.0f;
    return playback_.elapsed() / (length > 0 ? length : 1.0f);
}

float Animator::normalizedTime() const {
    return bind() ? static_cast<float>(normalized()) : 0.0f;
}

bool Animator::isInState(std::string_view stateName) const {
    return bind() && current_ >= 0 && states_[current_].desc->name == stateName;
}

// The reference must be tested first: if the animator is gone, stateSerial_ can no longer be read.
bool Animator::goesOn(const AnyRef& self, unsigned serial) const {
    const Component* c = self.get();
    return c && !c->destroyed() && !c->object().destroyed() && stateSerial_ == serial;
}

// Everything is in place before the first behaviour is told, so a behaviour that asks for the
// current state or calls play() sees the new one. A nested play() raises stateSerial_, which ends
// this loop.
bool Animator::enter(int state) {
    current_ = state;
    entered_ = true;
    fresh_ = true;
    const unsigned serial = ++stateSerial_;
    State& s = states_[state];
    playback_.start(object(), s.clip, s.loop);
    const AnyRef self(this);
    ++dispatching_;
    for (std::size_t i = 0; i < s.behaviours.size(); ++i) {
        s.behaviours[i]->onStateEnter(*this);
        if (!goesOn(self, serial)) {
            // A destroyed animator has no counter left to lower. If it is still alive the count
            // must come down, or bind() would never rebuild again.
            if (self.get()) --dispatching_;
            return false;
        }
    }
    --dispatching_;
    return true;
}

// Does not raise stateSerial_, since only entering a state does. If a behaviour calls play() from
// onStateExit, the nested call enters its state, the serial changes, and the false returned here
// keeps the outer switch from entering its own target over it.
bool Animator::leave() {
    if (!entered_ || current_ < 0) return true;
    entered_ = false; // a behaviour that switches state from here does not leave this one twice
    const unsigned serial = stateSerial_;
    State& s = states_[current_];
    const AnyRef self(this);
    ++dispatching_;
    for (std::size_t i = 0; i < s.behaviours.size(); ++i) {
        s.behaviours[i]->onStateExit(*this);
        if (!goesOn(self, serial)) {
            if (self.get()) --dispatching_;
            return false;
        }
    }
    --dispatching_;
    return true;
}

void Animator::play(std::string_view stateName) {
    if (!bind()) {
        logDebug(object().name(), ": play \"", stateName, "\" on an animator without a controller");
        return;
    }
    const int s = stateIndex(stateName);
    if (s < 0) {
        logDebug(object().name(), ": controller ", bound_->name, " has no state ", stateName);
        return;
    }
    if (leave()) enter(s);
}

// All conditions must hold, and then the exit time. A transition with neither conditions nor an
// exit time holds at once. The arguments before and after are the normalised times on either side
// of this frame's step.
bool Animator::holds(const Transition& t, double before, double after, bool fresh) const {
    for (std::size_t k = 0; k < t.conditionCount; ++k) {
        const Condition& c = conditions_[t.firstCondition + k];
        if (c.parameter < 0) return false;
        const Parameter& p = parameters_[c.parameter];
        const bool isInt = p.desc->type == ParameterType::Int;
        const float number = isInt ? static_cast<float>(p.i) : p.f;
        const float threshold = c.desc->threshold;
        bool ok = false;
        switch (c.desc->mode) {
        case ConditionMode::If:
            ok = p.b;
            break;
        case ConditionMode::IfNot:
            ok = !p.b;
            break;
        case ConditionMode::Equals:
            // Whole numbers are compared with the threshold rounded to the nearest one; floats
            // must match it exactly.
            ok = isInt ? p.i == static_cast<int>(std::lround(threshold)) : number == threshold;
            break;
        case ConditionMode::NotEqual:
            ok = isInt ? p.i != static_cast<int>(std::lround(threshold)) : number != threshold;
            break;
        case ConditionMode::Greater:
            ok = number > threshold;
            break;
        case ConditionMode::Less:
            ok = number < threshold;
            break;
        }
        if (!ok) return false;
    }
    if (!t.desc->hasExitTime) return true;
    const double exit = std::max(0.0f, t.desc->exitTime);
    // Not repeated per pass: an exit time of 2.5 is met halfway through the third pass and on
    // every frame after that, so conditions that come true later still count.
    if (exit >= 1) return after + kTolerance >= exit;
    // Below 1: the first k + exit (k = 0, 1, ...) past where the last frame left off.
    double next = exit;
    // With exit 0.75 and before at 1.8, floor(1.05) + 1 + 0.75 gives 2.75, as 1.75 has already
    // gone by. With before at 0.5 the next crossing is plain 0.75. A fresh state has had no
    // crossing tried yet, so an exit time of 0 counts on its first step.
    if (!fresh && before + kTolerance >= exit) next = std::floor(before + kTolerance - exit) + 1 + exit;
    return next <= after + kTolerance;
}

void Animator::animate(float seconds) {
    if (!bind() || current_ < 0) return;
    const AnyRef self(this);
    // Still needed although onEnable() enters the default state: a controller assigned later, or
    // first bound by a call made while disabled, has not had its state entered.
    if (!entered_ && !enter(current_)) return;
    const State* state = &states_[current_];
    const double before = normalized();
    // If an event handler causes a rebuild, the clip is stopped and the result is Halted, so the
    // pointer to the old state is not used again.
    if (playback_.advance(seconds * speed * state->desc->speed, *this) == ClipPlayback::Result::Halted)
        return;
    const double after = normalized();

    const unsigned serial = stateSerial_;
    ++dispatching_;
    for (std::size_t i = 0; i < state->behaviours.size(); ++i) {
        state->behaviours[i]->onStateUpdate(*this);
        if (!goesOn(self, serial)) {
            if (self.get()) --dispatching_;
            return;
        }
    }
    --dispatching_;
    // A behaviour may have disabled the animator, which then holds its state instead of taking a
    // transition.
    if (!isActiveAndEnabled()) return;

    const bool fresh = fresh_;
    // Cleared before the transitions are tried, because enter() sets it again for the state it
    // switches to.
    fresh_ = false;
    for (const Transition& t : transitions_) {
        if (t.from >= 0 && t.from != current_) continue;
        if (t.from < 0 && t.to == current_ && !t.testsTrigger) continue;
        if (!holds(t, before, after, fresh)) continue;
        // Triggers are used up before the behaviours hear of the switch, so one that is set again
        // in onStateExit or onStateEnter survives for a later transition.
        for (std::size_t k = 0; k < t.conditionCount; ++k) {
            const Condition& c = conditions_[t.firstCondition + k];
            if (c.parameter >= 0 && parameters_[c.parameter].desc->type == ParameterType::Trigger)
                parameters_[c.parameter].b = false;
        }
        const int to = t.to; // `t` lives in the tables that a behaviour could have rebuilt
        if (!leave() || !enter(to)) return;
        // The new state's first pose and its events at 0 belong to this frame.
        playback_.advance(0, *this);
        return;
    }
}

} // namespace gloam
