// The storyteller's riddles, in a level with its registry: the introduction and the offer,
// three riddles with their answers dealt at random, the good ending that saves, and the
// punishment after a refusal or a wrong answer. Terms stand for their own texts here.

#include <deque>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dialogue/answer_zagadka.h"
#include "dialogue/skazachnik_talk.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/animation_desc.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/random.h"
#include "platform/ui/graphic.h"
#include "world/save_items.h"
#include "world/world_fixture.h"

namespace gloam::test {
namespace {

// Plays the riddle talk in simulated time: a test enables the teller, steps the engine past a
// wait, then reads the subtitle, panels, saved flag and audio log. SkazachnikTalk runs the
// sequence, and the AnswerZagadka buttons report the player's choice back to it. The order is
// fixed: introduction, offer, buttonYes, then a riddle followed by its buttons, three times over.
// Since the answers are dealt at random, a test finds its button by term and not by place. Many
// waits are checked a little before and a little after they run out, so a changed timing shows up
// here.
constexpr float kFrame = 0.02f;

// One level with the storyteller; the table of wrong answers builds one per case.
struct StorytellerLevel : WorldLevel {
    ControllerDesc body;
    std::deque<AudioClipDesc> voices;
    SceneObject* teller = nullptr;
    SkazachnikTalk* talk = nullptr;
    Text* subtitle = nullptr;
    Text* riddle = nullptr;
    SceneObject* offer = nullptr;
    SceneObject* riddlePanel = nullptr;
    SceneObject* buttons = nullptr;
    std::vector<AnswerZagadka*> answers;
    SceneObject* camera = nullptr;
    SceneObject* black = nullptr;
    SceneObject* mask = nullptr;

    // The teller stays inactive through the build, because enabling him starts the introduction
    // and his fields must be filled by then.
    StorytellerLevel() {
        body.name = "storyteller_body";
        body.parameters.push_back({"num", ParameterType::Bool, false});
        body.states.push_back({"Sit", "", 1, {}, {}});
        body.defaultState = "Sit";
        for (int i = 0; i < 7; ++i) {
            AudioClipDesc& c = voices.emplace_back();
            c.name = "voice" + std::to_string(i);
            c.length = 1;
        }

        buildLevel([this](Scene& scene) {
            player->transform().setPosition({0, 0, 0});
            player->setActive(false); // as the action button leaves them when he is used
            camera = &scene.createObject("CameraSkazochnik");
            camera->transform().setPosition({12, 1.5f, -4});
            inst->CameraSkazochnik = camera->ref();
            // These start switched off so that activeSelf() later proves the talk switched them
            // on: the first three in the good ending, DeadMan in the punishment.
            for (auto [field, name, active] : {std::tuple{&inst->CanvasControl, "CanvasControl", false},
                                               std::tuple{&inst->CanvasUI, "CanvasUI", false},
                                               std::tuple{&inst->AllEnemies, "AllEnemies", false},
                                               std::tuple{&inst->DeadMan, "DeadMan", false}}) {
                SceneObject& o = scene.createObject(name);
                o.setActive(active);
                *field = o.ref();
            }

            teller = &scene.createObject("Skazochnik");
            teller->setActive(false);
            teller->addComponent<AudioSource>();
            teller->addComponent<Animator>().controller = &body;
            talk = &teller->addComponent<SkazachnikTalk>();
            // The index decides the use: line0 to line3 are the introduction, line5 follows a
            // right answer, line6 to line8 are the riddles and line9 follows a wrong answer.
            for (int i = 0; i < 10; ++i) talk->TextID.push_back("line" + std::to_string(i));
            // Voices don't follow the lines' numbering: voice6 goes with line6, but riddles 2 and
            // 3 use voice2 and voice1, and a wrong answer uses voice3.
            for (const AudioClipDesc& v : voices) talk->TextVoice.push_back(&v);
            talk->Zagadka_1_OtvetID = {"r1_right", "r1_a", "r1_b", "r1_c"};
            talk->Zagadka_2_OtvetID = {"r2_right", "r2_a", "r2_b", "r2_c"};
            talk->Zagadka_3_OtvetID = {"r3_right", "r3_a", "r3_b", "r3_c"};
            talk->RightAnswers = {"r1_right", "r2_right", "r3_right"};

            SceneObject& canvas = scene.createObject("CanvasAnswer");
            canvas.setActive(false);
            talk->CanvasAnswer = canvas.ref();
            subtitle = &scene.createObject("Subtitle", &canvas).addComponent<Text>();
            talk->Mytext = subtitle;
            riddlePanel = &scene.createObject("Zagadka", &canvas);
            riddlePanel->setActive(false);
            riddle = &scene.createObject("Text", riddlePanel).addComponent<Text>();
            talk->Zagadka = riddlePanel->ref();
            talk->TextZagadka = riddle;
            offer = &scene.createObject("YesNo", &canvas);
            offer->setActive(false);
            talk->buttonYesNo = offer->ref();
            buttons = &scene.createObject("Answers", &canvas);
            buttons->setActive(false);
            talk->ButtonsAnswer = buttons->ref();
            for (int i = 0; i < 4; ++i) {
                SceneObject& b = scene.createObject("Answer" + std::to_string(i), buttons);
                scene.createObject("Label", &b).addComponent<Text>();
                AnswerZagadka& a = b.addComponent<AnswerZagadka>();
                // The link runs both ways: the button needs the talk to report to, and the talk
                // needs the button in Otwety to deal it a term.
                a.Skazachnik = *talk;
                answers.push_back(&a);
                talk->Otwety.push_back(a);
            }
            black = &scene.createObject("Black");
            mask = &scene.createObject("Mask");
            for (SceneObject* o : {black, mask}) o->setActive(false);
            talk->PannelBlackWindow = black->ref();
            talk->Mask = mask->ref();
        });
    }

