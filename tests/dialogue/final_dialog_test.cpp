// The ending's dialogue and black-screen beat, and the girl's last line.

#include <deque>

#include <gtest/gtest.h>

#include "dialogue/final_dialog.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/graphic.h"

namespace gloam {
namespace {

// Steps the ending's scripts through game time and checks what is on screen and in the audio log
// at chosen moments. The Ending fixture builds one FINAL_DIALOG with nine voiced lines, a black
// screen and a final panel. Its dialogue and its black-screen beat run side by side on separate
// timers, so tests pick a beat that keeps one clear of the other or lets them overlap. The last
// test builds GirlTalkingFinal by itself.
constexpr float kFrame = 0.02f;

struct Ending : ::testing::Test {
    Engine engine;
    // A deque, because AudClip keeps pointers to these clips and adding to the end of a deque does
    // not move the earlier ones.
    std::deque<AudioClipDesc> voices;
    Text* subtitle = nullptr;
    SceneObject* car = nullptr;
    SceneObject* black = nullptr;
    SceneObject* panel = nullptr;
    FINAL_DIALOG* ending = nullptr;

    // The beat is the time in seconds between two rises of the black screen; the panel follows at
    // the eighth.
    void build(float beat) {
        Engine::Construction build(engine);
        subtitle = &engine.scene().createObject("Subtitle").addComponent<Text>();
        car = &engine.scene().createObject("Car");
        black = &engine.scene().createObject("Black");
        black->setActive(false);
        panel = &engine.scene().createObject("FinalPanel");
        panel->setActive(false);
        SceneObject& speaker = engine.scene().createObject("Ending");
        speaker.addComponent<AudioSource>();
        ending = &speaker.addComponent<FINAL_DIALOG>();
        ending->_text = *subtitle;
        // Not to be confused with Stop further down: stop is the black screen's beat, and Stop is
        // the list of waits between the lines.
        ending->stop = beat;
        ending->BlackWindow = black->ref();
        ending->Car = car->ref();
        ending->PanelBlakWin = panel->ref();
        for (int i = 0; i < 9; ++i) {
            AudioClipDesc& v = voices.emplace_back();
            v.name = "end" + std::to_string(i);
            v.length = 0.5f;
            ending->AudClip.push_back(&v);
            ending->Dialog.push_back("end_line" + std::to_string(i));
        }
        // Stop[0] is the wait before the first line. The 3 at index 4 differs from the other
        // values, so a last line that waited on another entry would clear at the wrong time.
        ending->Stop = {2, 1, 1, 1, 3, 1, 1, 1, 1}; // the fourth and the ninth line wait Stop[4]
    }
    void runFor(double seconds) {
        // The small margin keeps rounding in the summed frame times from costing an extra frame.
        const double until = engine.time().time() + seconds - 1e-6;
        while (engine.time().time() < until) engine.step(kFrame);
    }
    // Counts the starts of a clip in the log, so a line voiced twice shows up as 2.
    int plays(const std::string& clip) {
        int n = 0;
        for (const AudioLogEntry& e : engine.audio().nullDevice()->log())
            n += e.kind == AudioLogEntry::Kind::Play && e.clip == clip;
        return n;
    }
};

TEST_F(Ending, TheNineLinesFollowEachOtherAndTheTextClears) {
    build(100); // the panel far away
    // Checked before the first frame is stepped: the car is already off when build() returns.
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(subtitle->text, "");
    // Starts of the lines: 2, 3, 4, 5, 8 (after Stop[4] = 3), 9, 10, 11, 12; the ninth waits Stop[4].
    const double starts[] = {2, 3, 4, 5, 8, 9, 10, 11, 12};
    double now = 0;
    for (int line = 0; line < 9; ++line) {
        runFor(starts[line] + 0.05 - now);
        now = starts[line] + 0.05;
        EXPECT_EQ(subtitle->text, "end_line" + std::to_string(line));
        EXPECT_EQ(plays("end" + std::to_string(line)), 1);
    }
    // The ninth line starts at 12 s and waits 3 s, so it is still shown at 14.95 s and gone at
    // 15.05 s.
    runFor(2.9);
    EXPECT_EQ(subtitle->text, "end_line8");
    runFor(0.1);
    EXPECT_EQ(subtitle->text, "");
}

// With a beat of 0.5 s the black screen rises at about 0.5 s and 1 s, and the panel comes at about
// 4 s, in the middle of the dialogue.
TEST_F(Ending, TheBlackScreenRisesOnEachBeatAndThePanelComesOnTheEighthWhileTheLinesGoOn) {
    build(0.5f);
    runFor(0.45);
    EXPECT_FALSE(black->activeSelf());
    runFor(0.1);
    EXPECT_TRUE(black->activeSelf());
    black->setActive(false); // the black screen switches itself off after its animation
    runFor(0.5);
    EXPECT_TRUE(black->activeSelf());
    runFor(2.7); // 3.85 s: the panel comes at 8 beats, 4 s (give or take a frame a beat)
    EXPECT_FALSE(panel->activeSelf());
    runFor(0.4);
    EXPECT_TRUE(panel->activeSelf());
    // The third line starts at 4 s, close to the panel's arrival, so the subtitle shows that the
    // dialogue kept its own time.
    EXPECT_EQ(subtitle->text, "end_line2"); // the dialogue goes on under the panel
    runFor(10);
    EXPECT_EQ(plays("end8"), 1);
}

// At a beat of 10 s the panel would come by itself only after 80 s, and no frame is stepped here,
// so its appearance is due to the call.
TEST_F(Ending, TheSkipShowsThePanelAtOnce) {
    build(10);
    ending->KeyPropustit();
    EXPECT_TRUE(panel->activeSelf());
}

TEST(GirlFinal, HerLineShowsInYellowAfterThreeSecondsForThreeSeconds) {
    Engine engine;
    AudioClipDesc voice;
    voice.name = "girl_last";
    voice.length = 1;
    Text* line = nullptr;
    AudioSource* source = nullptr;
    {
        Engine::Construction build(engine);
        line = &engine.scene().createObject("Subtitle").addComponent<Text>();
        // Starts blue so that the yellow checked below must have been set by the script.
        line->color = Color{0, 0, 1, 1};
        SceneObject& girl = engine.scene().createObject("Girl");
        source = &girl.addComponent<AudioSource>();
        // Starts disabled, since the script is expected to enable the source before the voice
        // plays.
        source->setEnabled(false);
        GirlTalkingFinal& talk = girl.addComponent<GirlTalkingFinal>();
        talk.Mytext = *line;
        talk.TextID = {"girl_last_line"};
        talk.TextVoice = {&voice};
    }
    auto runFor = [&](double s) {
        const double until = engine.time().time() + s - 1e-6;
        while (engine.time().time() < until) engine.step(kFrame);
    };
    // The checks fall at 2.9 s, 3.1 s and 6.1 s, on either side of the line's start at 3 s and
    // just after its end at 6 s.
    runFor(2.9);
    EXPECT_EQ(line->text, "");
    runFor(0.2);
    EXPECT_EQ(line->text, "girl_last_line");
    // The parentheses keep the macro from splitting the braced colour at its commas.
    EXPECT_EQ(line->color, (Color{1, 235 / 255.0f, 4 / 255.0f, 1}));
    EXPECT_TRUE(source->enabled());
    // Fatal, because back() on an empty log would be undefined.
    ASSERT_FALSE(engine.audio().nullDevice()->log().empty());
    EXPECT_EQ(engine.audio().nullDevice()->log().back().clip, "girl_last");
    runFor(3);
    EXPECT_EQ(line->text, "");
}

} // namespace
} // namespace gloam
