// The action button's actions 1 to 22, each on a fixture object in its own level.

#include <functional>

#include "inventory_level.h"
#include "enemies/swin.h"
#include "platform/render/light.h"

namespace gloam::test {
namespace {

// Presses the action button once for every action number from 1 to 22 and compares the scene
// before and after. A table row supplies the number, a setup that adds the objects the action
// touches, and a check that runs right after the press. Each row builds its own world, which
// resets the statics on construction and again on destruction, so a flag set by one row can't leak
// into the next. The setup has to run before tap(), because tap() both captures the target and
// presses. Separate tests cover pressing twice, hiding the button and the map flag for a scene
// index.
struct Action : InventoryWorld {
    SceneObject* target = nullptr;
    Items* items = nullptr;

    // The target is 0.5 deep and placed by its near face: distance 1 puts the face at z = 1 and
    // the centre at 1.25. The clip pointer stays valid when a setup adds more clips, because the
    // world keeps them in a deque, which doesn't move its elements on emplace_back.
    explicit Action(int number) {
        target = &ahead("Target", 1, &items);
        items->NumDeistvia = number;
        items->nameId = "target line";
        items->_clip = clip("target voice", 1);
    }
    // capture() aims the ray and then switches the button off and on, since the button takes its
    // target when it is shown. Checks that want a second press call button->press() alone and so
    // reuse the same target.
    void tap() {
        capture(*target);
        button->press();
    }
    // An unset reference counts as inactive. EXPECT_FALSE(active(x)) therefore says something only
    // if the setup filled x with an object that began active.
    bool active(const ObjectRef& o) const { return o.get() && o->activeSelf(); }
};

// The puzzle view's controls: the player and the bar gone, the puzzle camera and its exit shown.
void expectPuzzleView(Action& a) {
    Instruktion& r = *a.inst;
    // Player and UI_Button_Deistvie come from the world's constructor; the other fields read here
    // must have been filled by puzzleRegistry() first.
    EXPECT_FALSE(a.active(r.Player));
    EXPECT_TRUE(a.active(r.CameraQuest));
    EXPECT_FALSE(a.active(r.UI_Inventar));
    EXPECT_FALSE(a.active(r.UI_Option));
    EXPECT_FALSE(a.active(r.UI_Button_Deistvie));
    EXPECT_FALSE(a.active(r.CanvasControl));
    // The collider is a component held by pointer, so its enabled flag is read; the table object
    // itself is not expected to be hidden.
    EXPECT_FALSE(r.PuzzleBoxCollider->enabled());
    EXPECT_TRUE(a.active(r.ButtonEndPuzzle));
    EXPECT_FALSE(a.active(r.UI_Button_Sprint));
    EXPECT_FALSE(a.active(r.BarHP));
}

// Gives every object the opposite state to the one expectPuzzleView() wants: CameraQuest and
// ButtonEndPuzzle start hidden, the rest shown. The map button is set up here too, but the rows
// check it themselves.
void puzzleRegistry(Action& a) {
    Instruktion& r = *a.inst;
    r.CameraQuest = a.named("CameraQuest", false);
    r.UI_Inventar = a.named("UI_Inventar");
    r.UI_Option = a.named("UI_Option");
    r.CanvasControl = a.named("CanvasControl");
    r.ButtonEndPuzzle = a.named("ButtonEndPuzzle", false);
    r.UI_Button_Sprint = a.named("UI_Button_Sprint");
    r.UI_Button_Map = a.named("UI_Button_Map");
    r.BarHP = a.named("BarHP");
    SceneObject& table = a.object("PuzzleTable");
    r.PuzzleBoxCollider = &table.addComponent<BoxCollider>();
}

// The functions receive the world as an argument because it doesn't exist yet when the table is
// built. The text in what goes into the failure trace, where it tells apart the two rows that
// share number 21 or 22.
struct Case {
    int number;
    const char* what;
    std::function<void(Action&)> setup;
    std::function<void(Action&)> check;
};

std::vector<Case> cases() {
    return {
        {1, "look says the line", [](Action&) {},
         [](Action& a) {
             // The text shown is nameId as it stands, so the constructor's "target line" appears
             // unchanged.
             EXPECT_EQ(a.line->myText->text, "target line");
             EXPECT_TRUE(a.line->CarutineTextActive);
         }},
        {2, "take", [](Action& a) { a.items->id = 13; },
         [](Action& a) {
             EXPECT_EQ(a.id(0), 13);
             EXPECT_TRUE(SaveItems::pig);
             // No frame is stepped after the press, so the target must already be marked as
             // destroyed when press() returns.
             EXPECT_TRUE(a.target->destroyed());
         }},
        {3, "take the map", [](Action& a) { a.button->ButtonMap = a.named("ButtonMap", false); },
         [](Action& a) {
             EXPECT_TRUE(a.active(a.button->ButtonMap));
             EXPECT_TRUE(ButtonMain::mapPoluchena);
             EXPECT_TRUE(a.target->destroyed());
             // capture() had aimed the ray at the map, so this reference was set before the press
             // and must read as null once the map is taken.
             EXPECT_EQ(a.ray->raycastOject.get(), nullptr);
         }},
        {4, "door opens", [](Action& a) { a.animated(*a.target, true); },
         [](Action& a) {
             // OpenDoor and the animator's "open" parameter must change together. The first press
             // sets both to true and the second, on the same captured target, sets both back to
             // false.
             EXPECT_TRUE(a.items->OpenDoor);
             EXPECT_TRUE(a.target->getComponent<Animator>()->getBool("open"));
             a.button->press();
             EXPECT_FALSE(a.items->OpenDoor);
             EXPECT_FALSE(a.target->getComponent<Animator>()->getBool("open"));
         }},
        {5, "safe", [](Action& a) { a.inst->PanerlSeif = a.named("PanerlSeif", false); },
         [](Action& a) { EXPECT_TRUE(a.active(a.inst->PanerlSeif)); }},
        {6, "note", [](Action& a) { a.items->papper = a.named("Note", false); },
         [](Action& a) { EXPECT_TRUE(a.active(a.items->papper)); }},
        {7, "radio follows its last switch", [](Action& a) { a.target->addComponent<AudioSource>().setEnabled(false); },
         [](Action& a) {
             // The saved flag runs opposite to the sound: false means the radio is on, true means
             // it is off. Starting from a disabled source, three presses give enabled with false,
             // disabled with true, then false again.
             AudioSource* s = a.target->getComponent<AudioSource>();
             EXPECT_TRUE(s->enabled());
             EXPECT_FALSE(SaveItems::radio); // switched on
             a.button->press();
             EXPECT_FALSE(s->enabled());
             EXPECT_TRUE(SaveItems::radio); // switched off
             a.button->press();
             EXPECT_FALSE(SaveItems::radio);
         }},
        {8, "telephone",
         [](Action& a) {
             a.inst->CameraQuest = a.named("CameraQuest", false);
             a.inst->CanvasControl = a.named("CanvasControl");
             a.inst->BarHP = a.named("BarHP");
             a.inst->Telephone = a.named("Telephone", false);
         },
         [](Action& a) {
             EXPECT_TRUE(a.active(a.inst->CameraQuest));
             EXPECT_FALSE(a.active(a.inst->Player));
             // The object that was used is hidden, not destroyed, while a separate Telephone
             // object is shown.
             EXPECT_FALSE(a.target->activeSelf());
             EXPECT_FALSE(a.active(a.inst->CanvasControl));
             EXPECT_FALSE(a.active(a.inst->BarHP));
             EXPECT_TRUE(a.active(a.inst->Telephone));
         }},
        {9, "locked door leaves a running line", [](Action& a) { a.line->CarutineControle("other", a.clip("o", 5)); },
         [](Action& a) { EXPECT_EQ(a.line->myText->text, "other"); }},
        {10, "puzzle table",
         [](Action& a) {
             puzzleRegistry(a);
             a.inst->PuzzlePaper = a.named("PuzzlePaper", false);
             // A static flag, so it has to be set after the world's constructor has reset the
             // statics and before the press that reads it.
             Instruktion::puzzlePaper = true;
             SaveItems::map4 = true;
             // The inventory is opened beforehand so that the final OpenInventar check shows the
             // action closing it.
             a.inv->OpenClosedInventar();
         },
         [](Action& a) {
             expectPuzzleView(a);
             EXPECT_TRUE(a.active(a.inst->PuzzlePaper));
             EXPECT_FALSE(a.active(a.inst->UI_Button_Map));
             EXPECT_FALSE(a.inv->OpenInventar);
         }},
        {11, "take and wake the monster",
         [](Action& a) {
             a.items->id = 11;
             // The enemy starts hidden, so finding it active after the press shows that taking the
             // item woke it.
             a.inst->Enemy = a.named("Enemy", false);
         },
         [](Action& a) {
             EXPECT_EQ(a.id(0), 11);
             EXPECT_TRUE(a.active(a.inst->Enemy));
         }},
        {12, "take the saw",
         [](Action& a) {
             a.items->id = 12;
             a.inst->EnemyDetskayapzojadka = a.named("EnemyDetskayapzojadka", false);
         },
         [](Action& a) {
             EXPECT_EQ(a.id(0), 12);
             EXPECT_TRUE(a.active(a.inst->EnemyDetskayapzojadka));
             EXPECT_TRUE(SaveItems::pila);
         }},
        {13, "pig door",
         [](Action& a) {
             a.animated(*a.target);
             // The flare is the target's first and so far its only child, which is why the next
             // line can fetch it as child(0).
             a.object("Flare").transform().setParent(a.target);
             a.target->transform().child(0)->addComponent<LensFlare>();
         },
         [](Action& a) {
             EXPECT_EQ(a.target->layer(), 8);
             // animated() leaves the animator disabled by default, so the enabled state seen here
             // comes from the action.
             EXPECT_TRUE(a.target->getComponent<Animator>()->enabled());
             EXPECT_FALSE(a.target->getComponentInChildren<LensFlare>(true)->enabled());
             EXPECT_TRUE(SaveItems::pigdoor);
         }},
        {14, "storyteller",
         [](Action& a) {
             a.inst->AllEnemies = a.named("AllEnemies");
             a.inst->BlakWindows = a.named("BlakWindows", false);
             a.inst->CameraSkazochnik = a.named("CameraSkazochnik", false);
             a.inst->CanvasControl = a.named("CanvasControl");
         },
         [](Action& a) {
             EXPECT_FALSE(a.active(a.inst->AllEnemies));
             EXPECT_TRUE(a.active(a.inst->BlakWindows));
             EXPECT_FALSE(a.active(a.inst->Player));
             EXPECT_TRUE(a.active(a.inst->CameraSkazochnik));
             EXPECT_FALSE(a.active(a.inst->CanvasControl));
             // CanvasUI isn't in this setup: the world's constructor creates it, active, as the
             // parent of the text line.
             EXPECT_FALSE(a.active(a.inst->CanvasUI));
             EXPECT_EQ(a.target->layer(), 8);
         }},
        {15, "motel door",
         [](Action& a) {
             // The target only triggers this action. The animator and the layer change belong to a
             // separate door found through the registry, so the checks read DoorMotel and not the
             // target.
             SceneObject& door = a.object("DoorMotel");
             a.animated(door);
             a.inst->DoorMotel = door.ref();
             a.inst->TriggerMotel = a.named("TriggerMotel", false);
         },
         [](Action& a) {
             EXPECT_TRUE(a.inst->DoorMotel->getComponent<Animator>()->enabled());
             EXPECT_EQ(a.inst->DoorMotel->layer(), 8);
             EXPECT_TRUE(a.active(a.inst->TriggerMotel));
         }},
        // 16, 17, 19 and 20 call components of their puzzles; without them nothing happens.
        {16, "lever without its component", [](Action&) {}, [](Action& a) { EXPECT_TRUE(a.target->activeSelf()); }},
        {17, "electric lever without its component", [](Action&) {},
         [](Action& a) { EXPECT_TRUE(a.target->activeSelf()); }},
        {18, "power switch panel",
         [](Action& a) {
             puzzleRegistry(a);
             a.inst->BlakWindows = a.named("BlakWindows", false);
             a.inst->Button_Exit_electro = a.named("Button_Exit_electro", false);
             a.inst->CameraElectro = a.named("CameraElectro", false);
             SaveItems::map4 = true;
         },
         [](Action& a) {
             // This is the target's own collider, added by ahead(), and not the PuzzleBoxCollider
             // that puzzleRegistry() puts on the table.
             EXPECT_FALSE(a.target->getComponent<BoxCollider>()->enabled());
             EXPECT_TRUE(a.active(a.inst->BlakWindows));
             EXPECT_FALSE(a.active(a.inst->Player));
             // The objects are walked by pointer so that the message can name the one that stayed
             // active. A null reference passes the check, so name() is not reached through it.
             for (const ObjectRef* o : {&a.inst->UI_Inventar, &a.inst->UI_Option, &a.inst->UI_Button_Sprint,
                                        &a.inst->CanvasControl, &a.inst->BarHP, &a.inst->ImageCEL,
                                        &a.inst->UI_Button_Deistvie, &a.inst->UI_Button_Map})
                 EXPECT_FALSE(a.active(*o)) << (*o)->name();
             EXPECT_TRUE(a.active(a.inst->Button_Exit_electro));
             EXPECT_TRUE(a.active(a.inst->CameraElectro));
         }},
        {19, "carousel without its component", [](Action&) {}, [](Action& a) { EXPECT_TRUE(a.target->activeSelf()); }},
        {20, "call box without its component", [](Action&) {},
         [](Action& a) { EXPECT_TRUE(a.target->activeSelf()); }},
        {21, "girl not yet found: only the line",
         [](Action& a) { a.inst->CameraElectro = a.named("CameraElectro", false); },
         [](Action& a) {
             // The world's reset left GetGirl unset, so the press gets no further than the line:
             // the camera stays hidden and the player stays active.
             EXPECT_EQ(a.line->myText->text, "target line");
             EXPECT_FALSE(a.active(a.inst->CameraElectro));
             EXPECT_TRUE(a.active(a.inst->Player));
         }},
        {21, "girl found",
         [](Action& a) {
             ButtonMain::GetGirl = true;
             SceneObject& cam = a.object("CameraElectro");
             cam.setActive(false);
             // The camera's animator starts enabled, the reverse of most setups, because this
             // action must switch it off.
             a.animated(cam, true);
             a.inst->CameraElectro = cam.ref();
             a.animated(*a.target);
             a.inst->Girl = a.named("Girl");
             a.inst->AUDIO_SCENE = a.named("AUDIO_SCENE");
             a.inst->AudioBackground = a.named("AudioBackground");
             a.inst->AUDIO_Final = a.named("AUDIO_Final", false);
             a.inst->CanvasControl = a.named("CanvasControl");
             SceneObject& pig = a.object("Swin");
             Swin& swin = pig.addComponent<Swin>();
             swin.PlayerDetective = true;
             Animator& music = a.animated(a.object("Music"), true);
             // Both PlayerDetective and the music's "active" parameter start true, so the false
             // values in the check prove that the action reset them through the registry's Swin
             // object.
             music.setBool("active", true);
             swin._animatorMusic = &music;
             a.inst->Swin = pig.ref();
         },
         [](Action& a) {
             Swin* swin = a.inst->Swin->getComponent<Swin>();
             EXPECT_FALSE(swin->PlayerDetective);
             EXPECT_FALSE(swin->_animatorMusic->getBool("active"));
             SceneObject& cam = *a.inst->CameraElectro.get();
             EXPECT_TRUE(cam.activeSelf());
             EXPECT_FALSE(cam.getComponent<Animator>()->enabled());
             // The action gives the camera a fixed place. Near 64.6 neighbouring floats are about
             // 0.0000076 apart, so a tolerance of 0.0001 forgives rounding of some 13 steps but no
             // real shift.
             EXPECT_NEAR(cam.transform().position().x, 34.48344f, 1e-4f);
             EXPECT_NEAR(cam.transform().position().z, -64.59917f, 1e-4f);
             EXPECT_FALSE(a.active(a.inst->Girl));
             EXPECT_TRUE(a.target->getComponent<Animator>()->enabled());
             EXPECT_FALSE(a.active(a.inst->AUDIO_SCENE));
             EXPECT_FALSE(a.active(a.inst->AudioBackground));
             EXPECT_TRUE(a.active(a.inst->AUDIO_Final));
             EXPECT_FALSE(a.active(a.inst->Player));
             EXPECT_FALSE(a.active(a.inst->CanvasUI));
         }},
        {22, "puzzle part not yet placed: only the line", [](Action& a) { puzzleRegistry(a); },
         [](Action& a) {
             // The whole puzzle registry is present here, so the view stays shut because
             // chastPuzzle is unset and not because objects are lacking.
             EXPECT_EQ(a.line->myText->text, "target line");
             EXPECT_TRUE(a.active(a.inst->Player));
             EXPECT_FALSE(a.active(a.inst->CameraQuest));
         }},
        {22, "puzzle part placed",
         [](Action& a) {
             puzzleRegistry(a);
             ButtonMain::chastPuzzle = true;
             // Here the map button must vanish with map_1 set; actions 10 and 18 check the same
             // with map4.
             SaveItems::map_1 = true;
         },
         [](Action& a) {
             EXPECT_FALSE(a.target->getComponent<BoxCollider>()->enabled());
             EXPECT_FALSE(a.active(a.inst->UI_Button_Map));
             expectPuzzleView(a);
         }},
    };
}

TEST(ActionButton, EveryActionNumberDoesItsSteps) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        // The world must be built before the setup runs, since its constructor resets the statics
        // that some setups then set. It is destroyed at the end of each pass.
        Action a(c.number);
        c.setup(a);
        a.tap();
        c.check(a);
    }
}