    // Steps whole frames, so it may overshoot by less than one. The 1e-6 keeps rounding from
    // adding a frame: 0.1 s should take five steps of 0.02, not a sixth because the sum landed a
    // hair short.
    void runFor(double seconds) {
        const double until = engine.time().time() + seconds - 1e-6;
        while (engine.time().time() < until) engine.step(kFrame);
    }
    void start() {
        teller->setActive(true);
        engine.audio().nullDevice()->clearLog();
    }
    // The waits add up to 6 + 3 + 6 + 5 + 6 = 26 s, and 0.05 more puts the check just past the
    // last one. The return type is void because ASSERT_TRUE needs it.
    void throughTheIntroduction() {
        start();
        runFor(26.05);
        ASSERT_TRUE(offer->activeSelf());
    }
    bool punished() { return teller->getComponent<Animator>()->getBool("num"); }
    // Searches the whole log since it was last cleared, so it tells that a clip was played as a
    // one-shot, but not when.
    bool heard(const char* voice) {
        for (const AudioLogEntry& e : engine.audio().nullDevice()->log())
            if (e.kind == AudioLogEntry::Kind::Play && e.oneShot && e.clip == voice) return true;
        return false;
    }
    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        for (const AnswerZagadka* a : answers) out.push_back(a->object().getComponentInChildren<Text>()->text);
        return out;
    }
    // The deal decides which button holds a term, so the search goes by id. ASSERT can't be used
    // in a function that returns a value, so a missing term records a failure and the first button
    // is returned to keep the reference valid.
    AnswerZagadka& buttonFor(const std::string& term) {
        for (AnswerZagadka* a : answers)
            if (a->id == term) return *a;
        ADD_FAILURE() << "no button offers " << term;
        return *answers[0];
    }
    // Riddle n's buttons, shown after its wait, offer its four answers once each.
    void expectAnswersShown(int n) {
        const std::string p = "r" + std::to_string(n) + "_";
        EXPECT_THAT(labels(), ::testing::UnorderedElementsAre(p + "right", p + "a", p + "b", p + "c"));
    }
};

struct Storyteller : ::testing::Test, StorytellerLevel {};

TEST_F(Storyteller, TheIntroductionPlaysItsFourLinesThenOffersTheRiddles) {
    start();
    runFor(5.9);
    EXPECT_FALSE(talk->CanvasAnswer.get()->activeSelf());
    // Each number is the time since the previous check: 5.9 + 0.2 reads line0 at 6.1 s, and the
    // others are read at 9.1, 15.1 and 20.1 s.
    const std::pair<double, const char*> lines[] = {{0.2, "line0"}, {3, "line1"}, {6, "line2"}, {5, "line3"}};
    for (auto [after, line] : lines) {
        runFor(after);
        EXPECT_EQ(subtitle->text, line);
    }
    EXPECT_TRUE(heard("voice0"));
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_EQ(talk->ZagadkaNumber, 0);
    runFor(6);
    EXPECT_EQ(subtitle->text, "");
    EXPECT_TRUE(offer->activeSelf());
    EXPECT_EQ(talk->ZagadkaNumber, 1);
}

TEST_F(Storyteller, ThreeRightAnswersGiveTheMaskAndPutThePlayerBackSaved) {
    throughTheIntroduction();
    talk->buttonYes();
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_EQ(riddle->text, "line6");
    EXPECT_TRUE(heard("voice6"));

    // Each riddle's text shows through its wait; the answers come after it.
    const std::pair<double, double> waits[] = {{0, 16}, {5, 16}, {5, 18}};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(testing::Message() << "riddle " << n);
        // For riddle 2 this means 5.05 s to see its text, 15.9 s more to find the buttons still
        // hidden at 20.95, and 0.1 s to see them at 21.05.
        const auto [beforeRiddle, beforeAnswers] = waits[n - 1];
        runFor(beforeRiddle + 0.05);
        EXPECT_TRUE(riddlePanel->activeSelf());
        EXPECT_EQ(riddle->text, "line" + std::to_string(5 + n));
        runFor(beforeAnswers - 0.1);
        EXPECT_FALSE(buttons->activeSelf());
        runFor(0.1);
        ASSERT_TRUE(buttons->activeSelf());
        EXPECT_EQ(talk->ZagadkaNumber, n + 1);
        expectAnswersShown(n);

        buttonFor("r" + std::to_string(n) + "_right").CheckAnsver();
        EXPECT_EQ(subtitle->text, "line5");
        EXPECT_FALSE(riddlePanel->activeSelf());
        EXPECT_FALSE(buttons->activeSelf());
    }
    EXPECT_TRUE(heard("voice2")); // riddle 2's voice
    EXPECT_TRUE(heard("voice1")); // riddle 3's

