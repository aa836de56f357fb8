/*
 * Plays sounds through audio sources on a device that makes no noise but logs each play, stop and
 * finish, then checks that log along with the sources' own state. A fixture creates sources and
 * clips and advances game time in fixed frames of 0.02 s, so lengths and moments can be compared
 * exactly or to within one frame. Listener volume and pause are shared by the whole process, so
 * the fixture resets them when a test ends.
 */
#include <deque>

#include <gtest/gtest.h>

#include "platform/animation/animation.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/animation_desc.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"

using namespace gloam;

namespace {

constexpr float kFrame = 0.02f;
using Kind = AudioLogEntry::Kind;

struct Audio : testing::Test {
    Engine engine;
    // A deque, because sources keep pointers to these clips and adding at the end leaves existing
    // elements where they are; a vector could move them.
    std::deque<AudioClipDesc> clips;

    // Undoes the listener's volume and pause, which would otherwise carry over into the next test.
    ~Audio() override { resetAllStatics(); }

    const AudioClipDesc* clip(std::string name, float length) {
        AudioClipDesc& c = clips.emplace_back();
        c.name = std::move(name);
        c.length = length;
        return &c;
    }
    NullAudioDevice& device() { return *engine.audio().nullDevice(); }

    AudioSource& source(const char* name, const AudioClipDesc* c = nullptr, bool playOnAwake = false,
                        bool active = true) {
        Engine::Construction build(engine);
        SceneObject& o = engine.scene().createObject(name);
        // Activity is set before the component is added, so a source on an inactive object does
        // not start through playOnAwake.
        o.setActive(active);
        auto& s = o.addComponent<AudioSource>();
        s.clip = c;
        s.playOnAwake = playOnAwake;
        return s;
    }

    void runFor(double seconds) {
        // The small allowance keeps rounding in the summed frame times from adding an extra frame:
        // 1.0 s means 50 frames, not 51.
        const double until = engine.time().time() + seconds - 1e-6;
        while (engine.time().time() < until)
            engine.step(kFrame);
    }
    // Game time from now until the source falls silent (or -1 after `limit` seconds).
    double timeUntilSilent(const AudioSource& s, double limit = 10) {
        const double from = engine.time().time();
        while (s.isPlaying()) {
            if (engine.time().time() - from > limit) return -1;
            engine.step(kFrame);
        }
        return engine.time().time() - from;
    }
};

// The expected time is the 2.5 s clip length divided by the pitch, so pitch 2 gives 1.25 s.
struct PitchCase {
    float pitch;
    double seconds;
};

struct OneShotLength : Audio, testing::WithParamInterface<PitchCase> {};

TEST_P(OneShotLength, AClipPlaysForItsLengthOverThePitch) {
    AudioSource& s = source("Radio");
    engine.step(kFrame);
    s.pitch = GetParam().pitch;
    s.playOneShot(clip("static", 2.5f), 0.5f);
    EXPECT_TRUE(s.isPlaying());
    // Silent from the first frame that reaches the end.
    const double heard = timeUntilSilent(s);
    EXPECT_GE(heard, GetParam().seconds - 1e-4);
    // Silence is noticed at a frame's end: 1.25 s is 62.5 frames, so the source falls silent after
    // 63, at 1.26 s, which is inside the one-frame margin.
    EXPECT_LT(heard, GetParam().seconds + kFrame);
    ASSERT_EQ(device().log().size(), 2u);
    EXPECT_EQ(device().log()[1].kind, Kind::Finish);
    EXPECT_NEAR(device().log()[1].time - device().log()[0].time, heard, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Pitches, OneShotLength, testing::Values(PitchCase{1, 2.5}, PitchCase{2, 1.25}),
                         [](const auto& info) {
                             // Test names may not contain a decimal point, hence the whole number.
                             // Pitches such as 1.2 and 1.5 would both become "Pitch1" and clash.
                             return "Pitch" + std::to_string(static_cast<int>(info.param.pitch));
                         });

TEST_F(Audio, TheNullDeviceLogsWhatWasPlayedWhereAndHowLoud) {
    AudioSource& s = source("Telephone", clip("ring", 3.2f));
    s.volume = 0.8f;
    runFor(1.0);
    s.play();
    // The one-shot plays beside the ring without replacing it, at the source's volume times its
    // own: 0.8 * 0.5 = 0.4.
    s.playOneShot(clip("click", 0.1f), 0.5f);
    runFor(0.5);
    // At 1.5 s the 3.2 s ring is still sounding, so it is logged as stopped, whereas the 0.1 s
    // click had already finished by itself at 1.1 s.
    s.stop();
    const auto& log = device().log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].kind, Kind::Play);
    EXPECT_EQ(log[0].clip, "ring");
    EXPECT_EQ(log[0].source, "Telephone");
    EXPECT_FLOAT_EQ(log[0].volume, 0.8f);
    EXPECT_FALSE(log[0].oneShot);
    EXPECT_NEAR(log[0].time, 1.0, 1e-4);
    EXPECT_EQ(log[1].clip, "click");
    EXPECT_TRUE(log[1].oneShot);
    EXPECT_FLOAT_EQ(log[1].volume, 0.4f);
    EXPECT_EQ(log[2].kind, Kind::Finish);
    EXPECT_EQ(log[2].clip, "click");
    EXPECT_NEAR(log[2].time, 1.1, 1e-4);
    EXPECT_EQ(log[3].kind, Kind::Stop);
    EXPECT_EQ(log[3].clip, "ring");
    EXPECT_NEAR(log[3].time, 1.5, 1e-4);
    EXPECT_TRUE(device().voices().empty());
}

