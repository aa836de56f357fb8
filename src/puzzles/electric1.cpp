/*
 * Runs a panel of switches whose hidden powers must add up to a load of 10. Setup deals the
 * powers, ClickButton changes lightScore, and update lets timeLight ease toward it and lights the
 * lamps to match. The puzzle is solved when the displayed load rounds to 10, not at the click
 * itself, so a switch turned off in time still prevents it. gamePause stops clicks and lamp
 * updates both before play and after completion.
 */
#include "puzzles/electric1.h"

#include "inventory/dialog_text.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "world/instruktion.h"

namespace gloam {

namespace {
constexpr float kEasing = 10; // the displayed load closes a tenth of the gap each frame

constexpr float kShowFirstWait = 0.75f;
constexpr float kShowBlink = 0.35f;
constexpr float kShowLastDark = 0.5f;

// Inclusive at both ends, as the panel's table of powers reads.
std::int32_t between(Random& random, std::int32_t low, std::int32_t high) {
    // range leaves out its upper bound, hence the added one.
    return random.range(low, high + 1);
}
} // namespace

// Deals the powers in random switch order while keeping a running sum that ends at exactly 10. For
// example 4, then 3 (sum 7), then 2 (sum 9), then the missing 1, then a decoy of 3 to 5. If 7 is
// followed by 3, the load is complete after two switches and the other three are decoys.
std::array<std::int32_t, Electric1::kSwitches> Electric1::drawPowers(Random& random) {
    std::vector<int> pool = {0, 1, 2, 3, 4};
    std::array<std::int32_t, kSwitches> power{};
    std::int32_t sum = 0;
    for (int step = 0; step < kSwitches; ++step) {
        // The pool holds the switches without a power yet, so none is dealt twice and the load may
        // fall on any of them.
        const auto taken = pool.begin() + random.range(0, static_cast<int>(pool.size()));
        std::int32_t& p = power[static_cast<std::size_t>(*taken)];
        pool.erase(taken);
        // Steps 0 to 3 make up the load of 10; a switch drawn once it is made up is a decoy.
        if (step == 0) {
            // At most 7 here leaves at least 3, so the next draw, which starts at 2, always has a
            // valid range.
            sum = p = between(random, 1, 7);
        } else if (step == 1) {
            sum += p = between(random, 2, kFullLoad - sum);
        } else if (step == 2) {
            // Decoys are not added to the sum, so the next step can still tell whether the load is
            // complete.
            if (sum < kFullLoad) sum += p = between(random, 1, kFullLoad - sum);
            else p = between(random, 2, 7);
        } else if (step == 3) {
            // Takes exactly what is missing; this is what guarantees a solution.
            if (sum < kFullLoad) sum += p = kFullLoad - sum;
            else p = between(random, 3, 7);
        } else {
            p = between(random, 3, 5);
        }
    }
    return power;
}

void Electric1::start() {
    audioSource = getComponent<AudioSource>();
    SceneObject* registry = engine().scene().find("INSTRUCTION");
    inst = registry ? registry->getComponent<Instruktion>() : nullptr;
    if (!inst.get()) logWarn(typeName(), " on ", object().name(), ": no Instruktion on an object named INSTRUCTION");
    if (lights.size() < kLamps)
        logWarn(typeName(), " on ", object().name(), ": lights has ", lights.size(), " lamps, ", kLamps,
                " expected; the missing ones stay as they are");
    Setup();
}

// Leaves gamePause and timeLight alone: lamps still lit from earlier go out gradually as the
// display eases to zero.
void Electric1::Setup() {
    lightScore = 0;
    buttonPressed.assign(kSwitches, 0);
    const auto drawn = drawPowers(engine().random());
    buttonPower.assign(drawn.begin(), drawn.end());
}

// Both lists are registered fields whose lengths may differ, so the index has to fit each of them.
bool Electric1::validSwitch(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < buttonPressed.size() &&
           static_cast<std::size_t>(index) < buttonPower.size();
}

void Electric1::ClickButton(std::int32_t index) {
    if (gamePause) return;
    if (!validSwitch(index)) {
        logWarn(typeName(), " on ", object().name(), ": no switch ", index, " (0 to ", kSwitches - 1, ")");
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    // A switch gives back exactly the power it added, which keeps lightScore equal to the sum of
    // the switches that are on.
    if (buttonPressed[i] != 0) {
        lightScore -= buttonPower[i];
        buttonPressed[i] = 0;
    } else {
        lightScore += buttonPower[i];
        buttonPressed[i] = 1;
    }
    // With a load of 8, a switch of power 4 makes 12, and every switch goes off. The click is
    // heard all the same.
    if (lightScore > kFullLoad) ResetGame();
    playOneShot(button_Sound);
}

void Electric1::ResetGame() {
    gamePause = false;
    lightScore = 0;
    buttonPressed.assign(kSwitches, 0);
}

void Electric1::update() {
    // Eases per frame, not per second. From 0 toward 10 the display needs 29 frames to pass 9.5
    // and round to 10. It also runs while paused.
    timeLight += (static_cast<float>(lightScore) - timeLight) / kEasing;
    // While paused the lamps are left alone, so the completion show can blink them undisturbed.
    if (gamePause) return;
    const std::int32_t shown = mathf::roundToInt(timeLight);
    if (shown == kFullLoad) {
        complete();
        return;
    }
    if (shown != lastScore) {
        // Ticks only as the load rises: going from 3 to a displayed 3.6 shows 4 and ticks, while
        // falling to 2.4 shows 2 in silence.
        if (timeLight > static_cast<float>(lastScore)) playOneShot(tick_sound);
        lastScore = shown;
    }
    showLamps(shown);
}

void Electric1::complete() {
    playOneShot(tick_sound);
    showLamps(kLamps);
    // Without the pause the next update would find the load at 10 and complete the panel again.
    gamePause = true;
    startSequence(WaitAndPrint());
    if (Instruktion* r = inst.get())
        if (SceneObject* exit = r->Button_Exit_electro.get()) exit->setActive(false);
    playOneShot(complete_sound);
    // The spoken line is a sequence of its own; onComplete follows the end of the blinking, not of
    // the line.
    if (DialogText* line = text.get()) startSequence(line->ShowText(TextId, clip));
}

// Two blinks, then a longer dark spell, ending with all lamps lit. The waits add up to 0.75 + 4 *
// 0.35 + 0.5 = 2.65 before the listeners are told.
Sequence Electric1::WaitAndPrint() {
    co_await wait(kShowFirstWait);
    for (int blink = 0; blink < 2; ++blink) {
        showLamps(0);
        co_await wait(kShowBlink);
        showLamps(kLamps);
        co_await wait(kShowBlink);
    }
    showLamps(0);
    co_await wait(kShowLastDark);
    showLamps(kLamps);
    onComplete.invoke();
}

// Lights the first `lit` lamps and darkens the rest: 0 gives a dark row, 10 a full one.
void Electric1::showLamps(std::int32_t lit) {
    for (int i = 0; i < kLamps; ++i)
        setLamp(i, i < lit);
}

// Swaps the material and the glow independently; a lamp lacking one of them still shows the other.
void Electric1::setLamp(int index, bool lit) {
    if (static_cast<std::size_t>(index) >= lights.size()) return; // warned at start
    SceneObject* lamp = lights[static_cast<std::size_t>(index)].get();
    if (!lamp) return;
    if (Renderer* r = lamp->getComponent<Renderer>()) r->material = lit ? lightOn_Material : lightOff_Material;
    if (Glow* g = lamp->getComponent<Glow>()) g->setEnabled(lit);
}

void Electric1::playOneShot(const AudioClipDesc* sound) {
    if (AudioSource* s = audioSource.get()) s->playOneShot(sound);
}

namespace {
const bool registered = reflect<Electric1>("Electric1", [](TypeBuilder<Electric1>& t) {
    t.staticField("Active", &Electric1::Active)
        .field("onComplete", &Electric1::onComplete)
        .field("buttonPressed", &Electric1::buttonPressed)
        .field("buttonPower", &Electric1::buttonPower)
        .field("lightOn_Material", &Electric1::lightOn_Material)
        .field("lightOff_Material", &Electric1::lightOff_Material)
        .field("lightScore", &Electric1::lightScore)
        .field("lights", &Electric1::lights)
        .field("tick_sound", &Electric1::tick_sound)
        .field("button_Sound", &Electric1::button_Sound)
        .field("complete_sound", &Electric1::complete_sound)
        .field("text", &Electric1::text)
        .term("TextId", &Electric1::TextId)
        .field("clip", &Electric1::clip)
        .field("gamePause", &Electric1::gamePause)
        .field("timeLight", &Electric1::timeLight)
        .field("lastScore", &Electric1::lastScore)
        .op("Setup", &Electric1::Setup)
        .op("ClickButton", &Electric1::ClickButton)
        .op("ResetGame", &Electric1::ResetGame)
        .op("WaitAndPrint", &Electric1::WaitAndPrint);
});
// Active is static and outlasts any single panel, so it needs a reset of its own.
const bool staticsRegistered = registerStaticReset("Electric1", [] { Electric1::resetStatics(); });
} // namespace

} // namespace gloam
