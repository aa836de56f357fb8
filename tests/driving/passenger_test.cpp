// The passenger: eight lines on their schedule, the black overlay and the ending panel, and the
// skip control.

#include <deque>

#include <gtest/gtest.h>

#include "driving/car_ai.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/core/time.h"
#include "world/world_fixture.h"

namespace gloam::test {
namespace {

// Seats the passenger component in a bare scene and lets tests follow its lines by the clock. The
// constructor fills the component's fields inside a construction scope, so it wakes with its
// clips, timing and panels in place. Tests step to absolute times with runUntil, then compare the
// subtitle, the latest logged voice and the two panels. Statics are reset before and after, as the
// level's state partly lives there.
struct Passenger {
    Engine engine;
    // The passenger is given pointers to these clips, and a deque does not move its elements when
    // more are added at the end.
    std::deque<AudioClipDesc> voices;
    AudioClipDesc click{"click", 0.1f, "", ""};
    Car_AI* passenger = nullptr;
    Text* subtitle = nullptr;
    SceneObject* overlay = nullptr;
    SceneObject* ending = nullptr;

    explicit Passenger(int clips = 8, float stop = 10) {
        resetAllStatics();
        Engine::Construction build(engine);
        for (int i = 0; i < clips; ++i)
            voices.push_back({"passenger" + std::to_string(i), 1, "", ""});
        subtitle = &engine.scene().createObject("Subtitle").addComponent<Text>();
        overlay = &engine.scene().createObject("BlackWindow");
        overlay->setActive(false);
        ending = &engine.scene().createObject("PanelBlakWin");
        ending->setActive(false);
        SceneObject& seat = engine.scene().createObject("Passenger");
        seat.addComponent<AudioSource>();
        passenger = &seat.addComponent<Car_AI>();
        passenger->_text = subtitle;
        for (const AudioClipDesc& v : voices)
            passenger->AudClip.push_back(&v);
        passenger->ButtonClick = &click;
        passenger->stop = stop;
        passenger->BlackWindow = overlay->ref();
        passenger->PanelBlakWin = ending->ref();
    }
    ~Passenger() { resetAllStatics(); }

    // The argument is a time on the game clock, not a duration, so a time already reached does
    // nothing.
    void runUntil(double t) {
        while (engine.time().time() < t - 1e-6)
            engine.step(Time::kFixedStep);
    }
    // Searches the log from the newest entry back and skips anything that is not a one-shot. An
    // empty string means that none has played yet.
    std::string lastVoice() {
        const auto& log = engine.audio().nullDevice()->log();
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->oneShot && it->kind == AudioLogEntry::Kind::Play) return it->clip;
        return "";
    }
};

TEST(Passenger, TheEightLinesComeOnTheirScheduleAndTheLastOneStays) {
    Passenger car;
    car.runUntil(2.45);
    EXPECT_EQ(car.subtitle->text, "");
    EXPECT_EQ(car.lastVoice(), "");
    // Each start is checked 0.05 s before and after, so a line may be at most a few frames off its
    // time. The index doubles as the number of the expected voice clip.
    const std::pair<double, const char*> starts[] = {{2.5, "id_55"}, {9, "id_56"},  {13.5, "id_57"},
                                                     {23, "id_58"},  {36, "id_59"}, {44, "id_60"},
                                                     {53, "id_61"},  {64, "id_62"}};
    for (std::size_t i = 0; i < std::size(starts); ++i) {
        const auto [at, term] = starts[i];
        SCOPED_TRACE(term);
        car.runUntil(at - 0.05);
        EXPECT_NE(car.subtitle->text, term);
        car.runUntil(at + 0.05);
        EXPECT_EQ(car.subtitle->text, term);
        EXPECT_EQ(car.lastVoice(), "passenger" + std::to_string(i));
    }
    car.runUntil(90);
    EXPECT_EQ(car.subtitle->text, "id_62");
}

// With stop at 10 the overlay is due at 10 s and the ending panel at 7 x 10 = 70 s.
TEST(Passenger, TheOverlayComesAfterOneStepAndTheEndingPanelAfterSeven) {
    Passenger car(8, 10);
    car.runUntil(9.95);
    EXPECT_FALSE(car.overlay->activeSelf());
    car.runUntil(10.05);
    EXPECT_TRUE(car.overlay->activeSelf());
    car.runUntil(69.95);
    EXPECT_FALSE(car.ending->activeSelf());
    car.runUntil(70.05);
    EXPECT_TRUE(car.ending->activeSelf());
}

TEST(Passenger, SkippingShowsTheEndingPanelAtOnceWhileTheLinesGoOn) {
    Passenger car;
    car.runUntil(5);
    car.passenger->KeyPropustit();
    EXPECT_TRUE(car.ending->activeSelf());
    // A second press must not toggle the panel off again, and neither may its regular showing at
    // 70 s, which the run to 71 s passes.
    car.passenger->KeyPropustit();
    EXPECT_TRUE(car.ending->activeSelf());
    car.runUntil(9.05);
    EXPECT_EQ(car.subtitle->text, "id_56");
    car.runUntil(71);
    EXPECT_TRUE(car.ending->activeSelf());

    car.passenger->AudioButtonClick();
    EXPECT_EQ(car.lastVoice(), "click");
}

TEST(Passenger, WithTooFewVoicesTheLinesWithoutOneAreShownSilent) {
    Warnings warnings;
    Passenger car(5);
    car.runUntil(64.05);
    EXPECT_EQ(warnings.count("AudClip holds 5 voices"), 1);
    EXPECT_EQ(car.subtitle->text, "id_62");
    EXPECT_EQ(car.lastVoice(), "passenger4");
}

} // namespace
} // namespace gloam::test
