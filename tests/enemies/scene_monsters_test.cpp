// The two monsters that walk a fixed two-point path: one ends the level where it arrives, the
// other switches the road that is shown.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cutscenes/animation_even_strit_1.h"
#include "enemies/monster_scene.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/storage/save_store.h"
#include "world/world_keys.h"

namespace gloam::test {
namespace {

// Walks two kinds of monster along two points and checks what their arrival does to scene objects,
// the save store and the log. The fixture creates the points and the objects to be switched,
// endOfLevel and roadSwitch build a monster that refers to them, and step and framesUntil advance
// the engine in fixed frames. The expected times follow from a speed of 2 and from a point
// counting as reached within a distance of 2.
constexpr float kFrame = 0.02f;
// Given to the level script as NextLevel and looked for in the save store by levelEnded.
constexpr int kNextLevel = 4;

struct ScriptedWalks : ::testing::Test {
    Engine engine;
    // The initializers from here on call place, which uses the engine, so the engine has to be
    // declared before them.
    SceneObject& point = place("Point", {0, 0, 10});
    SceneObject& pont2 = place("Point2", {10, 0, 10});
    SceneObject& blackWindow = place("BlackWindow", {}, false);
    SceneObject& audio = place("Audio", {});
    SceneObject& thisRoad = place("ThisRoad", {});
    SceneObject& newRoad = place("NewRoad", {}, false);
    SceneObject& panel = place("PanelOption", {}, false);
    std::vector<std::string> warnings;
    LogSink previousSink;

