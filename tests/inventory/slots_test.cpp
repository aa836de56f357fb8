// The four slots: where a take goes, what a full inventory does, how a used item's gap closes,
// and what a tap on a slot does.

#include "inventory_level.h"

namespace gloam::test {
namespace {

using Slots = InventoryLevel;

TEST_F(Slots, ATakeGoesToTheFirstFreeSlotAndSetsTheItemsFlag) {
    // Zero marks an empty slot, so index 2 is the only free place and the neighbours on both sides
    // must keep their items.
    fill({5, 6, 0, 8});
    Items* items = nullptr;
    SceneObject& can = ahead("Canister", 1, &items);
    // Action 2 is a take: the press puts the object's id into a slot, sets that item's flag and
    // removes the object from the world.
    items->NumDeistvia = 2;
    items->id = 1;
    capture(can);
    button->press();
    EXPECT_EQ(id(2), 1);
    EXPECT_EQ(id(0), 5);
    EXPECT_EQ(id(3), 8);
    EXPECT_TRUE(SaveItems::Kanistra);
    EXPECT_TRUE(can.destroyed());
    // The ray must let go of the taken object, or a further press would act on something already
    // destroyed.
    EXPECT_EQ(ray->raycastOject.get(), nullptr);

    // No check for a duplicate: the same item again takes another slot.
    EXPECT_FALSE(inv->LoadDivaisInSlot(1)); // full now
    put(0, 0);
    EXPECT_TRUE(inv->LoadDivaisInSlot(1));
    EXPECT_EQ(id(0), 1);
    EXPECT_EQ(id(2), 1);
}

TEST_F(Slots, ATakeWithEverySlotFullLeavesTheWorldAsItIsAndSaysTheLine) {
    fill({5, 6, 7, 8});
    Items* items = nullptr;
    SceneObject& key = ahead("Key", 1, &items);
    items->NumDeistvia = 2;
    items->id = 11;
    items->nameId = "key line";
    items->_clip = clip("key voice", 1);
    capture(key);
    button->press();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(id(i), 5 + i);
    EXPECT_FALSE(SaveItems::key);
    EXPECT_FALSE(key.destroyed());
    // The target is kept after a refused take, which is why the second press below works without
    // aiming again.
    EXPECT_EQ(ray->raycastOject.get(), &key);
    EXPECT_TRUE(line->CarutineTextActive);
    EXPECT_EQ(line->myText->text, "key line");

    // Free a slot and come back: now it goes in.
    put(1, 0);
    line->TextNull();
    button->press();
    EXPECT_EQ(id(1), 11);
    EXPECT_TRUE(SaveItems::key);
    EXPECT_TRUE(key.destroyed());
}

TEST_F(Slots, ChangeStatusSetsOnlyTheCollectedItemsFlag) {
    struct Case {
        int id;
        bool* flag;
    } cases[] = {{1, &SaveItems::Kanistra},  {2, &SaveItems::key_scene1},    {7, &SaveItems::GayachniyKluck},
                 {9, &SaveItems::ventel},    {10, &SaveItems::armatura},     {11, &SaveItems::key},
                 {12, &SaveItems::pila},     {13, &SaveItems::pig},          {14, &SaveItems::maskAltar},
                 {15, &SaveItems::MaskChurch}, {16, &SaveItems::maskSkazachnik}};
    for (const Case& c : cases) {
        // Reset for each id, so that the count below covers this call alone and a second flag set
        // by mistake would make it 2.
        SaveItems::resetStatics();
        Inventar::Change_Status(c.id);
        int set = 0;
        for (bool* f : SaveItems::allFlags()) set += *f;
        EXPECT_TRUE(*c.flag) << c.id;
        EXPECT_EQ(set, 1) << c.id;
    }
    SaveItems::resetStatics();
    // These ids have no flag of their own, and neither zero nor a number as high as 42 may set
    // one.
    for (int other : {0, 3, 4, 5, 6, 8, 17, 18, 19, 42}) Inventar::Change_Status(other);
    for (bool* f : SaveItems::allFlags()) EXPECT_FALSE(*f);
}

TEST_F(Slots, UsingAnItemClosesTheGapInOnePass) {
    struct Case {
        std::array<int, 4> before, after;
    } cases[] = {{{8, 5, 6, 0}, {5, 6, 0, 0}}, {{8, 0, 5, 0}, {0, 5, 0, 0}}, {{8, 0, 0, 0}, {0, 0, 0, 0}}};
    // Each slot after the used one moves a single place to the left, and empty slots move along
    // with the rest. So {8, 0, 5, 0} becomes {0, 5, 0, 0}: the hole is carried over, not squeezed
    // out.
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) put(i, c.before[static_cast<std::size_t>(i)]);
        Items* items = nullptr;
        SceneObject& cabinet = ahead("Cabinet", 1, &items);
        // An item is used when the target's id equals the id in the tapped slot.
        items->id = 8; // the cabinet key
        lookAt(cabinet);
        inv->OpenClosedInventar();
        slots[0]->tap();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(id(i), c.after[static_cast<std::size_t>(i)]) << i;
        // A successful use also closes the slot bar, so it has to be opened again for each case.
        EXPECT_FALSE(inv->OpenInventar);
        EXPECT_FALSE(slots[0]->object().activeSelf());
        cabinet.destroy();
        frame();
    }
}