    // The good ending has two steps: the black screen about 4 s after the last answer, then the
    // handover to the player about 2 s later. The flag is still false between them, which shows
    // that the save waits for the handover.
    runFor(4.05);
    EXPECT_EQ(subtitle->text, "");
    EXPECT_TRUE(black->activeSelf());
    EXPECT_FALSE(SaveItems::Skazachnik);
    runFor(2); // the storyteller is gone from here on
    EXPECT_TRUE(mask->activeSelf());
    for (const ObjectRef* back : {&inst->CanvasControl, &inst->CanvasUI, &inst->Player, &inst->AllEnemies})
        EXPECT_TRUE(back->get()->activeSelf()) << back->get()->name();
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_EQ(player->transform().position(), Vec3(12, 1.5f, -4));
    EXPECT_NEAR(Vec3::dot(player->transform().forward(), {-1, 0, 0}), 1, 1e-4); // yaw -90: facing -x
    EXPECT_TRUE(SaveItems::Skazachnik);
    EXPECT_EQ(store.getBool("Skazachnik"), true);
    EXPECT_EQ(engine.scene().find("Skazochnik"), nullptr);
}

TEST_F(Storyteller, RefusingTheOfferPunishesWithoutTheWrongAnswerLine) {
    throughTheIntroduction();
    talk->buttonNo();
    EXPECT_TRUE(punished());
    EXPECT_EQ(talk->ZagadkaNumber, 0);
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_EQ(subtitle->text, "");
    // Brackets the 4 s wait: nothing at 3.9 s, DeadMan at 4.1 s.
    runFor(3.9);
    EXPECT_FALSE(inst->DeadMan.get()->activeSelf());
    runFor(0.2);
    EXPECT_TRUE(inst->DeadMan.get()->activeSelf());
    EXPECT_FALSE(heard("voice3"));
    EXPECT_FALSE(inst->Player.get()->activeSelf()); // the punishment ends the attempt, not this
    EXPECT_TRUE(camera->activeSelf());
}

