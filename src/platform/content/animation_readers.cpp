/*
 * Reads animation clips and state controllers from content into their desc structs. A problem is
 * reported at the member it concerns and reading goes on, so one pass can show several; the caller
 * gets whatever could be read. In a clip the length comes before the tracks and events, whose
 * times are checked against it. In a controller the parameters and states come before the
 * transitions, which look names up in the half-built ControllerDesc. Each object ends with
 * rejectUnknown(), once its known fields have been asked for.
 */
#include "platform/content/asset_readers.h"

#include "platform/content/component_reader.h"
#include "platform/core/log.h"

#include <algorithm>
#include <climits>

namespace gloam {
namespace {

// Accepts the empty path, or names parted by single slashes: "Door/Hinge" passes, while "/Door"
// and "Door//Hinge" fail on an empty part.
bool isChildPath(std::string_view path) {
    if (path.empty()) return true;
    std::size_t start = 0;
    // The <= lets the loop see the empty part after a trailing slash: for "Door/" start becomes 5,
    // which is the size, end is 5 as well, and the path is refused. For "Door" start becomes 5,
    // past the size of 4, and the loop ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end == start) return false;
        start = end + 1;
    }
    return true;
}

void readTrackProperty(ContentReader& m, AnimationTrackDesc& track) {
    static constexpr std::pair<std::string_view, TrackProperty> kProperties[] = {
        {"position", TrackProperty::Position},
        {"rotation", TrackProperty::Rotation},
        {"scale", TrackProperty::Scale},
        {"active", TrackProperty::Active},
    };
    const std::string& s = m.value().asString();
    if (m.value().isString()) {
        for (const auto& [name, property] : kProperties) {
            if (s == name) {
                track.property = property;
                return;
            }
        }
        // Wants exactly one dot with text on both sides: "AudioSource.volume" is split into
        // component and field, while ".volume", "AudioSource." and "A.b.c" fall through to the
        // error. Neither name is looked up among the reflected types here.
        const std::size_t dot = s.find('.');
        if (dot != std::string::npos && dot > 0 && dot + 1 < s.size() &&
            s.find('.', dot + 1) == std::string::npos) {
            track.property = TrackProperty::Field;
            track.component = s.substr(0, dot);
            track.field = s.substr(dot + 1);
            return;
        }
    }
    // After this error the track keeps its default property, Position, so its keys are still read,
    // as vectors.
    m.error(cat("expected \"position\", \"rotation\", \"scale\", \"active\" or a component field "
                "\"Type.field\", got ",
                m.value().describe()));
}

// A field track's keys take the kind of its first key.
std::optional<KeyValue> readKeyValue(const ContentReader& v, const AnimationTrackDesc& track,
                                     const std::optional<KeyValue>& first) {
    // These properties fix the kind of their keys. Only a field's kind is taken from the written
    // value, since the field's own type is not looked up here.
    switch (track.property) {
    case TrackProperty::Position:
    case TrackProperty::Rotation:
    case TrackProperty::Scale:
        if (auto p = v.asVec3()) return KeyValue{*p};
        return std::nullopt;
    case TrackProperty::Active:
        if (auto b = v.asBool()) return KeyValue{*b};
        return std::nullopt;
    case TrackProperty::Field:
        break;
    }
    const ContentValue& value = v.value();
    std::optional<KeyValue> key;
    if (value.isNumber()) {
        if (auto f = v.asFloat()) key = *f;
    } else if (value.isBool()) {
        key = value.asBool();
    } else if (value.isArray() || value.isString()) {
        if (auto c = v.asColor()) key = *c;
    } else {
        v.error(cat("expected a number, true or false, or a colour, got ", value.describe()));
    }
    // index() tells which alternative a variant holds, so a track whose first key is 0.5 refuses a
    // later true. For the first key itself there is nothing to compare with.
    if (key && first && key->index() != first->index()) {
        const char* what = std::holds_alternative<float>(*first)  ? "a number"
                           : std::holds_alternative<bool>(*first) ? "true or false"
                                                                  : "a colour";
        v.error(cat("expected ", what, " like the track's first key, got ", value.describe()));
        return std::nullopt;
    }
    return key;
}

// The length is the clip's. One already refused for being 0 or less is still passed in, so the
// keys of such a clip may be reported too.
AnimationTrackDesc readTrack(ContentReader& r, float length) {
    AnimationTrackDesc track;
    if (!r.expectObject()) return track;
    if (r.read("target", track.target) && !isChildPath(track.target))
        r.member("target")->error(
            cat("expected \"\" or a child path like \"Door/Hinge\", got \"", track.target, '"'));
    if (auto m = r.member("property")) {
        readTrackProperty(*m, track);
    } else {
        r.error("missing field \"property\"");
    }
    auto keys = r.member("keys");
    if (!keys) r.error("missing field \"keys\"");
    std::optional<KeyValue> first;
    // The time of the last key kept, not the last one written: after keys at 0 and 2, a key at 1
    // is refused and the next is again compared with 2. Equal times pass.
    float last = 0;
    // Without "keys" the loop runs over an empty list, so the check for unknown fields below still
    // takes place.
    for (ContentReader& k : keys ? keys->elements() : std::vector<ContentReader>{}) {
        if (!k.expectObject()) continue;
        Keyframe key;
        bool ok = k.require("t", key.time);
        if (ok && (key.time < 0 || key.time > length)) {
            k.member("t")->error(
                cat("expected a time from 0 to the clip's length ", length, ", got ", key.time));
            ok = false;
        } else if (ok && !track.keys.empty() && key.time < last) {
            k.member("t")->error(cat("keys out of time order: ", key.time, " comes after ", last));
            ok = false;
        }
        // Read even when the time was refused, so that both problems of one key show in the same
        // pass.
        std::optional<KeyValue> value;
        if (auto v = k.member("value")) {
            value = readKeyValue(*v, track, first);
        } else {
            k.error("missing field \"value\"");
        }
        k.rejectUnknown();
        if (!ok || !value) continue;
        key.value = *value;
        // Set by the first key kept. If the first one written is refused for its time, the next
        // good key decides the kind.
        if (!first) first = value;
        last = key.time;
        track.keys.push_back(key);
    }
    // Only an array written empty is reported. When keys were written but all refused, each has
    // had its own error, and the track comes back without keys.
    if (keys && keys->value().isArray() && keys->value().size() == 0)
        keys->error("expected at least one key");
    r.rejectUnknown();
    return track;
}

std::optional<EventArgument> readArgument(const ContentReader& a) {
    const ContentValue& v = a.value();
    // Integers are tested first, so 3 gives an int argument and 2.5 a float one. An integer that
    // asInt() refuses gives no argument; it is not tried as a float.
    if (v.isInteger()) {
        if (auto i = a.asInt()) return EventArgument{*i};
        return std::nullopt;
    }
    if (v.isNumber()) {
        if (auto f = a.asFloat()) return EventArgument{*f};
        return std::nullopt;
    }
    if (v.isBool()) return EventArgument{v.asBool()};
    if (v.isString()) return EventArgument{v.asString()};
    a.error(cat("expected an int, float, bool or string argument, got ", v.describe()));
    return std::nullopt;
}

AnimationEventDesc readEvent(ContentReader& r, float length) {
    AnimationEventDesc e;
    if (!r.expectObject()) return e;
    // An event outside the clip is reported but still returned, since readAnimationClip() leaves
    // out only those without an operation.
    if (r.require("time", e.time) && (e.time < 0 || e.time > length))
        r.member("time")->error(
            cat("expected a time from 0 to the clip's length ", length, ", got ", e.time));
    r.requireName("operation", e.operation);
    // The argument is optional: when it is absent or refused, the variant stays on monostate.
    if (auto a = r.member("argument")) {
        if (auto arg = readArgument(*a)) e.argument = *arg;
    }
    r.rejectUnknown();
    return e;
}

} // namespace

