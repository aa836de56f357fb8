// The carousel: without power only its line; with power a ride from the carousel's camera that
// takes the player's controls, calms the pig and the street zombie, and ends at the exit button.

#include <vector>

#include "enemies/swin.h"
#include "enemies/zombie_ai_town.h"
#include "mechanism_level.h"
#include "menus/exit_button.h"
#include "player/first_person_controller.h"
#include "puzzles/get_karusel.h"

namespace gloam::test {
namespace {

// Puts a carousel under the interaction ray in a room where a pig and a street zombie are already
// chasing the player, then uses it through the action button. Whether a ride starts depends on the
// static Get_Karusel::electrisity: without it a line is spoken and nothing else changes, with it
// the view, the controls and both chases are switched over. The constructor ends with a frame so
// that the ray has found the carousel before useIt() presses the button. Tests that loop over
// cases build a new Carousel for each one, because a ride uses up the starting state.
constexpr int kCarouselAction = 19;
constexpr int kPatrolling = 1;
constexpr int kChasing = 2; // the street zombie's; the pig patrols and chases under 1
constexpr int kPigWalks = 3;

struct Carousel : MechanismLevel {
    SceneObject* carousel = nullptr;
    Get_Karusel* ride = nullptr;
    ExitButton* exit = nullptr;
    FirstPersonController* controls = nullptr;
    Swin* pig = nullptr;
    ZombieAITown* zombie = nullptr;

    Carousel() {
        Instruktion& r = *inst;
        // Starts hidden, like the exit button below, so finding it shown later proves that the
        // ride did it.
        r.BlakWindows = named("BlakWindows", false);
        r.JostycBase = named("JostycBase");
        r.JostycStick = named("JostycStick");
        r.UI_Inventar = named("UI_Inventar");
        r.UI_Option = named("UI_Option");
        r.UI_Button_Sprint = named("UI_Button_Sprint");
        r.UI_Button_Map = named("UI_Button_Map");
        r.BarHP = named("BarHP");
        r.CanvasControl = named("CanvasControl");
        r.Button_Exit_electro = named("Button_Exit_electro", false);
        exit = &r.Button_Exit_electro->addComponent<ExitButton>();
        controls = &player->addComponent<FirstPersonController>();
        // On before the ride, so that false afterwards can only come from the ride.
        controls->stepTrue = true;
        pig = &chasing<Swin>("Swin", r.Swin, &Swin::_animatorMusic);
        zombie = &chasing<ZombieAITown>("Enemy_2", r.Enemy_2, &ZombieAITown::MusiMonstr);

        Items* items = nullptr;
        carousel = &ahead("Carousel", 1, &items);
        items->NumDeistvia = kCarouselAction;
        ride = &addRide(*carousel);
        // Stands for the player being inside an interaction zone, and is set before the frame that
        // lets the ray offer the carousel.
        RayHero::itemsActive = true;
        frame();
    }

    // The camera and clown take their names from the object, so two carousels in one room keep
    // separate ones; both start hidden.
    Get_Karusel& addRide(SceneObject& o) {
        Get_Karusel& k = o.addComponent<Get_Karusel>();
        k.CameraKarusel = named(o.name() + " camera", false);
        k.Clown = named(o.name() + " clown", false);
        k.text = line;
        k.textId = "no power here";
        // Two seconds long; the line is expected to clear with it, which is why the test without
        // power waits three.
        k.Sound = clip("no power voice", 2);
        return k;
    }

    // A monster of the registry in the middle of a chase, its music playing.
    template <class Monster>
    Monster& chasing(const char* name, ObjectRef& field, Ref<Animator> Monster::*music) {
        Engine::Construction build(engine); // it wakes with its fields set, as in a level
        SceneObject& o = object(name);
        o.transform().setPosition({0, 0, 50});
        animated(o, true); // its own controller: "num" says walk or run
        Monster& m = o.addComponent<Monster>();
        m.pointPatrol = {named(std::string(name) + " round")};
        // Far above the few seconds a test runs, so a chase that ends was ended by the ride and
        // did not run out.
        m.ChaseTimeOut = 1000;
        m.PlayerDetective = true;
        m.PlayerTransform = player->ref();
        Animator& a = switchable(std::string(name) + " music");
        a.setBool("active", true);
        // The two monsters keep their music in fields of different names, so the caller passes a
        // pointer to the member to fill.
        m.*music = a;
        field = o.ref();
        return m;
    }
    // The pig's state number is the same on patrol and in a chase, so its walk or run is what
    // tells them apart.
    int pigsGait() const { return pig->getComponent<Animator>()->getInteger("num"); }

    // Checks first that the ray offers this carousel; otherwise the press would show nothing about
    // the ride.
    void useIt() {
        ASSERT_TRUE(offered(*carousel));
        button->press();
    }

