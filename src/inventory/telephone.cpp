/*
 * Plays the phone call as a timed sequence that starts when the telephone wakes. Each step shows a
 * subtitle, plays the clip of the same index and waits for the time in the table. After the last
 * wait the end of the call is saved and the closing panel appears. Missing references or clips
 * cost only their own step.
 */
#include "inventory/telephone.h"

#include "cutscenes/animation_even_strit_1.h"
#include "inventory/dialog_text.h"
#include "inventory/inventar.h"
#include "inventory/player_link.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "world/instruktion.h"
#include "world/save_items.h"

namespace gloam {

namespace {

constexpr std::string_view kRegistryTag = "INSTRUKTION";

// At least 12 clips are asked for, one for each line of kCall, because say() uses the line number
// as the index.
const bool registered = reflect<Telephone>("Telephone", [](TypeBuilder<Telephone>& t) {
    t.field("dialog", &Telephone::dialog)
        .field("PanelToBeContinue", &Telephone::PanelToBeContinue)
        .field("_inventar", &Telephone::_inventar)
        .field("MusikScene", &Telephone::MusikScene)
        .field("_audioZvonok", &Telephone::_audioZvonok)
        .field("_clipDialog", &Telephone::_clipDialog)
        .atLeast(Telephone::kCall.size())
        .field("_myAudioSourse", &Telephone::_myAudioSourse)
        .field("checkPoint", &Telephone::checkPoint)
        .field("inst", &Telephone::inst);
});

} // namespace

void Telephone::awake() {
    player_link::deactivate(MusikScene);
    _myAudioSourse = getComponent<AudioSource>();
    // An authored registry is kept. It has to be settled before the map button is looked up below.
    if (!inst.get())
        if (SceneObject* reg = object().scene().findWithTag(kRegistryTag))
            inst = reg->getComponent<Instruktion>();
    startSequence(Conversation());
    if (SaveItems::map_2)
        if (Instruktion* reg = inst.get()) player_link::deactivate(reg->UI_Button_Map);
}

Sequence Telephone::Conversation() {
    if (AudioSource* ringing = _audioZvonok.get()) ringing->setEnabled(false);
    if (Inventar* inv = _inventar.get()) inv->DialogEnableUI();
    for (std::size_t i = 0; i < kCall.size(); ++i) {
        say(i);
        // The pause comes from the table and not from the clip's length, so a new recording may
        // need a new wait. The twelve waits add up to 42.3 seconds.
        co_await wait(kCall[i].wait);
    }
    if (AudioSource* voice = _myAudioSourse.get()) voice->setEnabled(false);
    if (AnimationEvenStrit_1* script = checkPoint.get())
        script->CheckPoint();
    else
        logWarn(object().name(), ": Telephone has no checkPoint, so the end of the call is not saved");
    player_link::activate(PanelToBeContinue);
}

void Telephone::say(std::size_t line) {
    const Line& l = kCall[line];
    // The last line has no term, so the subtitle of id_48 stays up while the twelfth clip plays.
    if (l.term)
        if (DialogText* subtitle = dialog.get()) subtitle->DialogTelephone(l.term, l.color);
    if (line >= _clipDialog.size()) {
        logWarn(object().name(), ": Telephone has ", _clipDialog.size(), " _clipDialog clips, so line ", line,
                " of the call is silent; expected ", kCall.size());
        return;
    }
    if (AudioSource* voice = _myAudioSourse.get()) voice->playOneShot(_clipDialog[line], kVoiceVolume);
}

} // namespace gloam
