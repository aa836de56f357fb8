#pragma once
// A small level for the level event script: the world-state level (registry, checkpoint,
// inventory, player) in a scene of a chosen build index, the registry's screen objects the
// cutscene hand-back switches, and one animated object carrying the script, its sound source and
// a clip animation whose events call the script. Frames are 0.02 s.

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cutscenes/animation_even_strit_1.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/animation_desc.h"
#include "platform/content/asset_catalogue.h"
#include "platform/physics/colliders.h"
#include "world/world_fixture.h"

namespace gloam::test {

inline constexpr float kFrame = 0.02f;
inline constexpr int kStoryLevel = 2;
inline constexpr int kDrivingLevel = 5;

inline AnimationEventDesc event(float time, std::string operation, EventArgument argument = {}) {
    return {time, std::move(operation), std::move(argument)};
}

struct ScriptLevel : WorldLevel {
    std::deque<AnimationClipDesc> clips; // stable addresses
    std::deque<AudioClipDesc> sounds;
    SceneObject* host = nullptr; // the animated object with the script
    AnimationEvenStrit_1* script = nullptr;
    AudioSource* source = nullptr;
    Animation* animation = nullptr;

    explicit ScriptLevel(int sceneIndex = kStoryLevel) {
        engine.replaceSceneNow(std::make_unique<Scene>(engine, "Level", sceneIndex));
    }

    // The level with the script's host named `hostName`; `extra` runs last, before anything wakes.
    template <class Extra> void build(const std::string& hostName, Extra extra) {
        buildLevel([&](Scene& scene) {
            const std::pair<const char*, ObjectRef*> screen[] = {
                {"BlakWindows", &inst->BlakWindows},
                {"CameraPuzzleComplite", &inst->CameraPuzzleComplite},
                {"UI_Inventar", &inst->UI_Inventar},
                {"UI_Option", &inst->UI_Option},
                {"CanvasControl", &inst->CanvasControl},
                {"UI_Button_Sprint", &inst->UI_Button_Sprint},
                {"BarHP", &inst->BarHP},
                {"UI_Button_Map", &inst->UI_Button_Map},
                {"ImageCEL", &inst->ImageCEL}};
            for (auto [name, field] : screen)
                *field = scene.createObject(name).ref();
            SceneObject& puzzle = scene.createObject("PuzzleBox");
            inst->PuzzleBoxCollider = &puzzle.addComponent<BoxCollider>();

            host = hostName == "CameraPuzzleComplite" ? inst->CameraPuzzleComplite.get()
                                                      : &scene.createObject(hostName);
            source = &host->addComponent<AudioSource>();
            animation = &host->addComponent<Animation>();
            animation->playAutomatically = false;
            script = &host->addComponent<AnimationEvenStrit_1>();
            extra(scene);
        });
    }
    void build(const std::string& hostName = "Camera") {
        build(hostName, [](Scene&) {});
    }

    const AudioClipDesc* sound(std::string name, float length = 1) {
        AudioClipDesc& s = sounds.emplace_back();
        s.name = std::move(name);
        s.length = length;
        return &s;
    }

    // A clip on the host, played now: its events call the script as the level's animations do.
    void play(float length, std::vector<AnimationEventDesc> events) {
        AnimationClipDesc& c = clips.emplace_back();
        c.name = "clip " + std::to_string(clips.size());
        c.length = length;
        c.events = std::move(events);
        animation->clips.push_back(&c);
        animation->play(c.name);
    }

    // Runs until `seconds` of game time have passed since now.
    void runFor(double seconds) {
        const double until = engine.time().time() + seconds - 1e-6;
        while (engine.time().time() < until)
            engine.step(kFrame);
    }

    NullAudioDevice& audio() { return *engine.audio().nullDevice(); }

    // The sounds heard so far as one-shots, by clip name.
    std::vector<AudioLogEntry> oneShotsHeard() {
        std::vector<AudioLogEntry> out;
        for (const AudioLogEntry& e : audio().log())
            if (e.kind == AudioLogEntry::Kind::Play && e.oneShot) out.push_back(e);
        return out;
    }
};

} // namespace gloam::test
