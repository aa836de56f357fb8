/*
 * Plays a single clip on an object and its children: it binds the clip's tracks to their targets,
 * writes sampled values to them and calls the clip's events. start() and seek() only note what is
 * due; advance() writes the pose and calls the events, so it has to be called every frame. Writing
 * a pose or calling an event can run code that stops, restarts or destroys the player. Each start,
 * stop and seek therefore raises serial_, and a step that finds it changed, or its owner gone or
 * inactive, returns Halted and touches nothing more.
 */
#include "platform/animation/clip_playback.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/content/animation_desc.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

namespace {

// Loops past this many in one step skip their events: a frame is at most a third of a second.
constexpr int kMaxWrapsPerStep = 64;
// Summed frame times round: fifty frames of 0.02 s reach an event at 1 s (the sequences allow as much).
constexpr double kTolerance = 1e-6;

const char* propertyName(TrackProperty p) {
    switch (p) {
    case TrackProperty::Position:
        return "position";
    case TrackProperty::Rotation:
        return "rotation";
    case TrackProperty::Scale:
        return "scale";
    case TrackProperty::Active:
        return "active";
    case TrackProperty::Field:
        return "field";
    }
    return "property";
}

// The first key later than t.
std::size_t keyAfter(const std::vector<Keyframe>& keys, float t) {
    auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    return static_cast<std::size_t>(it - keys.begin());
}

// Keys must be sorted by time, as keyAfter() searches by halves. Before the first key its value
// holds, and after the last key the last one. With keys 10 at 1 s and 20 at 3 s, t = 1.5 gives u =
// 0.25 and a value of 12.5. Keys holding another type than V give no value, and the target is left
// alone.
template <class V, class Lerp>
std::optional<V> sampleLinear(const std::vector<Keyframe>& keys, float t, Lerp lerp) {
    if (keys.empty()) return std::nullopt;
    const std::size_t i = keyAfter(keys, t);
    if (i == 0 || i == keys.size()) {
        const V* v = std::get_if<V>(&keys[i == 0 ? 0 : keys.size() - 1].value);
        return v ? std::optional<V>(*v) : std::nullopt;
    }
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    const V* va = std::get_if<V>(&a.value);
    const V* vb = std::get_if<V>(&b.value);
    if (!va || !vb) return std::nullopt;
    const float span = b.time - a.time;
    return lerp(*va, *vb, span > 0 ? (t - a.time) / span : 1.0f);
}

// For values that cannot be blended: takes the last key at or before t, or the first key when t
// lies before them all.
template <class V> std::optional<V> sampleStep(const std::vector<Keyframe>& keys, float t) {
    if (keys.empty()) return std::nullopt;
    const std::size_t i = keyAfter(keys, t);
    const V* v = std::get_if<V>(&keys[i == 0 ? 0 : i - 1].value);
    return v ? std::optional<V>(*v) : std::nullopt;
}

Vec3 lerpVec(Vec3 a, Vec3 b, float u) {
    return Vec3::lerpUnclamped(a, b, u);
}
float lerpFloat(float a, float b, float u) {
    return mathf::lerpUnclamped(a, b, u);
}
Color lerpColor(Color a, Color b, float u) {
    return Color::lerp(a, b, u);
}

Value eventArgument(const EventArgument& a) {
    return std::visit(
        [](const auto& v) -> Value {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return Value();
            else if constexpr (std::is_same_v<T, int>)
                return Value(static_cast<std::int32_t>(v));
            else
                return Value(v);
        },
        a);
}

// Lets fire() log an event that no component can take instead of sending it unheard.
bool hasReceiver(const SceneObject& o, const std::string& operation) {
    for (const auto& c : o.components())
        if (!c->destroyed() && c->type() && c->type()->operation(operation)) return true;
    return false;
}

} // namespace

// Nothing is written yet: the first pose and the events at the start time wait for the next
// advance(). A null clip is allowed and still counts as playing, so that elapsed_ can time a state
// without a clip. elapsed_ begins at 0 even when the clip starts further in.
void ClipPlayback::start(SceneObject& root, const AnimationClipDesc* clip, bool loop, float startTime) {
    ++serial_;
    clip_ = clip;
    loop_ = loop;
    playing_ = true;
    elapsed_ = 0;
    time_ = std::clamp(static_cast<double>(startTime), 0.0, static_cast<double>(length()));
    pendingWrite_ = true;
    pendingEvents_ = true;
    // The frame is remembered so that advance() can tell whether the time it is given passed
    // before or after the start.
    clock_ = &root.engine().time();
    startFrame_ = clock_->frameCount();
    bind(root);
}

void ClipPlayback::stop() {
    ++serial_;
    playing_ = false;
    clip_ = nullptr;
    bindings_.clear();
    time_ = 0;
    elapsed_ = 0;
    pendingWrite_ = pendingEvents_ = false;
}

