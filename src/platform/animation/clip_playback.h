#pragma once
// One animation clip playing on an object: its tracks write the object's (or a child's) position,
// Euler rotation, scale, active flag or a reflected float, bool or colour field of one of their
// components; its events call an operation on every component of the object as playback passes
// them. Shared by the state controller and the clip animation component.
//
// Timing: the first advance after a start (or a seek) writes the pose at the start time and calls
// the events at exactly that time. A clip started during the frame's own step, or earlier in that
// frame (in an update), moves on from the next frame; one started after the last step (in a late
// update, between frames, at load) also moves on by this frame's time, as it played through it.
// An event fires once each time playback passes its time: on every loop, and for an event at 0
// when playback starts and at each wrap.

#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/time.h"

namespace gloam {

struct AnimationClipDesc;
struct AnimationTrackDesc;
struct FieldInfo;
class Component;
class SceneObject;

class ClipPlayback {
  public:
    // Plays `clip` on `root` (null: nothing to write, only the time runs) from `startTime`.
    void start(SceneObject& root, const AnimationClipDesc* clip, bool loop, float startTime = 0);
    // Forgets the clip; the pose stays as last written.
    void stop();
    // Jumps to `seconds` in the clip; the events jumped over are not called.
    void seek(float seconds);

    enum class Result { Continue, Halted };
    // Moves on by `seconds` of clip time (a negative step holds), writes the tracks, then calls the
    // events passed, in time order. Halted, with nothing of `owner` touched afterwards, when a handler
    // or an active track destroyed, deactivated or disabled `owner` or restarted this playback.
    Result advance(float seconds, Component& owner);

    bool playing() const { return playing_; }
    // A clip that does not loop has reached its end (its last pose stays written).
    bool finished() const;
    const AnimationClipDesc* clip() const { return clip_; }
    float length() const;
    bool loop() const { return loop_; }
    // The place in the clip, from 0 to its length.
    float time() const { return static_cast<float>(time_); }
    // Clip time since the start, every loop counted; it keeps running at the end of a clip that does not
    // loop.
    double elapsed() const { return elapsed_; }

  private:
    struct Binding {
        const AnimationTrackDesc* track = nullptr;
        ObjectRef target;
        AnyRef component;                 // field tracks
        const FieldInfo* field = nullptr; // null on a field track: the component's enabled flag
    };

    void bind(SceneObject& root);
    Result sample(double t, const AnyRef& self, std::uint32_t serial);
    Result fire(double from, double to, bool fromIncluded, Component& owner, const AnyRef& self,
                std::uint32_t serial);
    bool goesOn(const AnyRef& self, std::uint32_t serial) const;

    const AnimationClipDesc* clip_ = nullptr;
    const Time* clock_ = nullptr;
    std::uint64_t startFrame_ = 0;                  // the frame of the start or seek
    const AnimationClipDesc* warnedClip_ = nullptr; // binding problems are reported once per clip
    std::vector<Binding> bindings_;
    double time_ = 0;
    double elapsed_ = 0;
    std::uint32_t serial_ = 0; // counts starts, stops and seeks, so a dispatch sees it was overtaken
    bool playing_ = false;
    bool loop_ = false;
    bool pendingWrite_ = false;  // write the pose at time_ on the next advance
    bool pendingEvents_ = false; // ... and call the events at exactly time_
};

} // namespace gloam
