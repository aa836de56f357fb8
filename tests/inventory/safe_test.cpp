// The safe's keypad, opened through the action button and typed on with the pointer as a player
// types: the right code opens the safe, takes the two monsters away and gives the player back;
// anything else is wiped from the display; "Exit" leaves with nothing typed.

#include "inventory_level.h"

#include <map>

#include "inventory/seif.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_system.h"
#include "player/first_person_controller.h"
#include "player/mous_look_sens.h"

namespace gloam::test {
namespace {

// Builds a room with a safe and a thirteen-key pad in code, then works it by pointer. SafeRoom
// stands apart from the test framework so that the table of codes can build a new room for each
// case, while the Safe fixture uses one with the default password. A visit starts with openKeypad,
// which aims at the safe and presses the action button; taps then add to the static
// Seif::bufferNum, which the display mirrors, and Enter compares it with the password. A right
// code changes the safe, the monsters, the panel and the player's controls together.
constexpr const char* kLabels[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Enter", "Cler", "Exit"};

struct SafeRoom : InventoryWorld {
    SceneObject* safe = nullptr;
    BoxCollider* lid = nullptr;
    Animator* opening = nullptr;
    FirstPersonController* walker = nullptr;
    Text* display = nullptr;
    ObjectRef girl, beast;
    std::map<std::string, SceneObject*> keys;

    explicit SafeRoom(const std::string& password = "4711") {
        {
            // Components are added and wired inside this scope, which closes before the first
            // frame, so none of them has to start with its fields half filled.
            Engine::Construction build(engine);
            walker = &player->addComponent<FirstPersonController>();
            inv->_clickSeif = clip("key beep", 0.1f);
            girl = named("MonsterGerl");
            beast = named("MonsterTwar");

            Items* items = nullptr;
            safe = &ahead("Safe", 1, &items);
            // The action number that makes a press on the safe bring up the keypad.
            items->NumDeistvia = 5;
            lid = safe->getComponent<BoxCollider>();
            opening = &animated(*safe);

            SceneObject& canvas = object("CanvasSafe");
            canvas.addComponent<Canvas>().referenceResolution = {640, 480, 0};
            SceneObject& panel = engine.scene().createObject("PanerlSeif", &canvas);
            panel.setActive(false);
            inst->PanerlSeif = panel.ref();
            SceneObject& screen = engine.scene().createObject("Display", &panel);
            display = &screen.addComponent<Text>();
            float x = -300;
            for (const char* label : kLabels) {
                SceneObject& key = engine.scene().createObject(std::string("Key ") + label, &panel);
                // The position advances before it is used, so the keys run from -255 to 285. With
                // their width of 40 they reach from -275 to 305, inside the 640-wide canvas.
                key.transform().setLocalPosition({x += 45, 0, 0});
                key.addComponent<UiRect>().size = {40, 40, 0};
                key.addComponent<Image>();
                auto& seif = key.addComponent<Seif>();
                seif.num = label;
                seif.textNum = display;
                seif.Password = password;
                seif.seif = safe->ref();
                seif._inventar = inv;
                seif.monsterGerl = girl;
                seif.monsterTwar = beast;
                seif.ray = ray;
                seif.instruction = inst;
                keys[label] = &key;
            }
        }
        frame();
    }

    bool keypadShown() const { return inst->PanerlSeif->activeSelf(); }
    // The keypad takes away both walking and looking around, so both must be back before the
    // player counts as free.
    bool playerFree() const { return walker->enabled() && MousLookSens::MouseTrue; }
    // Opening shows in two places: the collider goes off and the animator, which plays the door,
    // comes on.
    bool safeOpen() const { return !lid->enabled() && opening->enabled(); }

    void openKeypad() {
        capture(*safe);
        button->press();
        frame();
    }
    void tap(const std::string& label) {
        // A label that is not on the pad makes at() throw, so a mistyped label in a test cannot
        // pass as a harmless tap.
        engine.pointer().tap(ui::screenRect(*keys.at(label)).center());
        frame();
    }
    // Taps each digit of `digits`.
    void type(const std::string& digits) {
        for (char d : digits)
            tap(std::string(1, d));
    }
    int beeps() {
        int n = 0;
        // Only one-shot plays of this clip are counted; other sounds in the log are passed over.
        for (const AudioLogEntry& e : engine.audio().nullDevice()->log())
            n += e.kind == AudioLogEntry::Kind::Play && e.oneShot && e.clip == "key beep";
        return n;
    }
};

struct Safe : ::testing::Test, SafeRoom {};

TEST_F(Safe, TheRightCodeOpensTheSafeTakesBothMonstersAwayAndGivesThePlayerBack) {
    openKeypad();
    ASSERT_TRUE(keypadShown());
    EXPECT_FALSE(walker->enabled());
    EXPECT_FALSE(MousLookSens::MouseTrue);

    type("4711");
    EXPECT_EQ(display->text, "4711");
    // The right digits do nothing by themselves; the comparison waits for Enter.
    EXPECT_FALSE(safeOpen());
    tap("Enter");

    EXPECT_TRUE(safeOpen());
    EXPECT_FALSE(keypadShown());
    EXPECT_TRUE(playerFree());
    EXPECT_FALSE(girl->activeSelf());
    EXPECT_FALSE(beast->activeSelf());
    EXPECT_EQ(Seif::bufferNum, "4711"); // the right code stays typed
    EXPECT_EQ(display->text, "4711");
    // Four digits and Enter.
    EXPECT_EQ(beeps(), 5); // every key beeps, Enter too
}

TEST(SafeCodes, OnlyExactlyTheCodeOpensTheSafeAndAnythingElseIsWipedOnEnter) {
    struct Case {
        const char* what;
        const char* password;
        std::vector<std::string> taps;
        bool opens;
    };
    // Forty digits show that a long code is neither cut off while typed nor compared only in part.
    // The case table keeps a pointer into this string, so it must live as long as the table.
    const std::string longCode(40, '7');
    std::vector<std::string> longTaps(longCode.size(), "7");
    longTaps.push_back("Enter");
    // The typed text must equal the code, not just contain it: "94711" fails although it ends in
    // 4711. Enter and "Cler" both empty the text, so after 1, 2, Enter the next four digits stand
    // alone and match.
    const Case cases[] = {
        {"extra digits in front", "4711", {"9", "4", "7", "1", "1", "Enter"}, false},
        {"too short", "4711", {"4", "7", "1", "Enter"}, false},
        {"cleared before Enter", "4711", {"4", "7", "1", "1", "Cler", "Enter"}, false},
        {"a wrong try, then the code", "4711", {"1", "2", "Enter", "4", "7", "1", "1", "Enter"}, true},
        {"a slip cleared, then the code", "4711", {"8", "Cler", "4", "7", "1", "1", "Enter"}, true},
        {"a long code", longCode.c_str(), longTaps, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new room for each case, since a right code leaves the safe open and the monsters gone.
        SafeRoom room(c.password);
        room.openKeypad();
        for (const std::string& t : c.taps)
            room.tap(t);
        EXPECT_EQ(room.safeOpen(), c.opens);
        EXPECT_EQ(room.keypadShown(), !c.opens);
        EXPECT_EQ(room.girl->activeSelf(), !c.opens);
        EXPECT_EQ(room.beast->activeSelf(), !c.opens);
        EXPECT_EQ(room.display->text, c.opens ? std::string(c.password) : std::string());
        // The typed text and the display must agree whether the code was kept or wiped.
        EXPECT_EQ(Seif::bufferNum, room.display->text);
        EXPECT_EQ(room.playerFree(), c.opens);
    }
}

TEST_F(Safe, ExitLeavesTheKeypadWithNothingTypedAndTheNextVisitStartsAfresh) {
    openKeypad();
    // Half a code is left behind on purpose. If Exit did not wipe it, the next visit would build
    // "474711" and the safe would stay shut.
    type("47");
    tap("Exit");
    EXPECT_FALSE(keypadShown());
    EXPECT_TRUE(playerFree());
    EXPECT_EQ(display->text, "");
    EXPECT_EQ(Seif::bufferNum, "");
    EXPECT_FALSE(safeOpen());
    EXPECT_TRUE(girl->activeSelf());

    openKeypad();
    // The second visit must take the controls away again, even though Exit had just given them
    // back.
    EXPECT_FALSE(playerFree());
    type("4711");
    tap("Enter");
    EXPECT_TRUE(safeOpen());
}

} // namespace
} // namespace gloam::test