// Raises serial_ so that a step in progress, when an event handler seeks, does not go on from the
// old place. The new pose is written at the next advance(), without the events there. elapsed_ is
// left as it was.
void ClipPlayback::seek(float seconds) {
    if (!playing_) return;
    ++serial_;
    time_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(length()));
    pendingWrite_ = true;
    pendingEvents_ = false;
    if (clock_) startFrame_ = clock_->frameCount();
}

float ClipPlayback::length() const {
    return clip_ ? std::max(0.0f, clip_->length) : 0.0f;
}

// time_ is set to exactly length() at the end, so this comparison needs no tolerance.
bool ClipPlayback::finished() const {
    return playing_ && clip_ && !loop_ && time_ >= length();
}

void ClipPlayback::bind(SceneObject& root) {
    bindings_.clear();
    if (!clip_) return;
    // Problems are logged only when the clip differs from the one bound last, so a clip replayed
    // again and again does not repeat its warnings.
    const bool report = warnedClip_ != clip_;
    warnedClip_ = clip_;
    auto problem = [&](const AnimationTrackDesc& track, const std::string& what) {
        if (report)
            logWarn("animation ", clip_->name, " on ", root.name(), ": ", propertyName(track.property),
                    " track of \"", track.target, "\": ", what);
    };
    for (const AnimationTrackDesc& track : clip_->tracks) {
        SceneObject* target = track.target.empty() ? &root : root.transform().find(track.target);
        if (!target) {
            problem(track, cat("no child \"", track.target, "\""));
            continue;
        }
        Binding b;
        b.track = &track;
        b.target = ObjectRef(target);
        if (track.property == TrackProperty::Field) {
            Component* c = target->getComponent(track.component);
            if (!c) {
                problem(track, cat("no component ", track.component, " on ", target->name()));
                continue;
            }
            const FieldInfo* f = c->type() ? c->type()->field(track.field) : nullptr;
            // The name "enabled" is accepted even when it is not a reflected field. The binding
            // then has a null field, which sample() takes as a call to setEnabled().
            if (!f && track.field != "enabled") {
                problem(track, cat(track.component, " has no field ", track.field));
                continue;
            }
            if (f && f->type->kind != ValueKind::Float && f->type->kind != ValueKind::Bool &&
                f->type->kind != ValueKind::Color) {
                problem(track, cat(track.component, ".", track.field, " is a ", f->type->describe(),
                                   "; tracks drive float, bool and colour fields"));
                continue;
            }
            b.component = AnyRef(c);
            b.field = f;
        }
        bindings_.push_back(b);
    }
}

bool ClipPlayback::goesOn(const AnyRef& self, std::uint32_t serial) const {
    // `this` lives inside the owner: look at the owner first.
    const Component* c = self.get();
    return c && !c->destroyed() && !c->object().destroyed() && c->isActiveAndEnabled() && serial_ == serial;
}

// Writes the pose at the given time. Targets that have been destroyed since binding are passed
// over, and the other tracks still apply.
ClipPlayback::Result ClipPlayback::sample(double time, const AnyRef& self, std::uint32_t serial) {
    const float t = static_cast<float>(time);
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        SceneObject* o = b.target.get();
        if (!o || o->destroyed()) continue;
        const std::vector<Keyframe>& keys = b.track->keys;
        Transform& tr = o->transform();
        switch (b.track->property) {
        case TrackProperty::Position:
            if (auto v = sampleLinear<Vec3>(keys, t, lerpVec); v && !(tr.localPosition() == *v))
                tr.setLocalPosition(*v);
            break;
        case TrackProperty::Rotation:
            if (auto v = sampleLinear<Vec3>(keys, t, lerpVec)) {
                const Quat q = Quat::euler(*v).normalized();
                if (!(tr.localRotation() == q)) tr.setLocalRotation(q);
            }
            break;
        case TrackProperty::Scale:
            if (auto v = sampleLinear<Vec3>(keys, t, lerpVec); v && !(tr.localScale() == *v))
                tr.setLocalScale(*v);
            break;
        case TrackProperty::Active:
            if (auto v = sampleStep<bool>(keys, t); v && o->activeSelf() != *v) {
                o->setActive(*v);
                // Switching an object can run handlers that stop or restart this playback and so
                // replace bindings_. The check must come before the loop goes on, and the same
                // holds for setEnabled() below.
                if (!goesOn(self, serial)) return Result::Halted;
            }
            break;
        case TrackProperty::Field: {
            Component* c = b.component.get();
            if (!c) break;
            if (!b.field) {
                if (auto v = sampleStep<bool>(keys, t); v && c->enabled() != *v) {
                    c->setEnabled(*v);
                    if (!goesOn(self, serial)) return Result::Halted;
                }
                break;
            }
            switch (b.field->type->kind) {
            case ValueKind::Float:
                if (auto v = sampleLinear<float>(keys, t, lerpFloat)) b.field->set(*c, Value(*v));
                break;
            case ValueKind::Bool:
                if (auto v = sampleStep<bool>(keys, t)) b.field->set(*c, Value(*v));
                break;
            case ValueKind::Color:
                if (auto v = sampleLinear<Color>(keys, t, lerpColor)) b.field->set(*c, Value(*v));
                break;
            default:
                break;
            }
            break;
        }
        }
    }
    return Result::Continue;
}