TEST_F(Audio, VolumeIsClampedOnEveryWrite) {
    AudioSource& s = source("Fan");
    s.volume = 1.5f;
    EXPECT_FLOAT_EQ(s.volume, 1.0f);
    s.volume = -0.2f;
    EXPECT_FLOAT_EQ(s.volume, 0.0f);
    // From 0 the sum would be 1.2; the compound write is limited as well and ends at 1.
    s.volume += 0.3f;
    s.volume += 0.9f;
    EXPECT_FLOAT_EQ(s.volume, 1.0f);
    ASSERT_TRUE(reflection::set(s, "volume", Value(3.0f)));
    EXPECT_FLOAT_EQ(s.volume, 1.0f);
    // A whole number is accepted for this field and is limited in the same way.
    ASSERT_TRUE(reflection::set(s, "volume", Value(-1)));
    EXPECT_FLOAT_EQ(s.volume, 0.0f);

    // An animation track writes through the same field.
    AnimationClipDesc swell;
    swell.name = "swell";
    swell.length = 1;
    AnimationTrackDesc t;
    t.property = TrackProperty::Field;
    t.component = "AudioSource";
    t.field = "volume";
    // Halfway between 0.5 and 2.0 the track writes 1.25, which must arrive as 1. The volume was 0
    // just before, so the 1 can only come from the track.
    t.keys = {{0, 0.5f}, {1, 2.0f}};
    swell.tracks.push_back(t);
    auto& anim = s.object().addComponent<Animation>();
    anim.clip = &swell;
    anim.play();
    runFor(0.5);
    EXPECT_FLOAT_EQ(s.volume, 1.0f);

    AudioListener::setVolume(1.7f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::setVolume(-3);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    // The listener's value reaches the device during a frame, so one has to run before the master
    // volume is read.
    engine.step(kFrame);
    EXPECT_FLOAT_EQ(device().masterVolume(), 0.0f);
    resetAllStatics();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(Audio, PlayOnEnableStartsWhenActivatedAndDeactivatingSilences) {
    AudioSource& s = source("Generator", clip("hum", 2.0f), true, false);
    s.loop = true;
    SceneObject& o = s.object();
    runFor(0.5);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(device().log().empty());

    o.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    // Two and a half passes of the 2 s clip, still as a single voice: looping does not start a new
    // one for each pass.
    runFor(5.0); // loops past its length
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(device().voicesOf("Generator"), 1u);
    s.playOneShot(clip("clank", 3.0f));

    // Silences both the looping clip and the one-shot at once, without waiting for a frame.
    o.setActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(device().voicesOf("Generator"), 0u);
    s.play(); // refused while inactive
    EXPECT_FALSE(s.isPlaying());

    o.setActive(true); // and again
    EXPECT_TRUE(s.isPlaying());
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    s.setEnabled(true);
    EXPECT_TRUE(s.isPlaying());

    int plays = 0, stops = 0;
    for (const AudioLogEntry& e : device().log()) {
        plays += e.kind == Kind::Play;
        stops += e.kind == Kind::Stop;
    }
    // The hum starts on two activations and one re-enabling; the refused play on the inactive
    // object adds nothing. The last hum is still playing, so there is one stop fewer than plays.
    EXPECT_EQ(plays, 4); // hum three times, clank once
    EXPECT_EQ(stops, 3); // hum and clank together, then hum
}

TEST_F(Audio, PausesHoldThePlayingTime) {
    AudioSource& s = source("Music", clip("theme", 10.0f), true); // starts at 0 s
    runFor(1.0);
    EXPECT_NEAR(s.time(), 1.0f, 1e-3);

    s.pause();
    runFor(1.0);
    EXPECT_FALSE(s.isPlaying());
    s.unPause();
    EXPECT_TRUE(s.isPlaying());

    engine.time().setTimeScale(0); // the pause menu
    // Steps by frame count here because runFor waits for game time, which stands still at scale 0,
    // and would never return.
    engine.run(1.0f, kFrame);
    engine.time().setTimeScale(1);

    AudioListener::setPaused(true);
    runFor(1.0);
    EXPECT_TRUE(device().masterPaused());
    AudioListener::setPaused(false);
    // Three separate holds of one second, by the source, by the time scale and by the listener,
    // and the clip still stands at 1.0 s.
    EXPECT_NEAR(s.time(), 1.0f, 1e-3);

    // With 0.1 s left of the 10 s clip, a run of 0.2 s takes it past the end.
    s.setTime(9.9f);
    runFor(0.2);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(Audio, MutedSourcesPlayUnheardAndAChangedClipStopsTheOldOne) {
    AudioSource& s = source("Zombie", clip("groan", 4.0f), true);
    engine.step(kFrame);
    s.mute = true;
    s.volume = 0.3f;
    engine.step(kFrame);
    ASSERT_EQ(device().voices().size(), 1u);
    // Mute is passed on beside the volume and does not zero it, so the voice keeps its place and
    // its 0.3 level while unheard.
    EXPECT_TRUE(device().voices()[0].level.muted);
    EXPECT_FLOAT_EQ(device().voices()[0].level.volume, 0.3f);
    EXPECT_TRUE(s.isPlaying());

    // Changing the clip ends the old sound on the next frame but does not start the new one; that
    // takes a call to play, and the mute setting carries over to it.
    s.clip = clip("scream", 1.0f);
    engine.step(kFrame);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_EQ(device().log().back().clip, "scream");
    EXPECT_TRUE(device().log().back().muted);
}

} // namespace