AnimationClipDesc readAnimationClip(ContentReader& r) {
    AnimationClipDesc d;
    if (!r.expectObject()) return d;
    d.path = r.path();
    r.requireName("name", d.name);
    if (r.require("length", d.length) && d.length <= 0)
        r.member("length")->error("expected a length above 0 seconds");
    r.read("loop", d.loop);
    if (auto tracks = r.member("tracks")) {
        for (ContentReader& t : tracks->elements())
            d.tracks.push_back(readTrack(t, d.length));
    }
    if (auto events = r.member("events")) {
        for (ContentReader& e : events->elements()) {
            AnimationEventDesc event = readEvent(e, d.length);
            // Without an operation name there is nothing to call, so the event is left out.
            if (!event.operation.empty()) d.events.push_back(std::move(event));
        }
    }
    // Events may be written in any order, unlike keys, where a step back in time is an error. The
    // sort is stable, so two events at 0.5 s keep their written order.
    std::stable_sort(
        d.events.begin(), d.events.end(),
        [](const AnimationEventDesc& a, const AnimationEventDesc& b) { return a.time < b.time; });
    r.rejectUnknown();
    return d;
}

namespace {

ControllerParameterDesc readParameter(ContentReader& r) {
    ControllerParameterDesc p;
    if (!r.expectObject()) return p;
    r.requireName("name", p.name);
    if (auto t = r.member("type")) {
        if (auto type = t->asEnum<ParameterType>({{"bool", ParameterType::Bool},
                                                  {"int", ParameterType::Int},
                                                  {"float", ParameterType::Float},
                                                  {"trigger", ParameterType::Trigger}}))
            p.type = *type;
    } else {
        r.error("missing field \"type\"");
    }
    // The type has to be known before the default, as it picks the alternative the variant holds;
    // left unassigned, an int or float parameter would hold a bool. After a type that could not be
    // read p.type is still Bool, and the default is read as a flag.
    switch (p.type) {
    case ParameterType::Bool:
    case ParameterType::Trigger: {
        bool b = false;
        r.read("default", b);
        p.defaultValue = b;
        break;
    }
    case ParameterType::Int: {
        int i = 0;
        r.read("default", i);
        p.defaultValue = i;
        break;
    }
    case ParameterType::Float: {
        float f = 0;
        r.read("default", f);
        p.defaultValue = f;
        break;
    }
    }
    r.rejectUnknown();
    return p;
}

ControllerStateDesc readState(ContentReader& r, const std::function<bool(std::string_view)>& clipExists) {
    ControllerStateDesc s;
    if (!r.expectObject()) return s;
    r.requireName("name", s.name);
    // The name is looked up at once, so clipExists must already know the clips when a controller
    // is read. An unknown name is reported but stays in the state.
    if (r.read("clip", s.clip) && !s.clip.empty() && !clipExists(s.clip))
        r.member("clip")->error(cat("no animation clip \"", s.clip, "\" in the catalogue"));
    r.read("speed", s.speed);
    // Read into a plain bool first, because an unset optional has its own meaning: the clip's loop
    // flag applies. Writing "loop": false therefore differs from leaving it out.
    bool loop = false;
    if (r.read("loop", loop)) s.loop = loop;
    if (auto b = r.member("behaviours")) {
        for (ContentReader& e : b->elements()) {
            // A behaviour that cannot be read is left out, and the state keeps the others.
            if (auto c = readComponent(e, 0)) s.behaviours.push_back(std::move(*c));
        }
    }
    r.rejectUnknown();
    return s;
}

// Which modes a parameter type can be tested with.
bool modeFits(ConditionMode mode, ParameterType type) {
    switch (mode) {
    case ConditionMode::If:
    case ConditionMode::IfNot:
        return type == ParameterType::Bool || type == ParameterType::Trigger;
    case ConditionMode::Equals:
    case ConditionMode::NotEqual:
        // Floats are not accepted here, so a float parameter can be tested only with greater and
        // less.
        return type == ParameterType::Int;
    case ConditionMode::Greater:
    case ConditionMode::Less:
        return type == ParameterType::Int || type == ParameterType::Float;
    }
    return false;
}

TransitionConditionDesc readCondition(ContentReader& r, const ControllerDesc& c) {
    TransitionConditionDesc cond;
    if (!r.expectObject()) return cond;
    // Stays null when the name is missing or unknown. The checks that depend on the parameter's
    // type are then skipped, so one bad name does not bring further errors with it.
    const ControllerParameterDesc* param = nullptr;
    if (r.requireName("parameter", cond.parameter)) {
        param = c.parameter(cond.parameter);
        if (!param)
            r.member("parameter")->error(cat("no parameter \"", cond.parameter, "\" in this controller"));
    }
    // Tells a mode that was read from the default If. Without it, a misspelt mode would count as
    // If, and the threshold beside it would be reported as unwanted.
    bool modeRead = false;
    if (auto m = r.member("mode")) {
        if (auto mode = m->asEnum<ConditionMode>({{"if", ConditionMode::If},
                                                  {"ifNot", ConditionMode::IfNot},
                                                  {"equals", ConditionMode::Equals},
                                                  {"notEqual", ConditionMode::NotEqual},
                                                  {"greater", ConditionMode::Greater},
                                                  {"less", ConditionMode::Less}})) {
            cond.mode = *mode;
            modeRead = true;
            if (param && !modeFits(cond.mode, param->type)) {
                m->error(cat("mode \"", conditionModeName(cond.mode), "\" cannot test the ",
                             parameterTypeName(param->type), " parameter \"", param->name, '"'));
            }
        }
    } else {
        r.error("missing field \"mode\"");
    }
    // The four comparing modes require a threshold, while If and IfNot refuse one.
    const bool needsThreshold =
        modeRead && cond.mode != ConditionMode::If && cond.mode != ConditionMode::IfNot;
    if (needsThreshold) {
        // Equals and notEqual on an int need a whole number, tested by a round trip through int:
        // 2.5 becomes 2, which differs and is refused, while 3 comes back as 3. Greater and less
        // may use 2.5 on an int.
        if (r.require("threshold", cond.threshold) && param && param->type == ParameterType::Int &&
            cond.mode != ConditionMode::Greater && cond.mode != ConditionMode::Less &&
            static_cast<float>(static_cast<int>(cond.threshold)) != cond.threshold)
            r.member("threshold")
                ->error(cat("expected a whole number for the int parameter \"", param->name, "\", got ",
                            cond.threshold));
    } else if (modeRead && r.has("threshold")) {
        r.member("threshold")->error(cat("mode \"", conditionModeName(cond.mode), "\" takes no threshold"));
    }
    r.rejectUnknown();
    return cond;
}

ControllerTransitionDesc readTransition(ContentReader& r, const ControllerDesc& c) {
    ControllerTransitionDesc t;
    if (!r.expectObject()) return t;
    if (r.requireName("from", t.from) && t.from != kAnyState && !c.state(t.from))
        r.member("from")->error(cat("no state \"", t.from, "\" in this controller (or \"Any\")"));
    if (r.requireName("to", t.to)) {
        // Tested before the lookup: no state can be named "Any", so the lookup would fail as well,
        // but with a message that misses the point.
        if (t.to == kAnyState) {
            r.member("to")->error("a transition cannot go to \"Any\"");
        } else if (!c.state(t.to)) {
            r.member("to")->error(cat("no state \"", t.to, "\" in this controller"));
        }
    }
    if (auto conds = r.member("conditions")) {
        for (ContentReader& e : conds->elements())
            t.conditions.push_back(readCondition(e, c));
    }
    r.read("hasExitTime", t.hasExitTime);
    if (r.read("exitTime", t.exitTime) && t.exitTime < 0)
        r.member("exitTime")->error("expected an exit time of at least 0");
    if (r.read("duration", t.duration) && t.duration < 0)
        r.member("duration")->error("expected a duration of at least 0 seconds");
    // With neither, nothing would say when to leave the source state. A condition that was
    // reported as bad is still in the list, so it does not cause this second error.
    if (!t.hasExitTime && t.conditions.empty())
        r.error("a transition needs conditions or \"hasExitTime\": true");
    r.rejectUnknown();
    return t;
}

} // namespace

