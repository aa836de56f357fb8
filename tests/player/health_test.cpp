// Health, hits and death: what the player sees and hears when a weapon volume's "Damage"
// message arrives.

#include "player_fixture.h"

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/notices.h"
#include "platform/render/camera_effects.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "player/camera_shake.h"
#include "player/deth_sound_controle.h"
#include "player/first_person_controller.h"
#include "player/mous_look_sens.h"
#include "player/simple_player.h"

using namespace gloam;
using gloam::test::PlayerFixture;

namespace {

// Builds a player with its camera, health bar, death panel and chase sounds, and strikes it with
// "Damage" messages sent from a child object. SimplePlayer takes each message and passes the
// effects on to the slider, the ScreenBlood amounts, the camera shake, the animators and, at
// death, the panel. Most checks follow a hit without stepping the engine, so those effects have to
// happen within the message itself. PlayerDeathBool, MouseTrue and the blood amounts are static
// and shared by all objects.
struct Health : PlayerFixture {
    SceneObject* player = nullptr;
    SceneObject* body = nullptr; // where the weapon volumes' messages land
    SceneObject* camera = nullptr;
    SceneObject* panel = nullptr;
    SimplePlayer* health = nullptr;
    CameraShake* shake = nullptr;
    // Its "num" parameter reads 0 at rest, 1 while a hit's shake runs and 2 once the player is
    // dead.
    Animator* overlay = nullptr;
    Animator* music = nullptr;
    Slider* bar = nullptr;
    Image* barFill = nullptr;
    std::vector<AudioSource*> enemySounds;

    // Local to the head, so the head's height of 1.6 plays no part in it. The camera is given no
    // position of its own and rests at zero.
    static constexpr Vec3 kCameraRest{0, 0, 0};

    Health() {
        Engine::Construction build(engine);
        Scene& scene = engine.scene();
        player = &scene.createObject("Player");
        player->setTag("Player");
        body = &scene.createObject("Body", player);
        SceneObject& head = scene.createObject("Head", player);
        head.transform().setLocalPosition({0, 1.6f, 0});
        camera = &scene.createObject("Camera", &head);
        overlay = &animator(*camera, controller("blood_overlay", "num", ParameterType::Int));
        camera->addComponent<AudioSource>();
        shake = &camera->addComponent<CameraShake>();
        shake->PlayerHit = sound("player_hit", 0.5f);

        SceneObject& musicObject = scene.createObject("ChaseMusic");
        music = &animator(musicObject, controller("chase_music", "active", ParameterType::Bool));
        // The order matters: the sources are handed to SimplePlayer by index further down.
        for (const char* name : {"GirlVoice", "Twar", "Zombie1"}) {
            auto& s = scene.createObject(name).addComponent<AudioSource>();
            s.clip = sound(std::string(name) + "_loop", 3);
            s.loop = true;
            enemySounds.push_back(&s);
        }
        panel = &scene.createObject("PanelDeath");
        // Starts hidden, so that finding it active later means that death opened it.
        panel->setActive(false);
        SceneObject& barObject = scene.createObject("BarHP");
        bar = &barObject.addComponent<Slider>();
        bar->maxValue = 100;
        bar->value = 100;
        barFill = &scene.createObject("Fill", &barObject).addComponent<Image>();

        player->addComponent<FirstPersonController>();
        player->addComponent<MousLookSens>().axes = RotationAxes::MouseX;
        health = &player->addComponent<SimplePlayer>();
        health->blood = overlay;
        health->_panelDeath = panel->ref();
        health->_MusikDeath = music;
        health->_gerlAudio = enemySounds[0];
        health->_twarAudio = enemySounds[1];
        health->ZombieStritt_1 = enemySounds[2]; // 2 and 3 left empty, as most levels do
        health->_SliderHP = bar;
        health->_ImageHP_Slider = barFill;
    }

