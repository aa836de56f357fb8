// The telephone, answered through the action button as a player answers it: the call plays its
// lines with their voices and colours at their times, keeps the controls hidden, and ends with
// the level's save and the closing panel.

#include "inventory_level.h"

#include <vector>

#include "cutscenes/animation_even_strit_1.h"
#include "inventory/telephone.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/storage/save_store.h"

namespace gloam::test {
namespace {

constexpr Color kYellow{1, 0.92f, 0.016f, 1};
constexpr float kWholeCall = 42.3f;

struct TelephoneCall : InventoryLevel {
    SceneObject* handset = nullptr; // the telephone the player looks at
    SceneObject* call = nullptr;    // the conversation, switched on by picking up
    Telephone* phone = nullptr;
    AudioSource* ringing = nullptr;
    ObjectRef music, endPanel, controls, mapButton;
    double pickedUpAt = 0;

    explicit TelephoneCall(std::size_t voices = Telephone::kCall.size()) {
        Engine::Construction build(engine);
        inst->CameraQuest = named("CameraQuest", false);
        inst->CanvasControl = controls = named("CanvasControl");
        inst->BarHP = named("BarHP");
        inst->UI_Button_Map = mapButton = named("MapButton");
        inv->ButtonOption = named("OptionButton");
        inv->Joustic = named("Joystick");
        music = named("LevelMusic");
        endPanel = named("PanelToBeContinue", false);

        SceneObject& bell = object("Bell");
        ringing = &bell.addComponent<AudioSource>();
        ringing->clip = clip("ring", 2);
        ringing->loop = true;
        ringing->playOnAwake = true;

        SceneObject& script = object("LevelEvents");
        auto& events = script.addComponent<AnimationEvenStrit_1>();
        events.Level = 2;
        events.NextLevel = 3;

        Items* items = nullptr;
        handset = &ahead("Handset", 1, &items);
        items->NumDeistvia = 8;

        call = &object("PhoneCall");
        call->setActive(false);
        call->addComponent<AudioSource>();
        phone = &call->addComponent<Telephone>();
        phone->dialog = line;
        phone->PanelToBeContinue = endPanel;
        phone->_inventar = inv;
        phone->MusikScene = music;
        phone->_audioZvonok = ringing;
        phone->checkPoint = &events;
        for (std::size_t i = 0; i < voices; ++i)
            phone->_clipDialog.push_back(clip("voice " + std::to_string(i), 1));
        inst->Telephone = call->ref();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    void pickUp() {
        frame();
        capture(*handset);
        pickedUpAt = engine.time().time();
        button->press();
    }
    double sincePickUp() { return engine.time().time() - pickedUpAt; }
    std::vector<AudioLogEntry> voices() {
        std::vector<AudioLogEntry> out;
        for (const AudioLogEntry& e : engine.audio().nullDevice()->log())
            if (e.kind == AudioLogEntry::Kind::Play && e.oneShot && e.clip.starts_with("voice "))
                out.push_back(e);
        return out;
    }
};

struct Subtitle {
    std::string text;
    Color color;
    double at; // seconds after picking up
};

TEST_F(TelephoneCall, TheLinesComeInTurnWhiteThenYellowEachWithItsVoiceAndTheEndPanelAfter42Point3Seconds) {
    ASSERT_TRUE(ringing->isPlaying());
    pickUp();
    EXPECT_TRUE(call->activeSelf());
    EXPECT_FALSE(ringing->isPlaying());
    EXPECT_FALSE(music->activeSelf());
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(inv->ButtonOption->activeSelf());
    EXPECT_FALSE(inv->Joustic->activeSelf());
    EXPECT_TRUE(mapButton->activeSelf()); // no map of this level in hand

    // Watch the subtitle change over the whole call, a frame at a time.
    std::vector<Subtitle> shown{{line->myText->text, line->myText->color, 0}};
    while (!endPanel->activeSelf() && sincePickUp() < 60) {
        frame();
        if (line->myText->text != shown.back().text || line->myText->color != shown.back().color)
            shown.push_back({line->myText->text, line->myText->color, sincePickUp()});
        EXPECT_FALSE(inv->ButtonOption->activeSelf())
            << "the controls came back at " << sincePickUp() << " s";
    }
    EXPECT_NEAR(sincePickUp(), kWholeCall, kFrame);

    const Subtitle expected[] = {
        {"id_30", Color::white(), 0},    {"id_31", kYellow, 2.8},         {"id_32", Color::white(), 6.8},
        {"id_33", kYellow, 9.8},         {"id_34", Color::white(), 13.8}, {"id_35", kYellow, 16.8},
        {"id_36", Color::white(), 21.8}, {"id_37", kYellow, 23.8},        {"id_38", Color::white(), 28.8},
        {"id_39", kYellow, 31.8},        {"id_48", Color::white(), 37.3},
    };
    ASSERT_EQ(shown.size(), std::size(expected));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(shown[i].text, expected[i].text);
        EXPECT_EQ(shown[i].color, expected[i].color);
        EXPECT_NEAR(shown[i].at, expected[i].at, kFrame);
    }

    // Every line has its voice, the last one under the unchanged last subtitle.
    const std::vector<AudioLogEntry> heard = voices();
    ASSERT_EQ(heard.size(), Telephone::kCall.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(heard[i].clip, "voice " + std::to_string(i));
        EXPECT_FLOAT_EQ(heard[i].volume, 0.7f);
        const double at = heard[i].time - pickedUpAt;
        EXPECT_NEAR(at, i < shown.size() ? shown[i].at : 39.3, kFrame);
    }

    // The end: the voice falls silent, the level's end is saved and the panel stays up.
    EXPECT_FALSE(call->getComponent<AudioSource>()->enabled());
    EXPECT_EQ(engine.saveStore().getInt("LastLevel"), std::optional<std::int32_t>(3));
    frames(100);
    EXPECT_TRUE(endPanel->activeSelf());
    EXPECT_EQ(voices().size(), Telephone::kCall.size()); // the call played once
}

TEST_F(TelephoneCall, WithThisLevelsMapInHandTheMapButtonIsPutAwayForTheCall) {
    SaveItems::map_2 = true;
    pickUp();
    EXPECT_FALSE(mapButton->activeSelf());
}

// A call whose voices are missing from the end still runs its course, in silence.
struct ShortOfVoices : TelephoneCall {
    ShortOfVoices() : TelephoneCall(4) {}
};

TEST_F(ShortOfVoices, TheLinesWithoutAVoiceAreSilentAndTheCallStillEnds) {
    pickUp();
    frames(static_cast<int>(kWholeCall / kFrame) + 5);
    EXPECT_EQ(voices().size(), 4u);
    EXPECT_EQ(line->myText->text, "id_48");
    EXPECT_TRUE(endPanel->activeSelf());
    EXPECT_EQ(engine.saveStore().getInt("LastLevel"), std::optional<std::int32_t>(3));
}

} // namespace
} // namespace gloam::test
