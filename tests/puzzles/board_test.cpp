// The mask board: masks placed from the slots as a player places them; the closing camera move
// and the end of the level once the third is on, and at once in a level restored with all three.

#include <optional>

#include "cutscenes/animation_even_strit_1.h"
#include "mechanism_level.h"
#include "platform/storage/save_store.h"
#include "puzzles/doska.h"
#include "world/world_keys.h"

namespace gloam::test {
namespace {

constexpr int kThisLevel = 2;
constexpr int kNextLevel = 3;

struct Mask {
    int id;
    bool* flag;
};
const Mask kMasks[] = {
    {14, &SaveItems::MaskaSchastiya}, {15, &SaveItems::MaskaZlosty}, {16, &SaveItems::MaskaStraha}};

struct Board : MechanismLevel {
    Doska* board = nullptr;
    Animator* camera = nullptr; // the quest camera's move
    Animator* music = nullptr;  // "finish"

    // The board with its closing camera and its level event script; the flags of `placed` are
    // already set when the level starts.
    explicit Board(std::initializer_list<const bool*> placed = {}) {
        for (const Mask& m : kMasks)
            for (const bool* p : placed)
                if (p == m.flag) *m.flag = true;
        Engine::Construction build(engine);
        Instruktion& r = *inst;
        r.AllEnemies = named("AllEnemies");
        r.CanvasControl = named("CanvasControl");
        SceneObject& cam = object("CameraQuest");
        cam.setActive(false);
        camera = &animated(cam, false);
        r.CameraQuest = cam.ref();
        music = &switchable("BoardMusic");

        SceneObject& ending = object("EndOfLevel");
        AnimationEvenStrit_1& script = ending.addComponent<AnimationEvenStrit_1>();
        script.Level = kThisLevel;
        script.NextLevel = kNextLevel;

        board = &object("Board").addComponent<Doska>();
        board->Sound = *music;
        board->checkpoint = script;
        r.Dosca = board;

        CheckPoint& checkpoint = *r.object().getComponent<CheckPoint>();
        checkpoint.s0 = slots[0];
        checkpoint.s1 = slots[1];
        checkpoint.s2 = slots[2];
        checkpoint.s3 = slots[3];
        checkpoint._Inventar = inv;
    }

    // Takes the mask into the first free slot and places it on its place on the board.
    void place(const Mask& m) {
        Items* items = nullptr;
        SceneObject& spot = ahead("Place " + std::to_string(m.id), 1, &items);
        items->id = m.id;
        int free = 0;
        while (id(free) != 0)
            ++free;
        put(free, m.id);
        if (!inv->OpenInventar) inv->OpenClosedInventar();
        actionButton->setActive(true);
        lookAt(spot);
        slots[free]->tap();
        ASSERT_TRUE(*m.flag);
    }

    std::optional<std::int32_t> levelToResume() { return engine.saveStore().getInt(kLastLevelKey); }

    void expectIdle() {
        EXPECT_TRUE(shown(inst->Player));
        EXPECT_TRUE(shown(inst->CanvasUI));
        EXPECT_FALSE(shown(inst->CameraQuest));
        EXPECT_FALSE(music->getBool("finish"));
        EXPECT_EQ(levelToResume(), std::nullopt);
    }
    void expectClosing() {
        for (const ObjectRef* o : {&inst->Player, &inst->AllEnemies, &inst->CanvasControl, &inst->CanvasUI})
            EXPECT_FALSE(shown(*o)) << (*o)->name();
        EXPECT_TRUE(shown(inst->CameraQuest));
        EXPECT_TRUE(camera->enabled());
        EXPECT_EQ(camera->getInteger("num"), Doska::kClosingMove);
        EXPECT_TRUE(music->getBool("finish"));
        EXPECT_EQ(levelToResume(), std::optional<std::int32_t>(kNextLevel));
    }
};

TEST(MaskBoard, TwoMasksLeaveItIdleAndTheThirdEndsTheLevel) {
    for (const Mask& last : kMasks) {
        SCOPED_TRACE(last.id);
        Board l;
        l.put(0, 7); // carried along, and left behind at the level's end
        for (const Mask& m : kMasks)
            if (m.id != last.id) l.place(m);
        l.expectIdle();
        ASSERT_EQ(l.id(0), 7);

        l.place(last);
        l.expectClosing();
        EXPECT_EQ(l.id(0), 0);
        EXPECT_EQ(l.engine.saveStore().getInt(kSlotKeys[0]), std::optional<std::int32_t>(0));
    }
}

TEST(MaskBoard, ALevelStartedWithEveryMaskInPlaceClosesAtOnce) {
    {
        SCOPED_TRACE("all three");
        Board l({&SaveItems::MaskaSchastiya, &SaveItems::MaskaZlosty, &SaveItems::MaskaStraha});
        l.expectClosing();
    }
    {
        SCOPED_TRACE("two");
        Board l({&SaveItems::MaskaSchastiya, &SaveItems::MaskaStraha});
        l.expectIdle();
    }
}

} // namespace
} // namespace gloam::test
