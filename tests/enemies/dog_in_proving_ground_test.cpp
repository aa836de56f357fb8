// The proving ground's stray dog over two restarts, as the level is shipped: woken by its volume,
// it greets the player once; after a checkpoint and a restart the level start brings it back at
// his side without a word; sent off by its other volume it dies in the yard, and stays dead.

#include <gtest/gtest.h>

#include <string>

#include "platform/animation/animation.h"
#include "platform/app/scene_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/content.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/ui/graphic.h"
#include "world/check_point.h"
#include "world/save_items.h"

using namespace gloam;

namespace {

constexpr float kFrame = 0.02f;
constexpr const char* kGreeting = "Hey, boy. Where did you come from? Stay close.";

struct ProvingGroundDog : testing::Test {
    Engine engine;

    void SetUp() override {
        resetAllStatics();
        ContentErrors errors;
        engine.setContent(Content::load(ContentFiles(GLOAM_SOURCE_CONTENT_DIR), errors));
        ASSERT_TRUE(errors.empty()) << errors.toString();
        restart();
    }
    void TearDown() override { resetAllStatics(); }

    void restart() {
        ASSERT_TRUE(engine.scenes().loadSceneNow("proving_ground"));
        engine.step(kFrame);
    }
    SceneObject* find(std::string_view name) { return engine.scene().find(name); }
    SceneObject& player() { return *engine.scene().findWithTag("Player"); }
    // The player stands at a marker of the floor (the capsule's centre is 0.9 m above it).
    void stand(std::string_view marker) {
        player().transform().setPosition(find(marker)->transform().position() + Vec3{0, 0.9f, 0});
    }
    float gap() {
        Vec3 d = find("Dog")->transform().position() - player().transform().position();
        d.y = 0;
        return d.magnitude();
    }
    std::string dogClip() {
        const AnimationClipDesc* c = find("Dog")->getComponent<Animation>()->playingClip();
        return c ? c->name : "";
    }
    const std::string& subtitle() { return find("CanvasUI")->transform().find("TextLine")->getComponent<Text>()->text; }
    // Runs until `done`, noting every clip the dog plays and every line shown on the way.
    bool runUntil(const std::function<bool()>& done, std::vector<std::string>& clips, std::vector<std::string>& lines) {
        for (double t = 0; t < 30; t += kFrame) {
            engine.step(kFrame);
            if (SceneObject* dog = find("Dog"); dog && (clips.empty() || clips.back() != dogClip())) clips.push_back(dogClip());
            if (!subtitle().empty() && (lines.empty() || lines.back() != subtitle())) lines.push_back(subtitle());
            if (done()) return true;
        }
        return false;
    }
    int barks() {
        int n = 0;
        for (const AudioLogEntry& e : engine.audio().nullDevice()->log())
            n += e.kind == AudioLogEntry::Kind::Play && e.clip == "dog_bark";
        return n;
    }
};

TEST_F(ProvingGroundDog, GreetsOnceFollowsAcrossARestartAndStaysDeadOnceItHasRunOff) {
    std::vector<std::string> clips, lines;
    // Asleep in its corner until the player comes near.
    engine.step(kFrame);
    EXPECT_EQ(dogClip(), "dog/idle0");
    EXPECT_FALSE(SaveItems::dog);

    stand("DogCorner");
    ASSERT_TRUE(runUntil([&] { return dogClip() == "dog/idle0"; }, clips, lines));
    EXPECT_LE(gap(), 5.0f);
    EXPECT_TRUE(SaveItems::dog);
    EXPECT_TRUE(SaveItems::trigerDog);
    EXPECT_TRUE(SaveItems::firstmeet);
    EXPECT_EQ(clips, (std::vector<std::string>{"dog/run", "dog/happy", "dog/idle0"}));
    EXPECT_EQ(lines, std::vector<std::string>{kGreeting});

    // A checkpoint, then the level again from it: the dog waits by the east door and comes up.
    find("INSTRUCTION")->getComponent<CheckPoint>()->Save_Progerss();
    restart();
    EXPECT_EQ(find("TriggerDogActive"), nullptr);
    EXPECT_LT(Vec3::distance(find("Dog")->transform().position(), find("PointEnemyLoad")->transform().position()), 0.5f);
    clips.clear();
    lines.clear();
    ASSERT_TRUE(runUntil([&] { return gap() <= 5 && dogClip() == "dog/idle0"; }, clips, lines));
    EXPECT_EQ(clips, (std::vector<std::string>{"dog/run", "dog/idle0"}));
    EXPECT_TRUE(lines.empty()) << lines.front();

    // To the hall's far corner: it barks and bolts for the yard, and lies there dead.
    stand("DogGoodbye");
    engine.step(kFrame);
    EXPECT_TRUE(SaveItems::dogDEAD);
    ASSERT_TRUE(runUntil([&] { return find("Dog") == nullptr; }, clips, lines));
    EXPECT_EQ(clips.back(), "dog/runToDie");
    EXPECT_EQ(barks(), 1);
    ASSERT_NE(find("DogDead"), nullptr);

    find("INSTRUCTION")->getComponent<CheckPoint>()->Save_Progerss();
    restart();
    EXPECT_EQ(find("Dog"), nullptr);
    EXPECT_EQ(find("TriggerDogDEAD"), nullptr);
    EXPECT_NE(find("DogDead"), nullptr);
}

} // namespace