ControllerDesc readController(ContentReader& r, const std::function<bool(std::string_view)>& clipExists) {
    ControllerDesc c;
    if (!r.expectObject()) return c;
    c.path = r.path();
    r.requireName("name", c.name);
    if (auto params = r.member("parameters")) {
        for (ContentReader& e : params->elements()) {
            ControllerParameterDesc p = readParameter(e);
            // A parameter without a name could not be referred to by any condition, so it is
            // dropped.
            if (p.name.empty()) continue;
            // Looks only at the parameters kept so far, so the first of two with one name stays
            // and the later one is refused.
            if (c.parameter(p.name)) {
                e.error(cat("duplicate parameter \"", p.name, '"'));
                continue;
            }
            c.parameters.push_back(std::move(p));
        }
    }
    auto states = r.member("states");
    if (!states) r.error("missing field \"states\"");
    for (ContentReader& e : states ? states->elements() : std::vector<ContentReader>{}) {
        ControllerStateDesc s = readState(e, clipExists);
        if (s.name.empty()) continue;
        if (s.name == kAnyState) {
            e.error("\"Any\" is kept for transitions from every state; name the state otherwise");
            continue;
        }
        if (c.state(s.name)) {
            e.error(cat("duplicate state \"", s.name, '"'));
            continue;
        }
        c.states.push_back(std::move(s));
    }
    // An array whose states were all refused is not reported again here; only one written empty
    // is.
    if (states && states->value().isArray() && c.states.empty() && states->value().size() == 0)
        states->error("expected at least one state");
    // A name that was read must be one of the states kept. With no "defaultState" the first state
    // kept is used: Idle, when Idle and Run are listed in that order. If the field is there but
    // unreadable, has() blocks that fallback and the name is left as it is.
    if (r.readName("defaultState", c.defaultState)) {
        if (!c.state(c.defaultState))
            r.member("defaultState")->error(cat("no state \"", c.defaultState, "\" in this controller"));
    } else if (!c.states.empty() && !r.has("defaultState")) {
        c.defaultState = c.states.front().name;
    }
    if (auto transitions = r.member("transitions")) {
        for (ContentReader& e : transitions->elements())
            c.transitions.push_back(readTransition(e, c));
    }
    r.rejectUnknown();
    return c;
}