    ScriptedWalks() {
        resetAllStatics();
        // The sink captures this fixture, so the destructor must put the previous one back before
        // the warnings list is gone.
        previousSink = setLogSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    ~ScriptedWalks() override {
        setLogSink(previousSink);
        resetAllStatics();
    }

    SceneObject& place(const char* name, Vec3 at, bool active = true) {
        SceneObject& o = engine.scene().createObject(name);
        o.transform().setPosition(at);
        o.setActive(active);
        return o;
    }
    template <class T> void fill(T& m) {
        m.point = point;
        m.pont2 = pont2;
        m.BlackWindow = blackWindow;
        // At 0.02 s a frame this is 0.04 of path per frame.
        m.speed = 2;
    }
    // The level's monster at `at` facing yaw `yaw`; the level-ending one carries the level
    // event script unless told otherwise.
    Monster_Scene4& endOfLevel(Vec3 at, float yaw = 0, bool withScript = true) {
        // The scope covers adding the script and the monster and filling in its fields, so
        // construction ends with both complete.
        Engine::Construction build(engine);
        SceneObject& o = place("Monster", at);
        o.transform().setEulerAngles({0, yaw, 0});
        if (withScript) o.addComponent<AnimationEvenStrit_1>().NextLevel = kNextLevel;
        auto& m = o.addComponent<Monster_Scene4>();
        fill(m);
        m.Audio = audio;
        return m;
    }
    Monster_Scene5& roadSwitch(Vec3 at, float yaw = 0) {
        Engine::Construction build(engine);
        SceneObject& o = place("Monster", at);
        o.transform().setEulerAngles({0, yaw, 0});
        auto& m = o.addComponent<Monster_Scene5>();
        fill(m);
        m.thisroad = thisRoad;
        m.newroad = newRoad;
        m.punnelOption = panel;
        return m;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.step(kFrame);
    }
    // Frames until `done` holds, or -1 after 20 s.
    int framesUntil(const std::function<bool()>& done) {
        for (int n = 0; n <= 1000; ++n) {
            // The condition is tested before stepping, so the result is the number of frames run,
            // and 0 means that it already held.
            if (done()) return n;
            step();
        }
        return -1;
    }
    bool levelEnded() {
        return engine.saveStore().getInt(kLastLevelKey) == std::optional<std::int32_t>(kNextLevel);
    }
    bool roadsSwitched() const {
        // All three flags must have changed, so a half-done switch does not count.
        return newRoad.activeSelf() && panel.activeSelf() && !thisRoad.activeSelf();
    }
};

TEST_F(ScriptedWalks, BothWalkAtTheirPaceAndTurnToFaceWhereTheyGo) {
    // The monsters are made only when called, so the first is destroyed before the second exists.
    const std::function<Component&()> monsters[] = {
        [&]() -> Component& {
            return endOfLevel({0, 0, 0}, 90);
        },
        [&]() -> Component& {
            return roadSwitch({0, 0, 0}, 90);
        },
    };
    for (const auto& make : monsters) {
        Component& m = make();
        const ObjectRef monster = m.object();
        // Facing +x, the first point straight along +z: the turn closes the frame time's share of
        // what is left each frame, while the step goes straight at the point.
        double angle = 90;
        for (int frame = 1; frame <= 50; ++frame) {
            step();
            // Each frame leaves 0.98 of the angle: 90 becomes 88.2 after one frame and about 32.8
            // after fifty.
            angle *= 1 - kFrame;
            ASSERT_NEAR(Vec3::angle(m.transform().forward(), {0, 0, 1}), angle, 0.05)
                << m.typeName() << ' ' << frame;
        }
        const Vec3 p = m.transform().position();
        EXPECT_NEAR(p.z, 2, 1e-3f) << m.typeName() << ": 2 m/s for one second";
        // The monster still faces well away from +z here, so an x of 0 shows that the step does
        // not follow its facing.
        EXPECT_NEAR(p.x, 0, 1e-4f);
        monster.get()->destroy();
        step();
    }
}

TEST_F(ScriptedWalks, TheLevelEndsWhereTheMonsterReachesItsSecondPoint) {
    Monster_Scene4& m = endOfLevel({0, 0, 0});
    const ObjectRef monster = m.object();
    float closestToFirst = 100;
    const int frames = framesUntil([&] {
        // The monster removes itself, so it is looked up through the reference at each poll and
        // measured only while it exists.
        if (SceneObject* o = monster.get()) {
            closestToFirst = std::min(closestToFirst, Vec3::distance(o->transform().position(), {0, 0, 10}));
            EXPECT_FALSE(blackWindow.activeSelf());
        }
        return levelEnded();
    });
    // 8 m to within 2 of the first point, then from (0, 0, 8) to within 2 of the second.
    const double metres = 8 + (std::sqrt(104.0) - 2);
    // The square root of 104 is the way from (0, 0, 8) to (10, 0, 10). The total is about 16.2,
    // which takes 8.1 s at a speed of 2, or some 405 frames.
    EXPECT_NEAR(frames * kFrame, metres / 2, 2 * kFrame);
    // It turns off 2 m short of the first point and cuts the corner: never much nearer than that.
    EXPECT_GT(closestToFirst, 1.9f);
    EXPECT_LT(closestToFirst, 2.0f);
    EXPECT_TRUE(blackWindow.activeSelf());
    EXPECT_FALSE(audio.activeSelf());
    step();
    EXPECT_EQ(monster.get(), nullptr) << "it removes itself";
    EXPECT_TRUE(warnings.size() <= 1) << "at most the script's own note that the level has no checkpoint";
}

TEST_F(ScriptedWalks, PlacedNearAPointItActsOnItsFirstFrame) {
    struct Case {
        Vec3 at;
        bool ends;
    };
    // The first start is 1.5 from the first point. The second is about 1.41 from the second point
    // but 9.06 from the first, so the second point counts even before the first has been reached.
    const Case cases[] = {
        {{0, 0, 8.5f}, false}, // within 2 of the first point: on toward the second at once
        {{9, 0, 11}, true},    // within 2 of the second: done at once
    };
    for (const Case& c : cases) {
        // The saved level and the black window are reset so that no case can pass on what an
        // earlier one left behind.
        engine.saveStore().removeAll();
        blackWindow.setActive(false);
        Monster_Scene4& m = endOfLevel(c.at);
        step();
        EXPECT_EQ(levelEnded(), c.ends) << c.at.z;
        // A monster that ended the level removes itself, so m must not be used after this.
        if (c.ends) continue;
        // The monster marks its progress by overwriting point with the second point.
        EXPECT_EQ(m.point, pont2.ref()) << "the first point is done with";
        m.object().destroy();
        step();
    }
}

TEST_F(ScriptedWalks, WithoutTheLevelScriptTheMonsterStaysAndSaysWhatIsMissing) {
    Monster_Scene4& m = endOfLevel({9, 0, 11}, 0, false);
    // Several frames within reach of the second point give a repeated warning the chance to show
    // up.
    step(5);
    EXPECT_TRUE(blackWindow.activeSelf());
    EXPECT_FALSE(audio.activeSelf());
    EXPECT_FALSE(engine.saveStore().has(kLastLevelKey));
    EXPECT_FALSE(m.destroyed());
    ASSERT_EQ(warnings.size(), 1u) << "once, not every frame";
    EXPECT_NE(warnings[0].find("Monster"), std::string::npos);
    EXPECT_NE(warnings[0].find("AnimationEvenStrit_1"), std::string::npos);
}

TEST_F(ScriptedWalks, TheRoadSwitchesBehindTheBlackScreenATenthOfASecondAfterArrival) {
    Monster_Scene5& m = roadSwitch({0, 0, 0});
    const int frames = framesUntil([&] { return blackWindow.activeSelf(); });
    ASSERT_GT(frames, 0);
    const Vec3 arrivedAt = m.transform().position();
    EXPECT_LE(Vec3::distance(arrivedAt, pont2.transform().position()), 2.0f);
    EXPECT_FALSE(newRoad.activeSelf());
    EXPECT_TRUE(thisRoad.activeSelf());

    const double shownAt = engine.time().time();
    // Five frames of 0.02 s make the tenth of a second, counted from the frame that showed the
    // black window.
    EXPECT_EQ(framesUntil([&] { return roadsSwitched(); }), 5);
    EXPECT_NEAR(engine.time().time() - shownAt, 0.1, 1e-6);
    step(50);
    EXPECT_FALSE(m.destroyed()) << "it stays, where it arrived";
    EXPECT_NEAR(Vec3::distance(m.transform().position(), arrivedAt), 0, 1e-5f);
}

TEST_F(ScriptedWalks, TheButtonRunsTheTransitionAtOnceAndTheArrivalRunsItAgain) {
    Monster_Scene5& m = roadSwitch({0, 0, 0});
    // After ten frames it has gone only 0.4, far from both points, so what follows comes from the
    // call and not from an arrival.
    step(10);
    ASSERT_TRUE(reflection::call(m, "Buttin"));
    EXPECT_TRUE(blackWindow.activeSelf()) << "the black screen at once";
    step(5);
    EXPECT_TRUE(roadsSwitched());
    const Vec3 pressedAt = m.transform().position();
    step(5);
    // Five frames at 0.04 come to about 0.2, so 0.1 is passed only if the walk was not
    // interrupted.
    EXPECT_GT(Vec3::distance(m.transform().position(), pressedAt), 0.1f) << "the monster walks on";

    // The level shows the old road again; the monster's arrival switches it once more.
    blackWindow.setActive(false);
    // The new road and the panel stay on from the first switch, so the second one shows in this
    // road going off again.
    thisRoad.setActive(true);
    ASSERT_GT(framesUntil([&] { return blackWindow.activeSelf(); }), 0);
    step(5);
    EXPECT_TRUE(roadsSwitched());
}

TEST_F(ScriptedWalks, ARoadMonsterPlacedAtItsSecondPointSwitchesTheRoadOnItsFirstFrame) {
    roadSwitch({9, 0, 11});
    step();
    EXPECT_TRUE(blackWindow.activeSelf());
    step(5);
    EXPECT_TRUE(roadsSwitched());
}

} // namespace
} // namespace gloam::test