TEST_F(Slots, ATapWithoutAMatchingTargetSaysTheItemsLine) {
    put(0, 8);
    Items* items = nullptr;
    SceneObject& door = ahead("Door", 1, &items);
    items->id = 9;
    SceneObject& plain = object("Plain");

    struct Case {
        SceneObject* target;
    } cases[] = {{nullptr}, {&door}, {&plain}};
    // The three targets fail in different ways: nothing is aimed at, the door wants item 9 instead
    // of 8, and the plain object has no Items at all. In each case the item must stay in its slot.
    for (const Case& c : cases) {
        ray->raycastOject = c.target ? c.target->ref() : ObjectRef{};
        line->TextNull();
        slots[0]->tap();
        EXPECT_EQ(id(0), 8);
        EXPECT_EQ(line->myText->text, "8");
        EXPECT_TRUE(line->CarutineTextActive);
    }

    // An empty slot on an object that takes "item 0" says the empty item's line.
    items->id = 0;
    lookAt(door);
    slots[1]->tap();
    EXPECT_EQ(line->myText->text, "0");
}

TEST_F(Slots, TheSlotBarOpensAndClosesWithItsSlots) {
    inv->OpenClosedInventar();
    EXPECT_TRUE(inv->OpenInventar);
    for (Slot* s : slots) EXPECT_TRUE(s->object().activeSelf());
    // Set by hand, as if a line were being spoken, to show that closing the bar ends it.
    line->CarutineTextActive = true;
    inv->OpenClosedInventar();
    EXPECT_FALSE(inv->OpenInventar);
    EXPECT_FALSE(line->CarutineTextActive);
    for (Slot* s : slots) EXPECT_FALSE(s->object().activeSelf());
}

TEST_F(Slots, ARedrawShowsTheRecordsIcon) {
    SpriteDesc sprite;
    inv->_items[4].icon = &sprite;
    inv->SlotLoadItems(2, 4);
    EXPECT_EQ(slots[2]->getComponent<Image>()->sprite, &sprite);
    // Id 0 draws the empty record's icon, which is null here, so the old picture must not remain.
    inv->SlotLoadItems(2, 0);
    EXPECT_EQ(slots[2]->getComponent<Image>()->sprite, nullptr);
}

TEST_F(Slots, TheCatalogueIsBuiltFromItsAuthoredListsAtCreation) {
    SpriteDesc empty, canister;
    const AudioClipDesc* voice = clip("canister voice", 1);
    Inventar* authored = nullptr;
    {
        // The lists are filled in after the component is added, and the catalogue still contains
        // them, because it is built only when this scope ends.
        Engine::Construction build(engine);
        authored = &object("AuthoredInventory").addComponent<Inventar>();
        authored->_itemsName = {"nothing", "canister"};
        authored->_itemsIcon = {&empty, &canister};
        authored->_itemsClip = {nullptr, voice};
        // Longer than the other lists on purpose. The catalogue takes the length of the longest,
        // so there are three records, and the last has an info text although it was given no name,
        // icon or clip.
        authored->_itemsInfo = {"", "", "spare"};
    }
    ASSERT_EQ(authored->_items.size(), 3u);
    EXPECT_EQ(authored->_items[1].id, 1);
    EXPECT_EQ(authored->_items[1].name, "canister");
    EXPECT_EQ(authored->_items[1].icon, &canister);
    EXPECT_EQ(authored->_items[1]._clip, voice);
    EXPECT_EQ(authored->_items[0].icon, &empty); // the empty item's icon
    // A record's id is its place in the lists, so ids run from 0 to 2 and 3 is the first one
    // outside the catalogue.
    EXPECT_EQ(authored->_items[2].id, 2);
    EXPECT_EQ(authored->_items[2].info, "spare");
    EXPECT_TRUE(authored->inCatalogue(2));
    EXPECT_FALSE(authored->inCatalogue(3));
}

} // namespace
} // namespace gloam::test