TEST(ActionButton, LookRestartsTheLineAndALockedDoorWaitsForIt) {
    Action look(1);
    look.tap();
    // The text changes between the presses so that a restart is visible: the second press must
    // show "again" although the first line has not finished.
    look.items->nameId = "again";
    look.button->press();
    EXPECT_EQ(look.line->myText->text, "again");

    // Building a second world resets the statics while the first still exists, so the first is not
    // used from here on.
    Action locked(9);
    locked.tap();
    EXPECT_EQ(locked.line->myText->text, "target line");
    // The first tap found no line running and so spoke. With the new text in place, a wrong
    // restart would show "changed".
    locked.items->nameId = "changed";
    locked.button->press();
    EXPECT_EQ(locked.line->myText->text, "target line");
}

TEST(ActionButton, TheButtonKeepsItsTargetUntilHiddenAndClearsTheLineWhenHidden) {
    Action a(1);
    a.capture(*a.target);
    // Its near face is at z = 1.2, behind the target's at 1. The ray is then moved to it by hand,
    // without showing the button again, so BuferObject must still hold the first target.
    SceneObject& other = a.ahead("Other", 1.2f);
    a.lookAt(other);
    EXPECT_EQ(a.button->BuferObject.get(), a.target);
    a.button->press();
    EXPECT_TRUE(a.line->CarutineTextActive);
    // Hiding the button must both stop the running line and empty its text.
    a.actionButton->setActive(false);
    EXPECT_FALSE(a.line->CarutineTextActive);
    EXPECT_EQ(a.line->myText->text, "");

    Action none(1);
    SceneObject& plain = none.object("Plain");
    none.capture(plain);
    none.button->press(); // no Items: nothing
    EXPECT_FALSE(none.line->CarutineTextActive);
}

TEST(ActionButton, TheMapFlagFollowsTheSceneIndex) {
    // The indices 1 to 4 each own one flag; 0 and 5 lie just outside that range and must set none,
    // which the null pointer stands for.
    struct MapCase {
        int index;
        bool* flag;
    } maps[] = {{0, nullptr},           {1, &SaveItems::map_1}, {2, &SaveItems::map_2},
                {3, &SaveItems::map_3}, {4, &SaveItems::map4},  {5, nullptr}};
    for (const MapCase& m : maps) {
        // There is no world here to reset the statics, so each pass does it; otherwise map_1 from
        // index 1 would still be set when index 2 is checked.
        SaveItems::resetStatics();
        ButtonMain::mapSelect(m.index);
        // Comparing addresses gives the expected value of each flag. For index 2 only &map_2
        // equals m.flag, so that flag must be true and the other three false; for index 0 the
        // pointer is null, so all four must be false.
        for (bool* f : {&SaveItems::map_1, &SaveItems::map_2, &SaveItems::map_3, &SaveItems::map4})
            EXPECT_EQ(*f, f == m.flag) << m.index;
    }
}

} // namespace
} // namespace gloam::test