// Compares whole names in list order and gives null when none matches. The pointer leads into the
// vector, so adding a state can invalidate it.
const ControllerStateDesc* ControllerDesc::state(std::string_view n) const {
    for (const ControllerStateDesc& s : states) {
        if (s.name == n) return &s;
    }
    return nullptr;
}

// Works like state(). readCondition() may hold the pointer while it reads, because the list is
// complete before the first transition is read.
const ControllerParameterDesc* ControllerDesc::parameter(std::string_view n) const {
    for (const ControllerParameterDesc& p : parameters) {
        if (p.name == n) return &p;
    }
    return nullptr;
}

// The words are those readParameter() accepts, so an error message shows the type as content
// spells it; a new type needs its word in both places.
std::string_view parameterTypeName(ParameterType type) {
    switch (type) {
    case ParameterType::Bool:
        return "bool";
    case ParameterType::Int:
        return "int";
    case ParameterType::Float:
        return "float";
    case ParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

// Matches the spellings readCondition() accepts, such as "ifNot", and has to change along with
// them.
std::string_view conditionModeName(ConditionMode mode) {
    switch (mode) {
    case ConditionMode::If:
        return "if";
    case ConditionMode::IfNot:
        return "ifNot";
    case ConditionMode::Equals:
        return "equals";
    case ConditionMode::NotEqual:
        return "notEqual";
    case ConditionMode::Greater:
        return "greater";
    case ConditionMode::Less:
        return "less";
    }
    // Reached only by a value outside the listed modes, as each of them returns above.
    return "?";
}

} // namespace gloam