    // Everything a ride switches, as the player would see it.
    std::vector<bool> whatIsShown() const {
        // The order is fixed, so two results can be compared as a whole. An object that a ride
        // newly switches has to be added here, or the test without power will not notice it
        // changing.
        const Instruktion& r = *inst;
        std::vector<bool> out;
        for (const ObjectRef* o : std::initializer_list<const ObjectRef*>{
                 &r.Player, &r.BlakWindows, &r.JostycBase, &r.JostycStick, &r.UI_Inventar, &r.UI_Option,
                 &r.UI_Button_Sprint, &r.UI_Button_Map, &r.BarHP, &r.ImageCEL, &r.Button_Exit_electro,
                 &ride->CameraKarusel, &ride->Clown})
            out.push_back(shown(*o));
        return out;
    }
};

struct CarouselTest : ::testing::Test, Carousel {};

TEST_F(CarouselTest, WithoutPowerOnlyTheLineIsSaidHoweverOftenItIsUsed) {
    const std::vector<bool> before = whatIsShown();
    for (int use = 0; use < 3; ++use) {
        SCOPED_TRACE(use);
        useIt();
        EXPECT_EQ(line->myText->text, "no power here");
        EXPECT_EQ(whatIsShown(), before);
        EXPECT_TRUE(controls->stepTrue);
        // A refused ride must not hand its camera to the exit button.
        EXPECT_TRUE(exit->CameraQuest.get() == nullptr);
        EXPECT_TRUE(pig->PlayerDetective);
        EXPECT_TRUE(zombie->MusiMonstr->getBool("active"));
        EXPECT_EQ(zombie->stateValue(), kChasing);
        // Outlasts the two-second voice, so the next use starts from an empty line and has to
        // write it again.
        runFor(3);
        EXPECT_EQ(line->myText->text, "") << "the line clears with its voice";
    }
}

TEST(CarouselRide, WithPowerThePlayerWatchesFromTheRideAndTheMonstersGoBackToTheirRounds) {
    struct Case {
        bool useClown;
        bool mapInHand;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clown " << c.useClown << ", map " << c.mapInHand);
        // A new level for each case, since the last ride has ended the chases and hidden the
        // controls that are checked.
        Carousel l;
        Get_Karusel::electrisity = true;
        SaveItems::map4 = c.mapInHand;
        l.ride->useClown = c.useClown;
        ASSERT_EQ(l.zombie->stateValue(), kChasing);
        l.frame();
        // Read before the ride too, so that walking afterwards is a real change of gait.
        ASSERT_NE(l.pigsGait(), kPigWalks);
        l.useIt();

        const Instruktion& r = *l.inst;
        EXPECT_TRUE(l.shown(l.ride->CameraKarusel));
        EXPECT_TRUE(l.shown(r.BlakWindows));
        EXPECT_TRUE(l.shown(r.Button_Exit_electro));
        for (const ObjectRef* o : {&r.Player, &r.UI_Button_Deistvie, &r.JostycBase, &r.JostycStick,
                                   &r.UI_Inventar, &r.UI_Option, &r.UI_Button_Sprint, &r.ImageCEL, &r.BarHP})
            EXPECT_FALSE(l.shown(*o)) << (*o)->name();
        EXPECT_FALSE(l.controls->stepTrue);
        EXPECT_EQ(l.shown(l.ride->Clown), c.useClown);
        // With map4 set the ride hides the map button; without it the button stays shown, as the
        // fixture left it.
        EXPECT_EQ(l.shown(r.UI_Button_Map), !c.mapInHand);
        EXPECT_EQ(l.line->myText->text, "");

        // These hold right after the press, with no frame in between: the ride itself calms both
        // monsters.
        EXPECT_FALSE(l.pig->PlayerDetective);
        EXPECT_FALSE(l.zombie->PlayerDetective);
        EXPECT_FALSE(l.pig->_animatorMusic->getBool("active"));
        EXPECT_FALSE(l.zombie->MusiMonstr->getBool("active"));
        EXPECT_EQ(l.zombie->stateValue(), kPatrolling);
        // A second of frames gives the monsters time to take up the chase again if anything still
        // drives it, and lets the pig's gait follow.
        l.runFor(1);
        EXPECT_EQ(l.zombie->stateValue(), kPatrolling) << "still on its rounds";
        EXPECT_EQ(l.pigsGait(), kPigWalks);
    }
}

TEST(CarouselRide, TheExitButtonEndsTheRideEvenWhenTheRayHasLetGoOfTheCarousel) {
    for (bool throughTheRay : {true, false}) {
        SCOPED_TRACE(throughTheRay ? "used through the ray" : "started with the ray on nothing");
        Carousel l;
        Get_Karusel::electrisity = true;
        // Another carousel's camera was the exit button's before.
        SceneObject& other = l.object("Other carousel");
        // The field is already filled, so the ride has to overwrite it; setting it only when empty
        // would leave the wrong camera.
        l.exit->CameraQuest = l.addRide(other).CameraKarusel;
        if (throughTheRay) {
            l.useIt();
        } else {
            // With nothing under the ray, the ride has to find its camera through its own
            // component and not through the object last looked at.
            l.ray->raycastOject = nullptr;
            l.ride->GetKarusel();
        }
        ASSERT_TRUE(l.shown(l.ride->CameraKarusel));
        EXPECT_EQ(l.exit->CameraQuest.get(), l.ride->CameraKarusel.get());

        // Closes whatever camera the button holds, so a leftover one from the other carousel would
        // leave this ride's view on.
        l.exit->ButtonEndElectro();
        EXPECT_FALSE(l.shown(l.ride->CameraKarusel));
        EXPECT_TRUE(l.shown(l.inst->Player));
        EXPECT_FALSE(l.shown(l.inst->Button_Exit_electro));
    }
}

} // namespace
} // namespace gloam::test
