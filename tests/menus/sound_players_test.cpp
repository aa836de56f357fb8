// The level's music and sound switches: the cross-fade to the horror track, the panel that
// silences the level, the master volume, a muted group, and the volumes that play a sound.

#include <gtest/gtest.h>

#include "menus/music_players.h"
#include "menus/sound_switches.h"
#include "platform/audio/audio_listener.h"
#include "platform/input/input.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "player/player_fixture.h"

namespace gloam::test {
namespace {

struct SoundPlayers : PlayerFixture {
    AudioSource& source(const char* name, float volume = 1) {
        auto& s = engine.scene().createObject(name).addComponent<AudioSource>();
        s.clip = sound(std::string(name) + "_clip", 5);
        s.loop = true;
        s.volume = volume;
        return s;
    }
    void pressT() {
        engine.input().setKey(Key::T, true);
        frames(1);
        engine.input().setKey(Key::T, false);
    }
    // Plays of the source's own clip (not one-shots) started since the log was cleared.
    int plays(const AudioSource& s) {
        int n = 0;
        for (const AudioLogEntry& e : audioLog().log())
            n += e.kind == AudioLogEntry::Kind::Play && !e.oneShot && e.source == s.object().name();
        return n;
    }
};

TEST_F(SoundPlayers, TheTKeyFadesInTheHorrorTrackByGrowingStepsUntilItIsFull) {
    AudioSource& horror = source("Horror", 0);
    AudioSource& ambient = source("Ambient", 1);
    auto& music = engine.scene().createObject("Music").addComponent<MusikControl>();
    music._fonHorror = horror;
    music._fonSound = ambient;
    frames(2);
    EXPECT_EQ(horror.volume, 0);

    // The frame of the press moves nothing; then 0.01, 0.02, 0.03 ... one step a frame.
    pressT();
    EXPECT_FLOAT_EQ(horror.volume, 0);
    frames(3);
    EXPECT_NEAR(horror.volume, 0.06f, 1e-5f);
    EXPECT_NEAR(ambient.volume, 0.94f, 1e-5f);

    frames(50);
    EXPECT_EQ(horror.volume, 1);
    EXPECT_EQ(ambient.volume, 0);
    EXPECT_EQ(engine.sequences().runningCount(), 0u); // the fade has ended

    // Another press fades again: the ambient track, turned up meanwhile, goes back down.
    ambient.volume = 1;
    pressT();
    frames(60);
    EXPECT_EQ(ambient.volume, 0);
}

TEST_F(SoundPlayers, TheCrossFadeGoesOnWithoutOneOfItsTracks) {
    AudioSource& horror = source("Horror", 0);
    auto& music = engine.scene().createObject("Music").addComponent<MusikControl>();
    music._fonHorror = horror;
    pressT();
    frames(60);
    EXPECT_EQ(horror.volume, 1);
}

TEST_F(SoundPlayers, ThePanelSilencesTheLevelsSoundObjectsWhileItIsOpen) {
    SceneObject& sounds = engine.scene().createObject("Zvuki");
    SceneObject& panel = engine.scene().createObject("PanelSound");
    panel.setActive(false);
    panel.addComponent<MusicController>().Zvuki = sounds.ref();

    panel.setActive(true);
    EXPECT_FALSE(sounds.activeSelf());
    panel.setActive(false);
    EXPECT_TRUE(sounds.activeSelf());
}

TEST_F(SoundPlayers, TheSliderSetsTheMasterVolume) {
    SceneObject& o = engine.scene().createObject("Volume");
    auto& slider = o.addComponent<Slider>();
    auto& manager = o.addComponent<AudioManager>();
    manager.audioVolume = slider;
    slider.setValue(0.3f);
    manager.SetListenerVolume();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
    slider.setValue(0.8f);
    manager.ApplySettings();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.8f);

    manager.audioVolume = nullptr; // nothing to read: the volume stays
    manager.ApplySettings();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.8f);
}

TEST_F(SoundPlayers, TheGroupIsMutedAndUnmutedAndAnEmptyEntryIsSkipped) {
    AudioSource& a = source("A");
    AudioSource& b = source("B");
    auto& controller = engine.scene().createObject("Mute").addComponent<SoundController>();
    controller.Audio = {a, nullptr, b};
    controller.MuteON();
    EXPECT_TRUE(a.mute);
    EXPECT_TRUE(b.mute);
    controller.MuteOff();
    EXPECT_FALSE(a.mute);
    EXPECT_FALSE(b.mute);
}

struct SoundVolume : SoundPlayers {
    SceneObject* walker = nullptr;
    AudioSource* scream = nullptr;
    SoundPlayer* player = nullptr;

    SoundVolume() {
        walker = &engine.scene().createObject("Walker");
        walker->transform().setPosition({-10, 0, 0});
        auto& body = walker->addComponent<CharacterController>();
        body.radius = 0.4f;
        body.height = 1.8f;
        body.center = {0, 0.9f, 0};

        scream = &source("Scream");
        scream->loop = false;
        SceneObject& volume = engine.scene().createObject("ScreamVolume");
        volume.transform().setPosition({0, 1, 0});
        auto& box = volume.addComponent<BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        player = &volume.addComponent<SoundPlayer>();
        player->Audio = *scream;
        frames(1);
        audioLog().clearLog();
    }
    void walkIn() {
        walker->transform().setPosition({0, 0, 0});
        frames(1);
    }
    void walkOut() {
        walker->transform().setPosition({-10, 0, 0});
        frames(1);
    }
};

TEST_F(SoundVolume, WithoutADelayEveryEntryPlaysTheSoundAtOnce) {
    walkIn();
    EXPECT_EQ(plays(*scream), 1);
    frames(10); // staying inside is not another entry
    EXPECT_EQ(plays(*scream), 1);
    walkOut();
    walkIn();
    EXPECT_EQ(plays(*scream), 2);
}

TEST_F(SoundVolume, TwoEntriesWithinTheDelayPlayTwiceEachAfterItsOwnDelay) {
    player->delayTime = true;
    player->timer = 1;
    walkIn(); // at 0.02 s after the fixture's frame
    walkOut();
    runFor(0.3);
    walkIn(); // about 0.34 s later
    runFor(0.5);
    EXPECT_EQ(plays(*scream), 0);
    runFor(0.2); // 1 s after the first entry
    EXPECT_EQ(plays(*scream), 1);
    runFor(0.3); // 1 s after the second
    EXPECT_EQ(plays(*scream), 2);
    runFor(2);
    EXPECT_EQ(plays(*scream), 2);
}

} // namespace
} // namespace gloam::test