TEST_F(Storyteller, AWrongAnswerToAnyRiddleIsHeardThenClearedThenPunished) {
    for (int riddleNumber = 1; riddleNumber <= 3; ++riddleNumber) {
        SCOPED_TRACE(testing::Message() << "wrong at riddle " << riddleNumber);
        StorytellerLevel level;
        level.throughTheIntroduction();
        level.talk->buttonYes();
        for (int n = 1; n <= riddleNumber; ++n) {
            // The two waits of a riddle added up, plus 0.05: 0 + 16 for the first, 5 + 16 for the
            // second and 5 + 18 for the third.
            level.runFor(n == 1 ? 16.05 : (n == 3 ? 23.05 : 21.05));
            ASSERT_TRUE(level.buttons->activeSelf());
            if (n < riddleNumber) level.buttonFor("r" + std::to_string(n) + "_right").CheckAnsver();
        }
        level.buttonFor("r" + std::to_string(riddleNumber) + "_a").CheckAnsver();
        EXPECT_EQ(level.subtitle->text, "line9");
        EXPECT_TRUE(level.heard("voice3"));
        EXPECT_TRUE(level.punished());
        EXPECT_FALSE(level.buttons->activeSelf());
        EXPECT_FALSE(level.riddlePanel->activeSelf());
        // The line stays for 2 s and DeadMan comes 4 s after the answer, so one check falls
        // between the two events and the next after both.
        level.runFor(2.05);
        EXPECT_EQ(level.subtitle->text, "");
        EXPECT_FALSE(level.inst->DeadMan.get()->activeSelf());
        level.runFor(2);
        EXPECT_TRUE(level.inst->DeadMan.get()->activeSelf());
        EXPECT_FALSE(SaveItems::Skazachnik);
        EXPECT_FALSE(level.store.has("Skazachnik"));
    }
}

TEST_F(Storyteller, AnyRightAnswerCountsWhicheverRiddleIsAsked) {
    // Riddle 3's right answer takes the place of riddle 1's before the riddle is asked, so the
    // test fails if answers are matched against the current riddle alone.
    talk->Zagadka_1_OtvetID = {"r3_right", "r1_a", "r1_b", "r1_c"};
    throughTheIntroduction();
    talk->buttonYes();
    runFor(16.05);
    buttonFor("r3_right").CheckAnsver();
    EXPECT_EQ(subtitle->text, "line5");
    EXPECT_FALSE(punished());

    talk->RightAnswers.clear(); // nothing counts as right
    // With the list empty, even the first term of riddle 2 is wrong: its place in the riddle's own
    // list carries no weight.
    runFor(21.05);
    buttonFor("r2_right").CheckAnsver();
    EXPECT_TRUE(punished());
}

TEST_F(Storyteller, TheAnswersAreDealtInANewOrderEachTimeAndLeftoversStayInThePool) {
    std::set<std::vector<std::string>> orders;
    for (int deal = 0; deal < 12; ++deal) {
        talk->ID = {"w", "x", "y", "z"};
        talk->SortAnswers();
        std::vector<std::string> order;
        for (AnswerZagadka* a : answers) {
            EXPECT_TRUE(a->hasID);
            order.push_back(a->id);
            // The deal marks a button as taken; clearing the mark frees it for the next round.
            a->hasID = false;
        }
        EXPECT_THAT(order, ::testing::UnorderedElementsAre("w", "x", "y", "z"));
        EXPECT_TRUE(talk->ID.empty());
        orders.insert(order);
    }
    // Four terms have 24 orders. If they are equally likely, twelve deals give three or fewer
    // different ones about 3 times in 100 million, so chance won't fail this.
    EXPECT_GT(orders.size(), 3u);

    // Five terms for four buttons: the fifth waits in the pool instead of hanging the deal.
    talk->ID = {"a", "b", "c", "d", "e"};
    Warnings warnings;
    talk->SortAnswers();
    // Which term is left depends on the deal, so the test checks the size and not the term.
    EXPECT_EQ(talk->ID.size(), 1u);
    EXPECT_EQ(warnings.count("answer terms left over"), 1);
}

TEST_F(Storyteller, EnablingAgainStartsTheIntroductionOver) {
    start();
    runFor(10);
    EXPECT_EQ(subtitle->text, "line1");
    teller->setActive(false);
    teller->setActive(true);
    // If the first run were still going, line2 would come 5 s from now, so finding line1 at 5.9 s
    // also shows that switching him off stopped it.
    runFor(5.9);
    EXPECT_EQ(subtitle->text, "line1"); // nothing new until the first wait is over again
    runFor(0.2);
    EXPECT_EQ(subtitle->text, "line0");
    EXPECT_EQ(talk->ZagadkaNumber, 0);
}

} // namespace
} // namespace gloam::test
