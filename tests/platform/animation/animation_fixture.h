/*
 * Lets a test describe clips with short helper calls, keep them in the fixture and run the engine
 * for a stretch of game time. AnimationFixture answers the engine's clip lookup from its own list,
 * so a state or component finds a clip by the name passed to clip(). Tracks and events are added
 * afterwards through the reference that clip() returns. AnimProbe notes each call before it acts
 * on its object, so the record is complete even when the operation destroys it.
 */
#pragma once
// Clips and controllers written in code, an engine stepped at 50 frames a second, and a probe
// component whose operations animation events call.

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/animation.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/content/animation_desc.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"

namespace gloam::test {

inline constexpr float kFrame = 0.02f;

// Records when its operations are called; some of them do harm to their own object.
class AnimProbe : public Component {
  public:
    float level = 0;
    Color tint = Color::black();
    bool lit = false;
    std::vector<std::string> calls;
    std::vector<double> times;
    std::vector<std::string>* journal = nullptr; // outlives the probe, for handlers that destroy it

    void note(std::string what) {
        // The journal gets its copy first, because the next line moves the string away.
        if (journal) journal->push_back(what);
        calls.push_back(std::move(what));
        times.push_back(engine().time().time());
    }
    void Hit() { note("Hit"); }
    void Say(std::string word) { note("Say " + word); }
    void Vanish() {
        note("Vanish");
        object().destroy();
    }
    void Hide() {
        note("Hide");
        object().setActive(false);
    }
    void Freeze() {
        note("Freeze");
        if (auto* a = getComponent<Animation>()) a->setEnabled(false);
        if (auto* a = getComponent<Animator>()) a->setEnabled(false);
    }
};

inline Keyframe key(float t, KeyValue v) {
    return {t, v};
}

inline AnimationTrackDesc track(std::string target, TrackProperty property, std::vector<Keyframe> keys) {
    AnimationTrackDesc t;
    t.target = std::move(target);
    t.property = property;
    t.keys = std::move(keys);
    return t;
}

inline AnimationTrackDesc fieldTrack(std::string target, std::string component, std::string field,
                                     std::vector<Keyframe> keys) {
    AnimationTrackDesc t = track(std::move(target), TrackProperty::Field, std::move(keys));
    t.component = std::move(component);
    t.field = std::move(field);
    return t;
}

inline AnimationEventDesc event(float time, std::string operation, EventArgument argument = {}) {
    return {time, std::move(operation), std::move(argument)};
}

struct AnimationFixture : testing::Test {
    Engine engine;
    std::deque<AnimationClipDesc> clips; // stable addresses
    // A deque here too: animators hold pointers to these, and emplace_back leaves earlier elements
    // where they are.
    std::deque<ControllerDesc> controllers;

    AnimationFixture() {
        // Searches at the time of the call, so clips added later are found too. Of two clips with
        // the same name, the first wins.
        engine.animation().setClipLookup([this](std::string_view name) -> const AnimationClipDesc* {
            for (const AnimationClipDesc& c : clips)
                if (c.name == name) return &c;
            return nullptr;
        });
    }

    AnimationClipDesc& clip(std::string name, float length, bool loop = false) {
        AnimationClipDesc& c = clips.emplace_back();
        c.name = std::move(name);
        c.length = length;
        c.loop = loop;
        return c;
    }

    // Runs until `seconds` of game time have passed since now.
    void runFor(double seconds) {
        // The margin absorbs rounding. As a float, 0.02 is slightly too small, so 25 steps end
        // just short of 0.5 s, and without it runFor(0.5) would take a 26th.
        const double until = engine.time().time() + seconds - 1e-6;
        while (engine.time().time() < until)
            engine.step(kFrame);
    }
};

} // namespace gloam::test
