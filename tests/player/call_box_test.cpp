// The call box at the scary house, used through the action button as a player uses it: without
// power it only speaks; with power it takes the player inside, calms both chasers and saves.

#include "inventory/inventory_level.h"

#include "enemies/swin.h"
#include "enemies/zombie_ai_town.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/render/render_settings.h"
#include "platform/storage/save_store.h"
#include "player/button_call.h"
#include "player/first_person_controller.h"
#include "puzzles/get_karusel.h"
#include "triggers/light.h"

namespace gloam::test {
namespace {

// Builds the call box, both chasers and the player's parts inside the inventory test world, then
// steps one frame so that everything has woken before a test begins.
struct CallBox : ::testing::Test, InventoryWorld {
    SceneObject* box = nullptr;
    ButtonCall* call = nullptr;
    Animator* boxAnimator = nullptr;
    Swin* pig = nullptr;
    ZombieAITown* zombie = nullptr;
    Animator* pigMusic = nullptr;
    Animator* zombieMusic = nullptr;
    FirstPersonController* walker = nullptr;
    ObjectRef outdoor1, outdoor2, house;

    CallBox() {
        build();
        frame();
    }
    void build() {
        Engine::Construction scope(engine); // every field set before anything wakes
        inst->BlakWindows = named("BlakWindows", false);
        outdoor1 = named("Crickets");
        outdoor2 = named("Wind");
        house = named("HouseDrone", false);
        walker = &player->addComponent<FirstPersonController>();
        // Starts as true so that the test can see the call box switch it off.
        walker->stepTrue = true;
        player->addComponent<LIGHT>().colorBlack = Color{0.1f, 0.1f, 0.1f, 1};

        // Both chasers share this single patrol point, which gives them somewhere to go once they
        // stop chasing.
        SceneObject& point = object("PatrolPoint");
        point.transform().setPosition({50, 0, 50});
        pigMusic = &animated(object("PigMusic"), true);
        zombieMusic = &animated(object("ZombieMusic"), true);
        SceneObject& pigObject = object("Swin");
        pig = &pigObject.addComponent<Swin>();
        pig->pointPatrol = {point.ref()};
        pig->_animatorMusic = pigMusic;
        // The call box gets no direct link to the chasers; these references on inst are what the
        // test supplies for it to find them.
        inst->Swin = pigObject.ref();
        SceneObject& zombieObject = object("Enemy_2");
        zombie = &zombieObject.addComponent<ZombieAITown>();
        zombie->pointPatrol = {point.ref()};
        zombie->MusiMonstr = zombieMusic;
        inst->Enemy_2 = zombieObject.ref();

        Items* items = nullptr;
        box = &ahead("CallBox", 1, &items);
        items->NumDeistvia = 20;
        box->addComponent<AudioSource>();
        // This animator starts disabled, unlike the two music ones, so its being enabled shows
        // that the box was really used.
        boxAnimator = &animated(*box);
        call = &box->addComponent<ButtonCall>();
        call->text = line;
        call->textId = "no power";
        call->SoundPlayer = clip("no power voice", 3);
        call->SoundEnter = clip("door buzz", 1);
        call->AudioSorse1 = outdoor1;
        call->AudioSorse2 = outdoor2;
        call->AudioSorse3 = house;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Aims at the box and presses the action button, so the whole path from capture to action runs
    // instead of a direct call to the component.
    void use() {
        capture(*box);
        button->press();
    }
    // Both monsters hunt the player, with the chase music on.
    void hunted() {
        // The casts to the common base let one loop handle two different enemy types.
        for (Chaser* c : {static_cast<Chaser*>(pig), static_cast<Chaser*>(zombie)}) {
            c->PlayerDetective = true;
            // The flag alone is not enough: the chase runs as a sequence, and that is what the
            // call box later has to replace with a patrol.
            c->startSequence(c->Chase());
        }
        pigMusic->setBool("active", true);
        zombieMusic->setBool("active", true);
    }
    // Counts the one-shot plays of the door sound in the null device's log, so a missing sound and
    // a doubled one both show.
    int buzzes() {
        int n = 0;
        for (const AudioLogEntry& e : engine.audio().nullDevice()->log())
            n += e.kind == AudioLogEntry::Kind::Play && e.oneShot && e.clip == "door buzz";
        return n;
    }
};

TEST_F(CallBox, WithoutPowerItOnlySpeaksThePowerOffLineAndStaysUsable) {
    const Vec3 start = player->transform().position();
    use();
    EXPECT_EQ(line->myText->text, "no power");
    EXPECT_TRUE(line->CarutineTextActive);
    // Layer 0 keeps the box open to the action button. A successful use moves it to the ignored
    // layer instead, as checked below.
    EXPECT_EQ(box->layer(), 0);
    EXPECT_EQ(player->transform().position(), start);
    EXPECT_FALSE(SaveItems::GetInside);
    // Neither the flag in memory nor the store may change, otherwise a reload would put the player
    // inside without power.
    EXPECT_FALSE(engine.saveStore().has("GetInside"));
    EXPECT_FALSE(inst->BlakWindows->activeSelf());
    EXPECT_FALSE(boxAnimator->enabled());
    EXPECT_EQ(buzzes(), 0);

    // Once the park has power the same box lets the player in.
    Get_Karusel::electrisity = true;
    // The first, refused use must leave nothing behind that blocks this one.
    use();
    EXPECT_TRUE(SaveItems::GetInside);
    EXPECT_EQ(box->layer(), Items::kIgnoredLayer);
}

TEST_F(CallBox, WithPowerItTakesThePlayerInsideCalmsBothChasersAndSaves) {
    Get_Karusel::electrisity = true;
    hunted();
    // Confirms that the chase is really running (state 2); otherwise finding state 1 afterwards
    // would prove little.
    ASSERT_EQ(zombie->stateValue(), 2);
    use();

    EXPECT_EQ(player->transform().position(), ButtonCall::kInsidePosition);
    EXPECT_NEAR(player->transform().eulerAngles().y, 90, 1e-3f);
    EXPECT_NEAR(player->transform().eulerAngles().x, 0, 1e-3f);
    EXPECT_FALSE(walker->stepTrue);
    EXPECT_EQ(engine.renderSettings().fogColor, Color::black()); // the dark house's fog
    EXPECT_TRUE(inst->BlakWindows->activeSelf());
    EXPECT_TRUE(boxAnimator->enabled());
    EXPECT_EQ(buzzes(), 1);
    EXPECT_EQ(box->layer(), Items::kIgnoredLayer);

    // The test never fills these two fields, so the call box must have looked the chasers up
    // itself.
    EXPECT_EQ(call->swin.get(), pig);
    EXPECT_EQ(call->zombie.get(), zombie);
    for (Chaser* c : {static_cast<Chaser*>(pig), static_cast<Chaser*>(zombie)}) {
        SCOPED_TRACE(c->object().name());
        EXPECT_FALSE(c->PlayerDetective);
        EXPECT_EQ(c->stateValue(), 1); // patrolling
    }
    EXPECT_FALSE(pigMusic->getBool("active"));
    EXPECT_FALSE(zombieMusic->getBool("active"));
    // Runs a few more frames because a chase sequence left alive would set the state and the music
    // back only on a later step.
    frames(5);
    EXPECT_EQ(zombie->stateValue(), 1); // its patrol did not turn back into a chase
    EXPECT_FALSE(zombieMusic->getBool("active"));

    EXPECT_FALSE(outdoor1->activeSelf());
    EXPECT_FALSE(outdoor2->activeSelf());
    // The sound objects swap over: both outdoor ones go silent and the house one, inactive until
    // now, takes their place.
    EXPECT_TRUE(house->activeSelf());

    EXPECT_TRUE(SaveItems::GetInside);
    EXPECT_EQ(engine.saveStore().getBool("GetInside"), std::optional<bool>(true));
    const std::optional<Pose> saved = engine.saveStore().getPose("player");
    ASSERT_TRUE(saved.has_value());
    // The saved pose is the inside position, so the save must come after the move; in the other
    // order a reload would put the player back outside.
    EXPECT_EQ(saved->position, ButtonCall::kInsidePosition);
}

} // namespace
} // namespace gloam::test
