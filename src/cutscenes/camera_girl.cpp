/*
 * Plays a scripted conversation as one sequence started from start(): a fixed table drives
 * subtitle, voice, gesture and pause for each line. Then the screen goes black, the player is
 * moved and control is restored, progress is saved, and the object switches itself off. The texts,
 * clips and pauses come from the component's fields, and the table only holds indices into them.
 */
#include "cutscenes/camera_girl.h"

#include <optional>

#include "inventory/button_main.h"
#include "inventory/player_link.h"
#include "platform/content/asset_catalogue.h"
#include "platform/content/localization.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/graphic.h"
#include "triggers/light.h"
#include "world/check_point.h"
#include "world/instruktion.h"
#include "world/save_items.h"

namespace gloam {

namespace {
constexpr float kBeforeFirstLine = 8;
constexpr float kBlackBeforeReturn = 0.2f;
const Vec3 kReturnPosition{196.6145f, 1.04f, -128.5864f};
const Vec3 kReturnFacing{0, -90, 0};

// Each line: its term, its voice, the wait after it, and the girl's gesture ("num"), if any.
struct Line {
    std::size_t term, voice, wait;
    std::optional<bool> gesture;
};
// Rows are in playing order, and the indices do not simply count up: the seventh line uses term 9
// with voice 7, and the ninth uses term 7 with voice 9. Wait 6 serves both the seventh and eighth
// lines, which is why nine waits are enough for ten lines.
constexpr Line kLines[] = {
    {0, 0, 0, std::nullopt}, {1, 1, 1, true}, {2, 2, 2, false}, {3, 3, 3, true}, {4, 4, 4, false},
    {5, 5, 5, true},         {9, 7, 6, std::nullopt}, {6, 6, 6, false}, {7, 9, 7, true}, {8, 8, 8, false},
};

using player_link::activate;
} // namespace

void CameraGirl::start() {
    startSequence(talk());
}

Sequence CameraGirl::talk() {
    activate(dialog);
    SceneObject* subtitleObject = dialog.get();
    Text* subtitle = subtitleObject ? subtitleObject->getComponent<Text>() : nullptr;
    SceneObject* registry = engine().scene().findWithTag("INSTRUKTION");
    Instruktion* r = registry ? registry->getComponent<Instruktion>() : nullptr;
    // Kept as a reference and resolved again only at the save, after all the waits.
    c = registry ? registry->getComponent<gloam::CheckPoint>() : nullptr;
    if (!r) logWarn(typeName(), " on ", object().name(), ": no Instruktion on an object tagged INSTRUKTION");
    // Only a warning: the talk still runs, and each index is checked against its own list where it
    // is used.
    if (textId.size() < 10 || voice.size() < 10 || Stop.size() < 9)
        logWarn(typeName(), " on ", object().name(), ": expected 10 terms, 10 voices and 9 waits, got ",
                textId.size(), ", ", voice.size(), " and ", Stop.size(), " (the missing ones are skipped)");
    if (Animator* girl = Girl.get()) girl->setEnabled(true);
    co_await wait(kBeforeFirstLine);

    for (const Line& line : kLines) {
        // A missing term leaves the previous line's text on screen.
        if (subtitle && line.term < textId.size()) subtitle->text = engine().localization().text(textId[line.term]);
        if (AudioSource* source = _audioSource.get(); source && line.voice < voice.size())
            source->playOneShot(voice[line.voice]);
        // Lines without a gesture leave "num" at its last value, so the seventh line keeps the
        // true set by the sixth.
        if (Animator* girl = Girl.get(); girl && line.gesture) girl->setBool("num", *line.gesture);
        // A missing wait becomes 0, so the next line follows without its pause.
        co_await wait(line.wait < Stop.size() ? Stop[line.wait] : 0);
    }

    if (subtitle) subtitle->text.clear();
    // The black window goes up before the player is moved, and the short wait gives it time to
    // show.
    if (r) activate(r->BlakWindows);
    co_await wait(kBlackBeforeReturn);

    if (r) {
        if (SceneObject* player = r->Player.get()) {
            // The player is placed while still to be activated, then switched on, and only then is
            // LIGHT called on the active object.
            player->transform().setPositionAndRotation(kReturnPosition, Quat::euler(kReturnFacing));
            player->setActive(true);
            if (LIGHT* light = player->getComponent<LIGHT>()) light->PoUmolChaniu();
        }
        activate(r->Girl);
        activate(r->CanvasControl);
        activate(r->CanvasUI);
        if (SaveItems::map4) activate(r->UI_Button_Map);
    }
    ButtonMain::GetGirl = true;
    // The save follows the player's move and the GetGirl flag, so both are already in place when
    // it runs.
    if (gloam::CheckPoint* checkpoint = c.get()) checkpoint->Save_Progerss();
    activate(DomUzasov, false);
    activate(AudioSorse1);
    activate(AudioSorse2);
    activate(AudioSorse3, false);
    // Comes last because this sequence was started by this same object; all the other switching is
    // done by then.
    object().setActive(false);
}

namespace {
const bool registered = reflect<CameraGirl>("CameraGirl", [](TypeBuilder<CameraGirl>& t) {
    t.field("dialog", &CameraGirl::dialog)
        .field("DomUzasov", &CameraGirl::DomUzasov)
        .term("textId", &CameraGirl::textId)
        .field("voice", &CameraGirl::voice)
        .field("Stop", &CameraGirl::Stop)
        .field("_audioSource", &CameraGirl::_audioSource)
        .field("Girl", &CameraGirl::Girl)
        .field("AudioSorse1", &CameraGirl::AudioSorse1)
        .field("AudioSorse2", &CameraGirl::AudioSorse2)
        .field("AudioSorse3", &CameraGirl::AudioSorse3);
});
} // namespace

} // namespace gloam
