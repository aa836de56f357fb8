/*
 * Checks quality levels loaded from JSON text, fog visibility under its three modes, and a blood
 * overlay that fades while the engine runs. The quality tests share a fixture that swaps the log
 * sink for one collecting warnings and errors, so a test can count the messages a refused call
 * leaves. Fog is tested on a bare settings object without an engine. The blood amounts are statics
 * that outlive any one engine, so that test ends by resetting them.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/render/camera_effects.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"

using namespace gloam;

namespace {

struct Quality : testing::Test {
    Engine engine;
    std::vector<std::string> errors;
    LogSink previous;
    void SetUp() override {
        previous = setLogSink([this](LogLevel level, std::string_view m) {
            if (level >= LogLevel::Warning) errors.emplace_back(m);
        });
    }
    // The sink set in SetUp captures this fixture, so the old one must be back before the fixture
    // is destroyed.
    void TearDown() override { setLogSink(previous); }
};

TEST_F(Quality, ChoosingALevelTakesItsValuesAndEachCanThenBeOverridden) {
    QualitySettings& q = engine.quality();
    // The text has a // line inside it, so loadText must accept comments, which strict JSON does
    // not.
    ASSERT_TRUE(q.loadText(R"({
        // two levels, the first one in force
        "levels": [
            {"name": "Low", "textureLimit": 2, "antiAliasing": 0, "anisotropicFiltering": 0, "vSyncCount": 0},
            {"name": "High", "textureLimit": 0, "antiAliasing": 8, "anisotropicFiltering": 2, "vSyncCount": 1}
        ],
        "default": 0
    })",
                           "quality.json"));
    EXPECT_EQ(q.names(), (std::vector<std::string>{"Low", "High"}));
    EXPECT_EQ(q.level(), 0);
    EXPECT_EQ(q.textureLimit(), 2);

    // Reading a level without its expensive changes, then back with them.
    q.setLevel(1, false);
    // High's value reads back at once even though its costly part is held back; the pending flag
    // is what shows the difference.
    EXPECT_EQ(q.antiAliasing(), 8);
    EXPECT_TRUE(q.expensiveChangesPending());
    q.setLevel(0, true);
    EXPECT_FALSE(q.expensiveChangesPending());

    q.setLevel(1);
    q.setTextureLimit(3);
    q.setVSyncCount(0);
    // Overrides leave the level itself alone: the index stays 1 and anisotropicFiltering keeps
    // High's 2, while the two values set by hand replace High's 0 and 1.
    EXPECT_EQ(q.level(), 1);
    EXPECT_EQ(q.textureLimit(), 3);
    EXPECT_EQ(q.anisotropicFiltering(), 2);
    EXPECT_EQ(q.vSyncCount(), 0);
    // Sample counts the back buffer can have: 0, 2, 4, 8.
    const std::pair<int, int> samples[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {6, 4}, {8, 8}, {16, 8}};
    // Other requests round down to a supported count: 3 gives 2, 6 gives 4, 1 gives 0, and 16 is
    // capped at 8.
    for (auto [asked, got] : samples) {
        q.setAntiAliasing(asked);
        EXPECT_EQ(q.antiAliasing(), got) << asked;
    }
    // Two levels exist, so index 9 is refused and the level stays 1. The single message also shows
    // that nothing earlier, the rounded sample counts included, logged a warning.
    q.setLevel(9);
    EXPECT_EQ(q.level(), 1);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(Quality, BadLevelFilesAreRefusedWithTheFileAndPlaceAndKeepTheLevels) {
    const std::size_t builtIn = engine.quality().levelCount();
    const std::pair<const char*, const char*> cases[] = {
        {"{", "quality.json: (document): expected valid JSON"},
        {R"({"levels": []})", "quality.json: levels: expected a non-empty list"},
        {R"({"levels": [{"textureLimit": 1}]})", "quality.json: levels[0].name: expected a non-empty string"},
        {R"({"levels": [{"name": "A", "vSyncCount": "on"}]})",
         "levels[0].vSyncCount: expected a whole number"},
        {R"({"levels": [{"name": "A"}, {"name": "B", "antiAliasing": 3}]})",
         "levels[1]: expected textureLimit 0-3"},
        {R"({"levels": [{"name": "A", "shadows": 2}]})", "levels[0].shadows: expected one of name"},
        {R"({"levels": [{"name": "A"}], "default": 1})", "default: expected a level index from 0 to 0"},
    };
    for (auto [text, message] : cases) {
        // Cleared for each case, so the one message counted below belongs to this text.
        errors.clear();
        EXPECT_FALSE(engine.quality().loadText(text, "quality.json")) << text;
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
    }
    // Some refused texts hold a good level before the bad part, yet the level count must not move.
    EXPECT_EQ(engine.quality().levelCount(), builtIn);
    EXPECT_FALSE(engine.quality().loadFile("/nonexistent/quality.json"));
}

TEST(Fog, VisibilityFallsWithDistanceByTheChosenMode) {
    RenderSettings s;
    EXPECT_EQ(s.fogVisibility(1000), 1); // no fog
    s.fog = true;
    s.fogMode = FogMode::Linear;
    s.fogStartDistance = 25;
    s.fogEndDistance = 40;
    EXPECT_FLOAT_EQ(s.fogVisibility(10), 1);
    // Halfway between start and end: (40 - 32.5) / (40 - 25) = 0.5.
    EXPECT_FLOAT_EQ(s.fogVisibility(32.5f), 0.5f);
    EXPECT_FLOAT_EQ(s.fogVisibility(50), 0);
    s.fogMode = FogMode::ExponentialSquared;
    s.fogDensity = 0.045f;
    EXPECT_NEAR(s.fogVisibility(1 / 0.045f), std::exp(-1.0f), 1e-5);
    s.fogMode = FogMode::Exponential;
    // Distance times density is 2 here, where the squared mode would give exp(-4), so this tells
    // the two modes apart. At a product of 1, as above, they would agree.
    EXPECT_NEAR(s.fogVisibility(2 / 0.045f), std::exp(-2.0f), 1e-5);
}

TEST(ScreenBloodEffect, BloodFadesWhileTheEffectRunsButNeverBelowTheMinimum) {
    Engine engine;
    SceneObject& cam = engine.scene().createObject("Camera");
    auto& effect = cam.addComponent<ScreenBlood>();
    effect.fadePerSecond = 0.5f;
    ScreenBlood::bloodAmount = 0.3f;
    ScreenBlood::minBloodAmount = 0.05f;
    // 0.2 s at 0.5 per second takes 0.1 off 0.3 and leaves 0.2.
    engine.run(0.2f, 0.02f);
    EXPECT_NEAR(ScreenBlood::bloodAmount, 0.2f, 1e-4);
    EXPECT_NEAR(ScreenBlood::shownAmount(), 0.2f, 1e-4);
    // A full second would take 0.5 from the 0.2 left, so the amount stops at 0. The minimum lifts
    // just the shown amount, not the stored one.
    engine.run(1, 0.02f);
    EXPECT_FLOAT_EQ(ScreenBlood::bloodAmount, 0);
    EXPECT_FLOAT_EQ(ScreenBlood::shownAmount(), 0.05f);

    effect.setEnabled(false); // a switched-off effect neither draws nor fades
    ScreenBlood::bloodAmount = 0.4f;
    engine.run(0.5f, 0.02f);
    EXPECT_FLOAT_EQ(ScreenBlood::bloodAmount, 0.4f);
    resetAllStatics();
    EXPECT_EQ(ScreenBlood::bloodAmount, 0);
    EXPECT_EQ(ScreenBlood::minBloodAmount, 0);
}

} // namespace