    // Sent from the child, so the message has to climb to SimplePlayer on the parent, as it does
    // when a weapon touches the body.
    void hit(int amount) { body->sendMessageUpwards("Damage", Value(amount)); }
    // Sets up everything that death has to undo: the music's "active" parameter and the three
    // looping sounds.
    void startChase() {
        music->setBool("active", true);
        for (AudioSource* s : enemySounds)
            s->play();
        frames(1);
    }
};

TEST_F(Health, HitsCountDownToDeathAtOneOrLess) {
    struct Case {
        float startHP;
        int hits;
        float leftHP;
        bool dead;
    };
    // The limit lies between the last two cases: 11 - 10 leaves 1, which is death, and 12 - 10
    // leaves 2, which is not. The second case shows that ten hits end at exactly 0.
    for (const Case c :
         {Case{100, 9, 10, false}, Case{100, 10, 0, true}, Case{11, 1, 1, true}, Case{12, 1, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.startHP << " health, " << c.hits << " hits of 10");
        // All cases share one player, so the static flag, the health, the bar and the panel are
        // put back by hand; a death in one case would otherwise show in the next.
        SimplePlayer::PlayerDeathBool = false;
        health->HP = c.startHP;
        bar->setValue(c.startHP);
        panel->setActive(false);
        for (int i = 0; i < c.hits; ++i)
            hit(10);
        EXPECT_FLOAT_EQ(health->HP, c.leftHP);
        EXPECT_FLOAT_EQ(bar->value, c.leftHP); // the bar drops by the same amounts
        EXPECT_EQ(SimplePlayer::PlayerDeathBool, c.dead);
        EXPECT_EQ(panel->activeSelf(), c.dead);
    }
}

TEST_F(Health, EachHitBleedsByItsShareOfWhatWasLeftAndTheFloorFollowsTheLoss) {
    frames(1);
    hit(10); // from full health: 3 x 10 / 100
    EXPECT_NEAR(ScreenBlood::bloodAmount, 0.3f, 1e-6);
    // The floor is the health lost divided by 200: 10 lost gives 0.05 and 20 lost gives 0.1.
    EXPECT_NEAR(ScreenBlood::minBloodAmount, 0.05f, 1e-6);
    hit(10); // 3 x 10 / 90 more
    EXPECT_NEAR(ScreenBlood::bloodAmount, 0.3f + 1.0f / 3.0f, 1e-6);
    EXPECT_NEAR(ScreenBlood::minBloodAmount, 0.1f, 1e-6);

    health->HP = 20; // 3 x 10 / 20 is more than one hit may add
    // Zeroed so that the result shows this hit alone: 30 / 20 would be 1.5, and it is held to 1.
    ScreenBlood::bloodAmount = 0;
    hit(10);
    EXPECT_FLOAT_EQ(ScreenBlood::bloodAmount, 1);
    frames(1); // the floor is kept each frame too
    // Health is now 10, so 90 / 200 = 0.45. The floor follows the health itself and not the number
    // of hits, since three hits of 10 would give 0.15.
    EXPECT_NEAR(ScreenBlood::minBloodAmount, 0.45f, 1e-6);
}

TEST_F(Health, OneShakeRunsAtATimeAndPutsTheCameraBack) {
    frames(1);
    hit(10);
    EXPECT_TRUE(shake->active);
    EXPECT_EQ(overlay->getInteger("num"), 1);
    // The camera may pass close to its rest in any single frame, so the largest offset over the
    // second is what gets tested.
    float furthest = 0;
    for (int i = 0; i < 50; ++i) { // one second
        frames(1);
        furthest = std::max(furthest, (camera->transform().localPosition() - kCameraRest).magnitude());
    }
    EXPECT_GT(furthest, 0.05f);
    EXPECT_LT(furthest, shake->ShakeAmount);

    hit(10); // during the shake: it bleeds and hurts, but the shake goes on as it was
    EXPECT_FLOAT_EQ(health->HP, 80);
    EXPECT_EQ(oneShots("player_hit"), 1);
    // This ends 2.1 s after the first hit but just 1.1 s after the second, so the shake has to
    // keep to the first hit's timing.
    runFor(1.1);
    EXPECT_FALSE(shake->active);
    EXPECT_EQ(overlay->getInteger("num"), 0);
    // An exact comparison: the camera is put back on its rest position, with no offset left to
    // build up over many hits.
    EXPECT_EQ(camera->transform().localPosition(), kCameraRest);

    // With the first shake over, a hit starts a new one and sounds again.
    hit(10);
    EXPECT_TRUE(shake->active);
    EXPECT_EQ(oneShots("player_hit"), 2);
}

TEST_F(Health, DeathStopsTheLookTheControllerAndTheChaseAndOpensThePanel) {
    startChase();
    // Makes sure the look was on beforehand, so that the false value after death is a real change.
    ASSERT_TRUE(MousLookSens::MouseTrue);
    // 11 - 10 = 1 is the highest health that counts as death, so a single hit is enough.
    health->HP = 11;
    hit(10);

    EXPECT_TRUE(SimplePlayer::PlayerDeathBool);
    EXPECT_FALSE(MousLookSens::MouseTrue);
    EXPECT_FALSE(player->getComponent<FirstPersonController>()->enabled());
    EXPECT_FALSE(music->getBool("active"));
    for (AudioSource* s : enemySounds) {
        EXPECT_FALSE(s->enabled()) << s->object().name();
        // Checked as well as the enabled flag, because a chase loop must fall silent and not
        // merely be marked as off.
        EXPECT_FALSE(s->isPlaying()) << s->object().name();
    }
    EXPECT_FALSE(barFill->enabled());
    EXPECT_EQ(overlay->getInteger("num"), 2);
    EXPECT_TRUE(panel->activeInHierarchy());

    // The hit's shake ends while the player lies dead: the death overlay stays.
    runFor(2.5);
    EXPECT_FALSE(shake->active);
    EXPECT_EQ(overlay->getInteger("num"), 2);
}

// Hits on the dead go on repeating the death steps (the panel, closed meanwhile, opens again),
// but what a player notices is one death after the hits that led to it.
TEST_F(Health, HitsAfterDeathRepeatItsStepsAndPostOneDeath) {
    std::vector<std::string> heard;
    engine.notices().listen([&](std::string_view kind, std::string_view detail) {
        // Joined as kind, space, detail. A death has an empty detail, which is why the expected
        // text "death " ends in a space.
        heard.push_back(cat(kind, " ", detail));
    });
    // 21 falls to 11 and then to 1, so the second hit kills, and its damage notice comes before
    // the death notice. The third hit posts damage alone.
    health->HP = 21;
    hit(10);
    hit(10);
    panel->setActive(false);
    hit(10);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(heard, (std::vector<std::string>{"damage 10", "damage 10", "death ", "damage 10"}));
}

TEST_F(Health, ANewPlayerStartsAliveWithFullHealth) {
    health->HP = 5;
    hit(10);
    ASSERT_TRUE(SimplePlayer::PlayerDeathBool);
    // No frame is stepped after this, so the static death flag must be cleared while the new
    // player is being created.
    auto& next = engine.scene().createObject("NextPlayer").addComponent<SimplePlayer>();
    EXPECT_FALSE(SimplePlayer::PlayerDeathBool);
    EXPECT_FLOAT_EQ(next.HP, 100);
}

// Stands for a creature's controller: a running sequence and a per-frame hook.
class Creature : public Component {
  public:
    // Counted separately, because a sequence and the per-frame hook are stopped in different ways.
    int frames = 0, steps = 0;
    void awake() override { startSequence(walk()); }
    void update() override { ++frames; }
    // Has no end of its own, so the count stops rising only when something outside stops the
    // sequence.
    Sequence walk() {
        for (;;) {
            ++steps;
            co_await nextFrame();
        }
    }
};

TEST_F(Health, DethSoundControleStopsTheGirlAndTheMonsterWhereTheyAre) {
    auto& girl = engine.scene().createObject("Girl").addComponent<Creature>();
    auto& monster = engine.scene().createObject("Monster").addComponent<Creature>();
    SceneObject& control = engine.scene().createObject("DeathSounds");
    // Kept inactive until both creatures are assigned; switching it on is what triggers the stop.
    control.setActive(false);
    auto& d = control.addComponent<DethSoundControle>();
    d.girl = &girl;
    d.monter = &monster;
    frames(3);
    ASSERT_GT(girl.steps, 1);

    control.setActive(true);
    // Taken right after the activation with no frame between, so even one further step or update
    // would show. The girl is checked by her sequence and the monster by its update.
    const int girlSteps = girl.steps, monsterFrames = monster.frames;
    frames(5);
    EXPECT_EQ(girl.steps, girlSteps);
    EXPECT_EQ(monster.frames, monsterFrames);
    EXPECT_FALSE(girl.enabled());
    EXPECT_FALSE(monster.enabled());
}

} // namespace
