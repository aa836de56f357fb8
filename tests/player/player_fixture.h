#pragma once
// Pieces of the player built in code: controllers with the parameters the player drives, clips
// that the camera's animation names, and an engine stepped at 50 frames a second (one physics
// step a frame).

#include <deque>
#include <string>

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/animation_desc.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"

namespace gloam::test {

inline constexpr float kFrame = 0.02f;

struct PlayerFixture : testing::Test {
    // Assets first, with stable addresses: they outlive the engine's objects.
    std::deque<ControllerDesc> controllers;
    std::deque<AnimationClipDesc> clips;
    std::deque<AudioClipDesc> sounds;
    Engine engine;

    PlayerFixture() { resetAllStatics(); }
    ~PlayerFixture() override { resetAllStatics(); }

    // A controller with one parameter and a state per value it is tested for.
    const ControllerDesc& controller(std::string name, std::string parameter, ParameterType type) {
        ControllerDesc& c = controllers.emplace_back();
        c.name = std::move(name);
        ControllerParameterDesc p;
        p.name = std::move(parameter);
        p.type = type;
        if (type == ParameterType::Int)
            p.defaultValue = 0;
        else
            p.defaultValue = false;
        c.parameters.push_back(p);
        ControllerStateDesc s;
        s.name = "Default";
        c.states.push_back(s);
        c.defaultState = "Default";
        return c;
    }
    Animator& animator(SceneObject& o, const ControllerDesc& c) {
        auto& a = o.addComponent<Animator>();
        a.controller = &c;
        return a;
    }
    const AnimationClipDesc* clip(std::string name, float length, bool loop = true) {
        AnimationClipDesc& c = clips.emplace_back();
        c.name = std::move(name);
        c.length = length;
        c.loop = loop;
        return &c;
    }
    const AudioClipDesc* sound(std::string name, float length) {
        AudioClipDesc& c = sounds.emplace_back();
        c.name = std::move(name);
        c.length = length;
        return &c;
    }

    NullAudioDevice& audioLog() { return *engine.audio().nullDevice(); }
    // One-shots of this clip started since the log was last cleared.
    int oneShots(std::string_view clipName) {
        int n = 0;
        for (const AudioLogEntry& e : audioLog().log())
            n += e.kind == AudioLogEntry::Kind::Play && e.oneShot && e.clip == clipName;
        return n;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(kFrame);
    }
    void runFor(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }
};

} // namespace gloam::test