// Calls the events after from and up to to, with from itself included only on request. A step from
// 0.50 to 0.52 leaves out an event at 0.50, which the step before has called, and calls one at
// 0.52. Events inside the window go in the clip's own order, which is not sorted here.
ClipPlayback::Result ClipPlayback::fire(double from, double to, bool fromIncluded, Component& owner,
                                        const AnyRef& self, std::uint32_t serial) {
    const AnimationClipDesc* clip = clip_;
    if (!clip) return Result::Continue;
    for (std::size_t i = 0; i < clip->events.size(); ++i) {
        const AnimationEventDesc& e = clip->events[i];
        const double at = e.time;
        if (!(fromIncluded ? at + kTolerance >= from : at > from + kTolerance) || at > to + kTolerance)
            continue;
        SceneObject& o = owner.object();
        if (!hasReceiver(o, e.operation)) {
            logDebug("animation ", clip->name, " on ", o.name(), ": no component has an operation ",
                     e.operation);
            continue;
        }
        o.sendMessage(e.operation, eventArgument(e.argument));
        if (!goesOn(self, serial)) return Result::Halted;
    }
    return Result::Continue;
}

// First settles what start() or seek() left due, then moves on by the given seconds. The owner is
// the component that holds this playback; it receives the events through its object, and its fate
// decides whether the step may go on.
ClipPlayback::Result ClipPlayback::advance(float seconds, Component& owner) {
    if (!playing_) return Result::Continue;
    const AnyRef self(&owner);
    const std::uint32_t serial = serial_;
    if (pendingWrite_) {
        const bool events = pendingEvents_;
        // Cleared before sampling, so that a handler which starts or seeks again can set them anew
        // without having them wiped.
        pendingWrite_ = pendingEvents_ = false;
        if (sample(time_, self, serial) == Result::Halted) return Result::Halted;
        if (events && fire(time_, time_, true, owner, self, serial) == Result::Halted) return Result::Halted;
        // In the frame of the start, only the first pose is shown. If the start came after that
        // frame's animation pass, this is already a later frame, and its time is applied as well.
        if (!clock_ || clock_->frameCount() == startFrame_) return Result::Continue;
    }
    // Written this way round so that zero, negative and NaN steps all hold the clip; it does not
    // play backwards.
    if (!(seconds > 0)) return Result::Continue;
    // Counted before the clip is looked at, so time also passes for a state without a clip and for
    // a clip that has reached its end.
    elapsed_ += seconds;
    const double length = this->length();
    if (!clip_ || length <= 0) return Result::Continue;

    if (!loop_) {
        if (time_ >= length) return Result::Continue;
        const double from = time_;
        // A step that lands within the tolerance of the end is taken to the end itself, so
        // rounding does not cost an extra frame.
        time_ = time_ + seconds + kTolerance >= length ? length : time_ + seconds;
        if (sample(time_, self, serial) == Result::Halted) return Result::Halted;
        return fire(from, time_, false, owner, self, serial);
    }

    // Looping: note each wrap, write the final pose, then call the events of every pass in order.
    double from = time_;
    double end = time_ + seconds;
    int wraps = 0;
    // Keeps the number of passes bounded for very short clips. With a length of 0.005 s the limit
    // is 0.32 s, so a step of 0.333 s from 0 keeps only the remainder, 0.003 s.
    if (end >= length * kMaxWrapsPerStep) {
        from = 0;
        end = std::fmod(end, length);
        wraps = 1; // the skipped loops' events are dropped; the last pass starts at 0
    }
    double last = end;
    int lastWraps = 0;
    // With a length of 1 s, time 0.9 and a step of 0.3, end is 1.2, last becomes 0.2 and there is
    // one wrap. The clamp to 0 is for an end just short of the length that the tolerance counts as
    // a wrap.
    while (last + kTolerance >= length) {
        last = std::max(0.0, last - length);
        ++lastWraps;
    }
    time_ = last;
    // The pose comes before the events, so handlers see the object as it stands at the end of the
    // step.
    if (sample(time_, self, serial) == Result::Halted) return Result::Halted;
    if (wraps) return fire(0, time_, true, owner, self, serial);
    bool included = false;
    // In that example the loop calls the events after 0.9 up to 1, and the call below it those
    // from 0 to 0.2. Later passes include their start, or events at time 0 would be lost on each
    // wrap.
    for (int pass = 0; pass < lastWraps; ++pass) {
        if (fire(from, length, included, owner, self, serial) == Result::Halted) return Result::Halted;
        from = 0;
        included = true;
    }
    return fire(from, time_, included, owner, self, serial);
}

} // namespace gloam
