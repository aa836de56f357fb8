// Using each carried item on the object that takes it: items 1 to 19 in their own levels.

#include <functional>

#include "inventory_level.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/storage/save_store.h"

namespace gloam::test {
namespace {

// Uses a carried item on a matching object and checks the scene, the slots and the saved progress
// afterwards. The constructor puts the item in slot 0 with a spare item 5 behind it and opens the
// inventory; a row's setup then fills in the registry objects, use() aims the ray at the target
// and taps slot 0, and the check reads the result without stepping a frame. Each row has its own
// world, so slots and statics start afresh. The three masks share one test of their own, and item
// 0 has a separate one.
struct Use : InventoryWorld {
    SceneObject* target = nullptr;
    Items* items = nullptr;
    int item;

    // The target's Items gets the same id as the item in slot 0, which makes it the object that
    // takes this item. The inventory is opened and the action button shown so that the checks can
    // see them closed and hidden again.
    explicit Use(int id) : item(id) {
        target = &ahead("Target", 1, &items);
        items->id = id;
        fill({id, 5, 0, 0});
        inv->OpenClosedInventar();
        actionButton->setActive(true);
    }
    // The slot finds its target through the ray, so the ray must be aimed before the tap. lookAt()
    // sets the ray's object directly and needs no frame.
    void use() {
        lookAt(*target);
        slots[0]->tap();
    }
    // A null reference gives false, so a check for "not active" needs the setup to have filled the
    // field.
    bool active(const ObjectRef& o) const { return o.get() && o->activeSelf(); }
    // The item was used up: the slot bar is closed, the gap closed and the other item moved up.
    void expectConsumed() {
        // With item 7 the slots go from 7, 5, 0, 0 to 5, 0, 0, 0.
        EXPECT_EQ(id(0), 5);
        // For item 5 the slots start as 5, 5, 0, 0, so slot 0 reads 5 whether or not anything was
        // used up. Only the empty slot 1 proves it there.
        EXPECT_EQ(id(1), 0);
        EXPECT_FALSE(inv->OpenInventar);
    }
    // The component belongs to the new object, so setups can keep its address in the registry's
    // pointer fields after this reference has gone.
    Animator& animatedRef(const char* name, bool enabled = false) {
        SceneObject& o = object(name);
        return animated(o, enabled);
    }
};

// Both functions may be empty, as they are for 14 to 16. Calling an empty std::function throws, so
// a loop over the rows must test before it calls.
struct UseCase {
    int id;
    std::function<void(Use&)> setup;
    std::function<void(Use&)> check;
};

std::vector<UseCase> cases() {
    return {
        {1,
         [](Use& u) {
             u.inst->BlakWindows = u.named("BlakWindows", false);
             u.inst->Car_Supermarket_2 = u.named("Car_Supermarket_2");
         },
         [](Use& u) {
             EXPECT_TRUE(u.active(u.inst->BlakWindows));
             // The item is exchanged in place and not used up, so the spare doesn't move forward.
             // That is why expectConsumed() isn't called and the closed inventory is checked by
             // hand.
             EXPECT_EQ(u.id(0), 3); // the canister becomes the filled one
             EXPECT_EQ(u.inst->Car_Supermarket_2->layer(), 8);
             EXPECT_FALSE(u.inv->OpenInventar);
         }},
        {2,
         [](Use& u) {
             u.inst->BlakWindows = u.named("BlakWindows", false);
             // The two cars start in opposite states, the first shown and the second hidden, and
             // the use must swap them.
             u.inst->Car_Supermarket_1 = u.named("Car_Supermarket_1");
             u.inst->Car_Supermarket_2 = u.named("Car_Supermarket_2", false);
         },
         [](Use& u) {
             EXPECT_TRUE(u.active(u.inst->BlakWindows));
             EXPECT_FALSE(u.active(u.inst->Car_Supermarket_1));
             EXPECT_TRUE(u.active(u.inst->Car_Supermarket_2));
             u.expectConsumed();
             // The constructor had shown the action button, so this proves that the use hid it.
             EXPECT_FALSE(u.actionButton->activeSelf());
         }},
        {3,
         [](Use& u) {
             u.inst->BlakWindows = u.named("BlakWindows", false);
             u.inst->MusikStritt = u.named("MusikStritt");
             u.inst->My_Kar_1 = u.named("My_Kar_1");
             u.inst->My_Kar_2 = u.named("My_Kar_2", false);
             u.inst->Enemy = u.named("Enemy");
             u.inst->Enemy_2 = u.named("Enemy_2");
             u.inst->Enemy_3 = u.named("Enemy_3");
             u.inst->CanvasControl = u.named("CanvasControl");
         },
         [](Use& u) {
             EXPECT_TRUE(u.active(u.inst->BlakWindows));
             EXPECT_FALSE(u.active(u.inst->MusikStritt));
             EXPECT_FALSE(u.active(u.inst->My_Kar_1));
             EXPECT_TRUE(u.active(u.inst->My_Kar_2));
             for (const ObjectRef* o : {&u.inst->Player, &u.inst->CanvasUI, &u.inst->Enemy, &u.inst->Enemy_2,
                                        &u.inst->Enemy_3})
                 EXPECT_FALSE(u.active(*o)) << (*o)->name();
             // The control canvas is destroyed here, while items 10 and 19 only hide it.
             EXPECT_TRUE(u.inst->CanvasControl->destroyed());
             // Slot 0 must still hold 3, so expectConsumed() would fail for this row.
             EXPECT_EQ(u.id(0), 3); // the item stays
             EXPECT_FALSE(u.inv->OpenInventar);
         }},
        {4,
         [](Use& u) {
             u.inst->DoorExit_Clos = u.named("DoorExit_Clos");
             u.inst->DoorExit_Open = u.named("DoorExit_Open", false);
             SceneObject& phone = u.object("Telephone");
             BoxCollider& box = phone.addComponent<BoxCollider>();
             // The registry points at these two components and not at the telephone object, so
             // both start disabled and the use must enable each one.
             box.setEnabled(false);
             AudioSource& ring = phone.addComponent<AudioSource>();
             ring.setEnabled(false);
             u.inst->BoxColliderTelephone = &box;
             u.inst->_audioTelephone = &ring;
         },
         [](Use& u) {
             EXPECT_FALSE(u.active(u.inst->DoorExit_Clos));
             EXPECT_TRUE(u.active(u.inst->DoorExit_Open));
             EXPECT_TRUE(u.inst->BoxColliderTelephone->enabled());
             EXPECT_TRUE(u.inst->_audioTelephone->enabled());
             u.expectConsumed();
         }},
        {5, [](Use& u) { u.inst->_animatorFrozent = &u.animatedRef("Frozen"); },
         [](Use& u) {
             EXPECT_TRUE(u.inst->_animatorFrozent->enabled());
             u.expectConsumed();
         }},
        {6, [](Use& u) { u.inst->_animatorDoorRashotka = &u.animatedRef("Grate"); },
         [](Use& u) {
             EXPECT_TRUE(u.inst->_animatorDoorRashotka->enabled());
             EXPECT_TRUE(SaveItems::Reshotka);
             u.expectConsumed();
             // The tap itself must write the save, as no frame is stepped before the store is
             // read. The static flag above and the stored value are checked separately, because
             // setting one doesn't prove the other.
             EXPECT_TRUE(u.engine.saveStore().has("FirstSave"));
             EXPECT_EQ(u.engine.saveStore().getBool("Reshotka"), true); // progress saved
         }},
        {7,
         [](Use& u) {
             u.inst->_animSliv = &u.animatedRef("Drain");
             u.inst->PartiklSliv = u.named("PartiklSliv", false);
             u.inst->KeyKabinet = u.named("KeyKabinet", false);
             // Pretends that the valve of item 9 was already opened, so item 7 is the second half
             // of the pair.
             Instruktion::kranOpen = true;
         },
         [](Use& u) {
             EXPECT_TRUE(u.inst->_animSliv->enabled());
             EXPECT_TRUE(u.active(u.inst->PartiklSliv));
             EXPECT_TRUE(Instruktion::ventilOpen);
             // The key needs both kranOpen and ventilOpen. Here one was set beforehand and the use
             // sets the other, so it appears; in the row for item 9 the use sets kranOpen alone
             // and the key stays hidden.
             EXPECT_TRUE(u.active(u.inst->KeyKabinet)); // both open now
             EXPECT_TRUE(SaveItems::bolti);
             u.expectConsumed();
         }},
        {8, [](Use& u) { u.inst->_animDoorCabinet = &u.animatedRef("Cabinet"); },
         [](Use& u) {
             EXPECT_TRUE(u.inst->_animDoorCabinet->enabled());
             u.expectConsumed();
         }},
        {9,
         [](Use& u) {
             u.inst->_animVentel = &u.animatedRef("Valve");
             u.inst->KeyKran = u.named("KeyKran");
             // KeyKran starts shown and KeyNoKran hidden, so the check sees the use exchange them.
             u.inst->KeyNoKran = u.named("KeyNoKran", false);
             u.inst->KeyKabinet = u.named("KeyKabinet", false);
         },
         [](Use& u) {
             EXPECT_TRUE(u.inst->_animVentel->enabled());
             EXPECT_FALSE(u.active(u.inst->KeyKran));
             EXPECT_TRUE(u.active(u.inst->KeyNoKran));
             EXPECT_TRUE(Instruktion::kranOpen);
             EXPECT_FALSE(u.active(u.inst->KeyKabinet)); // the drain is still shut
             u.expectConsumed();
         }},
        {10,
         [](Use& u) {
             u.inst->BlakWindows = u.named("BlakWindows", false);
             // The camera is built by hand because named() returns just a reference and this one
             // also needs an animator.
             SceneObject& cam = u.object("CameraQuest");
             cam.setActive(false);
             u.animated(cam);
             u.inst->CameraQuest = cam.ref();
             SceneObject& grave = u.object("GROB");
             u.animated(grave);
             SceneObject& flare = u.engine.scene().createObject("Flare", &grave);
             flare.addComponent<LensFlare>();
             u.inst->GROB = grave.ref();
             u.inst->KEY = u.named("KEY", false);
             u.inst->AllEnemies = u.named("AllEnemies");
             u.inst->CanvasControl = u.named("CanvasControl");
         },
         [](Use& u) {
             EXPECT_TRUE(u.active(u.inst->BlakWindows));
             EXPECT_TRUE(u.active(u.inst->CameraQuest));
             EXPECT_FALSE(u.active(u.inst->Player));
             Animator* cam = u.inst->CameraQuest->getComponent<Animator>();
             EXPECT_TRUE(cam->enabled());
             // The controller's "num" starts at 0, so 1 can only have been set by the use. Item 13
             // drives the same parameter to 3.
             EXPECT_EQ(cam->getInteger("num"), 1);
             EXPECT_TRUE(u.inst->GROB->getComponent<Animator>()->enabled());
             EXPECT_TRUE(u.active(u.inst->KEY));
             // Counting the children on both sides tells a move from a copy: the grave goes from
             // one child to none and the key from none to one.
             EXPECT_EQ(u.inst->KEY->transform().childCount(), 1u); // the flare moved to the key
             EXPECT_EQ(u.inst->GROB->transform().childCount(), 0u);
             EXPECT_FALSE(u.active(u.inst->AllEnemies));
             EXPECT_EQ(u.inst->GROB->layer(), 8);
             EXPECT_FALSE(u.active(u.inst->CanvasControl));
             EXPECT_FALSE(u.active(u.inst->CanvasUI));
             u.expectConsumed();
             EXPECT_FALSE(u.actionButton->activeSelf());
             EXPECT_TRUE(SaveItems::mogila);
         }},
        {11, [](Use& u) { u.animated(*u.target); },
         [](Use& u) {
             // This item animates the target itself, so the setup gives the target an animator and
             // leaves the registry alone.
             EXPECT_TRUE(u.target->getComponent<Animator>()->enabled());
             EXPECT_EQ(u.target->layer(), 8);
             u.expectConsumed();
             EXPECT_FALSE(u.actionButton->activeSelf());
             EXPECT_TRUE(SaveItems::ChurchDoor);
             EXPECT_EQ(u.engine.saveStore().getBool("ChurchDoor"), true);
         }},
        {12,
         [](Use& u) {
             u.inst->BlakWindows = u.named("BlakWindows", false);
             SceneObject& cam = u.object("CameraQuest");
             cam.setActive(false);
             // The animator starts enabled, unlike for items 10 and 13, because this use must
             // switch it off and place the camera at a fixed position instead.
             u.animated(cam, true);
             SceneObject& lamp = u.engine.scene().createObject("Lamp", &cam);
             // The lamp hangs under the camera with its light off, and the check finds it again by
             // searching the camera's children.
             lamp.addComponent<Light>().setEnabled(false);
             u.inst->CameraQuest = cam.ref();
             SceneObject& gate = u.object("Vorota");
             u.animated(gate);
             u.inst->Vorota = gate.ref();
             u.inst->AllEnemies = u.named("AllEnemies");
             u.inst->CanvasControl = u.named("CanvasControl");
         },
         [](Use& u) {
             SceneObject& cam = *u.inst->CameraQuest.get();
             EXPECT_TRUE(cam.activeSelf());
             EXPECT_FALSE(cam.getComponent<Animator>()->enabled());
             // The tolerance is wider for x than for y because floats near 202 are about 0.000015
             // apart, while those near 2.3 are much closer together.
             EXPECT_NEAR(cam.transform().position().x, 202.213f, 1e-3f);
             EXPECT_NEAR(cam.transform().position().y, 2.300226f, 1e-4f);
             EXPECT_TRUE(cam.getComponentInChildren<Light>(true)->enabled());
             EXPECT_FALSE(u.active(u.inst->Player));
             EXPECT_FALSE(u.active(u.inst->AllEnemies));
             EXPECT_TRUE(u.inst->Vorota->getComponent<Animator>()->enabled());
             EXPECT_EQ(u.inst->Vorota->layer(), 8);
             u.expectConsumed();
             EXPECT_TRUE(SaveItems::Vorota);
         }},
        {13,
         [](Use& u) {
             u.inst->BlakWindows = u.named("BlakWindows", false);
             SceneObject& cam = u.object("CameraQuest");
             cam.setActive(false);
             u.animated(cam);
             u.inst->CameraQuest = cam.ref();
             SceneObject& altar = u.object("Altar");
             // The altar is a registry object apart from the target, so it needs its own collider
             // for the use to switch off.
             altar.addComponent<BoxCollider>();
             u.engine.scene().createObject("Flare", &altar).addComponent<LensFlare>();
             u.inst->Altar = altar.ref();
             u.inst->AllEnemies = u.named("AllEnemies");
         },
         [](Use& u) {
             EXPECT_TRUE(u.active(u.inst->CameraQuest));
             EXPECT_EQ(u.inst->CameraQuest->getComponent<Animator>()->getInteger("num"), 3);
             EXPECT_FALSE(u.active(u.inst->Player));
             EXPECT_FALSE(u.inst->Altar->getComponent<BoxCollider>()->enabled());
             EXPECT_FALSE(u.inst->Altar->getComponentInChildren<LensFlare>(true)->enabled());
             // As with items 6 and 11, the progress flag must be set in memory and also be in the
             // store by the time the tap returns.
             EXPECT_TRUE(SaveItems::Altar);
             EXPECT_EQ(u.engine.saveStore().getBool("Altar"), true);
             u.expectConsumed();
         }},
        {14, nullptr, nullptr},
        {15, nullptr, nullptr},
        {16, nullptr, nullptr},
        {17, [](Use& u) { u.animated(*u.target); },
         [](Use& u) {
             EXPECT_TRUE(u.target->getComponent<Animator>()->enabled());
             EXPECT_EQ(u.target->layer(), 8);
             u.expectConsumed();
             EXPECT_FALSE(u.actionButton->activeSelf());
         }},
        {18,
         [](Use& u) {
             u.inst->PuzzlePart1 = u.named("PuzzlePart1", false);
             u.inst->PuzzlePart2 = u.named("PuzzlePart2", false);
         },
         [](Use& u) {
             u.expectConsumed();
             // This is the flag that lets action 22 open the puzzle view; without it that action
             // only says its line.
             EXPECT_TRUE(ButtonMain::chastPuzzle);
             EXPECT_TRUE(u.active(u.inst->PuzzlePart1));
             EXPECT_TRUE(u.active(u.inst->PuzzlePart2));
         }},
        {19,
         [](Use& u) {
             u.inst->BlakWindows = u.named("BlakWindows", false);
             u.inst->CanvasControl = u.named("CanvasControl");
             u.inst->CameraMolotok = u.named("CameraMolotok", false);
             SceneObject& shield = u.object("ElectroShit");
             u.animated(shield);
             u.inst->ElectroShit = shield.ref();
             u.inst->Electro = u.named("Electro");
             // Electro starts on layer 8 and must come back to 0, while the target goes the other
             // way and ends on 8. Starting it on 0 would make the last check pass without any
             // change.
             u.inst->Electro->setLayer(8);
         },
         [](Use& u) {
             EXPECT_TRUE(u.active(u.inst->BlakWindows));
             EXPECT_FALSE(u.active(u.inst->UI_Button_Deistvie));
             EXPECT_FALSE(u.active(u.inst->Player));
             EXPECT_FALSE(u.active(u.inst->CanvasUI));
             EXPECT_FALSE(u.active(u.inst->CanvasControl));
             u.expectConsumed();
             EXPECT_EQ(u.target->layer(), 8);
             EXPECT_TRUE(u.active(u.inst->CameraMolotok));
             EXPECT_TRUE(u.inst->ElectroShit->getComponent<Animator>()->enabled());
             EXPECT_EQ(u.inst->Electro->layer(), 0);
         }},
    };
}

TEST(ItemUse, EveryItemDoesItsSteps) {
    for (const UseCase& c : cases()) {
        if (!c.setup) continue; // the masks have their own test
        SCOPED_TRACE(c.id);
        // The world comes first because its constructor resets the statics; a flag such as
        // kranOpen, set by a setup, would be lost in the opposite order.
        Use u(c.id);
        c.setup(u);
        u.use();
        c.check(u);
    }
}

TEST(ItemUse, AMaskGoesOnTheBoard) {
    // The masks differ only in their id and in the flag they set, so one body serves all three.
    struct Mask {
        int id;
        bool* flag;
    } masks[] = {{14, &SaveItems::MaskaSchastiya}, {15, &SaveItems::MaskaZlosty}, {16, &SaveItems::MaskaStraha}};
    for (const Mask& m : masks) {
        SCOPED_TRACE(m.id);
        Use u(m.id);
        MaterialDesc maskOn;
        u.inst->MaskOn = &maskOn;
        // The target gets a renderer, an audio source and a flare child before the use. The
        // renderer and the flare are checked afterwards, the audio source is not.
        u.target->addComponent<Renderer>();
        u.target->addComponent<AudioSource>();
        u.engine.scene().createObject("Flare", u.target).addComponent<LensFlare>();
        u.use();
        // The addresses are compared, so the renderer must hold this very material and not another
        // with equal contents.
        EXPECT_EQ(u.target->getComponent<Renderer>()->material, &maskOn);
        // The scale is compared exactly, without a tolerance, so the use must assign these values
        // outright.
        EXPECT_EQ(u.target->transform().localScale(), Vec3(0.1f, 0.5f, 5));
        EXPECT_FALSE(u.target->getComponentInChildren<LensFlare>(true)->enabled());
        EXPECT_EQ(u.target->layer(), 8);
        EXPECT_TRUE(*m.flag);
        u.expectConsumed();
        EXPECT_FALSE(u.actionButton->activeSelf());
    }
}

TEST(ItemUse, ItemZeroOnlySaysItsLine) {
    // The slots start as 0, 5, 0, 0, so the tapped slot holds item 0 with the spare behind it.
    Use u(0);
    u.use();
    EXPECT_EQ(u.line->myText->text, "0");
    EXPECT_EQ(u.id(0), 0);
    // The spare is still in slot 1, so nothing was used up and no gap was closed. After a normal
    // use it would have moved to slot 0.
    EXPECT_EQ(u.id(1), 5);
}

} // namespace
} // namespace gloam::test
